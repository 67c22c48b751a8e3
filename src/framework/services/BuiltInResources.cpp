/*
 * Reads whole files from one folder into strings; the asynchronous read waits for a frame where it
 * can, then uses the synchronous one.
 */
#include "framework/services/BuiltInResources.h"

#include "engine/async/Loop.h"
#include "engine/async/Waits.h"

#include <fstream>
#include <iterator>

namespace Tavrik::Services {

FolderResources::FolderResources(std::filesystem::path folder)
    : _folder(std::move(folder))
{}

std::optional<std::string> FolderResources::LoadText(std::string_view name)
{
    // An empty file gives an empty string, not nullopt.
    std::ifstream file(_folder / (std::string(name) + ".json"), std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

Engine::Task<std::optional<std::string>> FolderResources::LoadTextAsync(std::string name)
{
    // Without a current loop there is no frame to wait for.
    if (Engine::Loop::TryCurrent())
        co_await Engine::NextFrame();
    co_return LoadText(name);
}

} // namespace Tavrik::Services
