#pragma once
// The embedded server's SQLite file is the player's own disk: a crash, a full disk or a stray
// copy can leave it unreadable, and a server that cannot open it would keep the services off at
// every launch. A damaged file is moved aside (kept, under a timestamped name, for whoever wants
// to look at it) so that the server starts on a fresh one; the next sync then fills the empty
// cloud from the device's profile.
#include <filesystem>
#include <optional>

namespace wg {

// Checks `database` (an absent file or one SQLite reads whole is left alone). When SQLite finds
// it damaged ("not a database", "malformed"), renames it and its -wal and -shm files to
// "<name>.damaged-YYYYMMDD-HHMMSS", logs a warning, and returns the new name.
std::optional<std::filesystem::path> SetAsideIfDamaged(const std::filesystem::path& database);

}  // namespace wg
