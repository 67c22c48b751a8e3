#pragma once

#include "engine/async/Task.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Tavrik::Services {

// The text resources shipped with the application, read by name; none when there is no such resource.
class IBuiltInResources
{
public:
    virtual ~IBuiltInResources() = default;

    virtual std::optional<std::string> LoadText(std::string_view name) = 0;
    // Completes once the read is done.
    virtual Engine::Task<std::optional<std::string>> LoadTextAsync(std::string name) = 0;
};

// Built-in resources as files of one folder shipped with the program: the resource "version-data" is
// the file "version-data.json" there. The asynchronous read takes place in the next frame.
class FolderResources final : public IBuiltInResources
{
public:
    explicit FolderResources(std::filesystem::path folder);

    std::optional<std::string> LoadText(std::string_view name) override;
    Engine::Task<std::optional<std::string>> LoadTextAsync(std::string name) override;

private:
    std::filesystem::path _folder;
};

} // namespace Tavrik::Services
