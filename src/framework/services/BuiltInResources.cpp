#include "framework/services/BuiltInResources.h"

#include "engine/async/Loop.h"
#include "engine/async/Waits.h"

#include <fstream>
#include <iterator>

namespace Tavrik::Services {

namespace {

// A name is one file of the folder, never a path that leads out of it.
bool IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace

FolderResources::FolderResources(std::filesystem::path folder)
    : _folder(std::move(folder))
{}

std::optional<std::string> FolderResources::LoadText(std::string_view name)
{
    if (!IsPlainName(name))
        return std::nullopt;
    std::ifstream file(_folder / (std::string(name) + ".json"), std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

Engine::Task<std::optional<std::string>> FolderResources::LoadTextAsync(std::string name)
{
    if (Engine::Loop::TryCurrent())
        co_await Engine::NextFrame();
    co_return LoadText(name);
}

} // namespace Tavrik::Services
