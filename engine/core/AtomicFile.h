#pragma once
// Writes a whole file so that a crash at any moment leaves either the old content or the new,
// never a torn or empty file: temporary file in the same folder, flush to disk, rename over,
// flush the folder.
#include <filesystem>
#include <string>
#include <string_view>

namespace wg {

// Returns false when the file could not be written; the old file is then untouched. The
// reason goes to `error` when one is given (the caller reports it), else to the log.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                         std::string* error = nullptr);

// Removes the temporary files that writes killed half-way left in `folder`. Call it only while
// nothing else can be writing there.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace wg
