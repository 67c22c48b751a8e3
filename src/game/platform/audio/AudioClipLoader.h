#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/async/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {
class AssetCatalog;
class AudioClip;
} // namespace Engine

namespace Quellmark {

// Loads sound clips from the asset catalog by address and keeps each one until it is released, or until
// ReleaseAll. Callers asking for an address that is still loading share its one load; a failed load is
// tried again by the next request.
class AudioClipLoader final : public std::enable_shared_from_this<AudioClipLoader>
{
public:
    // Without a catalog every load gives nothing.
    explicit AudioClipLoader(std::shared_ptr<Engine::AssetCatalog> assets);

    // The clip, or null for an empty, unknown or unreadable address.
    Engine::Task<std::shared_ptr<Engine::AudioClip>> LoadAsync(std::string address);
    // The clip at `address` if it has loaded and is kept, else null; starts no load.
    std::shared_ptr<Engine::AudioClip> Loaded(std::string_view address) const;
    // Lets the clip at `address` go; the next request reads it again.
    void Release(const std::string& address);
    void ReleaseAll();

private:
    Engine::Task<std::shared_ptr<Engine::AudioClip>> LoadIntoCacheAsync(std::string address);

    // Looks an address up as it is given, without copying it into a string first.
    struct AddressHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view address) const { return std::hash<std::string_view>{}(address); }
    };

    std::shared_ptr<Engine::AssetCatalog> _assets;
    std::unordered_map<std::string, std::shared_ptr<Engine::AudioClip>, AddressHash, std::equal_to<>> _cache;
    std::unordered_map<std::string, Engine::Task<std::shared_ptr<Engine::AudioClip>>> _inFlight;
    std::unordered_map<std::string, Engine::AssetHandle<Engine::AudioClip>> _handles;
};

} // namespace Quellmark
