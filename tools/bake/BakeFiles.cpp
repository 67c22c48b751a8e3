/*
 * Reads whole files as raw bytes, and writes text through a temporary file that then takes the
 * target's name.
 */
#include "bake/BakeFiles.h"

#include "engine/core/Error.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace Bake {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw Engine::InvalidOperationError(fmt::format("cannot read {}", path.string()));
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

void WriteFileAtomically(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    fs::path temporary = path;
    temporary += ".tmp";
    {
        // The block closes the stream before the rename, which can fail on Windows while the file
        // is open. A failed write throws first and leaves the old file untouched.
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream << text;
        if (!stream.flush())
            throw Engine::InvalidOperationError(fmt::format("cannot write {}", temporary.string()));
    }
    fs::rename(temporary, path);
}

} // namespace Bake
