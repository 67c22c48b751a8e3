#pragma once

#include <filesystem>
#include <string>

namespace Bake {

// A file's bytes; throws InvalidOperationError when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Writes the text beside the file and renames it into place, so that a bake cut short never leaves half a
// file; creates the folders on the way. Throws InvalidOperationError when the text cannot be written.
void WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

} // namespace Bake
