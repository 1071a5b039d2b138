#pragma once
// A platform sign-in provider: obtains from the phone platform's own sign-in service the token
// with which the game-services account is opened.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Task.h"

namespace signin {

enum class SSOType : std::int32_t { None = 0, GooglePlay = 1, Apple = 2 };

// "None", "GooglePlay", "Apple"; the number for any other value.
std::string ToString(SSOType type);

class ILoginSSO {
public:
    virtual ~ILoginSSO() = default;
    virtual SSOType Type() const = 0;
    // The token, or nothing when none could be obtained. A refused sign-in completes with
    // nothing; only a fault of the platform itself fails the task.
    virtual wg::Task<std::optional<std::string>> Login() = 0;
};

}  // namespace signin
