#pragma once
// The system clipboard, through SDL. The text last copied is kept as well: a headless run has no
// clipboard to read back, and tests check what a button copied.
#include <string>

namespace wg {

class Clipboard {
public:
    // False, with a log line, when the system took no text (no video subsystem running).
    static bool Copy(const std::string& text);
    static const std::string& LastCopied() { return LAST; }

private:
    static inline std::string LAST;
};

}  // namespace wg
