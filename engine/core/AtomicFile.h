#pragma once
// Writes a whole file so that a crash at any moment leaves either the old content or the new,
// never a torn or empty file: temporary file in the same folder, flush to disk, rename over.
#include <filesystem>
#include <string_view>

namespace wg {

// Returns false (and logs the reason) when the file could not be written; the old file is then
// untouched.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace wg
