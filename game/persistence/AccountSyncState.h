#pragma once
// What the cloud synchronisation keeps on the device for each account it has signed in to,
// as unprefixed entries of the encrypted store (so the profile's own file write carries them,
// with its backup and repair): the base (the values and revision this device last agreed
// with the cloud), the upload in flight (kept before it is sent, so that a lost answer or a
// kill is followed by the same save again), the day's reward claim, and which local profile
// holds the account's progress. Changes reach the disk with the next Prefs::Flush or Save.
#include <cstdint>
#include <optional>
#include <string>

#include "game/core/SaveValue.h"

struct CloudBase {
    SaveMap values;
    std::int64_t revision = 0;
};

struct PendingUpload {
    std::string saveId;
    std::int64_t baseRevision = 0;
    SaveMap entries;
};

struct DailyClaim {
    std::string day;      // the UTC day it is for, "2027-01-01"
    std::string claimId;  // made once for that day and account
    bool credited = false;
};

class AccountSyncState {
public:
    static std::optional<CloudBase> Base(const std::string& account);
    static void SetBase(const std::string& account, const CloudBase& base);

    static std::optional<PendingUpload> Upload(const std::string& account);
    static void SetUpload(const std::string& account, const PendingUpload& upload);
    static void ClearUpload(const std::string& account);

    static std::optional<DailyClaim> Claim(const std::string& account);
    static void SetClaim(const std::string& account, const DailyClaim& claim);

    // The prefix of the local profile that holds the account's progress; empty while none does.
    static std::string ProfileOf(const std::string& account);
    // The account a local profile belongs to; empty while it belongs to none.
    static std::string OwnerOf(const std::string& profile);
    static void SetProfile(const std::string& account, const std::string& profile);

    // Whether the guest profile's progress has gone into an account (it goes once).
    static bool GuestMerged();
    static void SetGuestMerged();

    // The last run ended signed in (a returning player is signed in at launch).
    static bool ResumeSignIn();
    static void SetResumeSignIn(bool resume);

    // A random id for a save or a claim: 32 hexadecimal digits.
    static std::string NewId();

    // The stored text form of a set of values, each keeping its type.
    static std::string Encode(const SaveMap& values);
    static std::optional<SaveMap> Decode(const std::string& text);

    AccountSyncState() = delete;
};
