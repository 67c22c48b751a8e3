/*
 * Loads audio clips by address and keeps them, with their handles, until they are released. A
 * request is answered from the cache, else joins a load already running for that address, else
 * starts one. The load itself fills the cache and takes its address off the running list, so
 * callers that share it get the same clip.
 */
#include "game/platform/audio/AudioClipLoader.h"

#include "engine/audio/AudioClip.h"
#include "game/platform/assets/SafeAddressableLoader.h"

namespace Quellmark {

AudioClipLoader::AudioClipLoader(std::shared_ptr<Engine::AssetCatalog> assets)
    : _assets(std::move(assets))
{}

Engine::Task<std::shared_ptr<Engine::AudioClip>> AudioClipLoader::LoadAsync(std::string address)
{
    if (address.empty())
        co_return nullptr;
    if (auto cached = _cache.find(address); cached != _cache.end())
        co_return cached->second;
    if (auto running = _inFlight.find(address); running != _inFlight.end())
    {
        // Copied out of the map, because the load erases its entry before it completes, which ends
        // the iterator's validity.
        auto shared = running->second;
        co_return co_await shared;
    }
    auto load = LoadIntoCacheAsync(address);
    // A load that finished at once is past its own erase, so listing it would leave an entry
    // behind: an unregistered address, for example, returns null without waiting.
    if (!load.IsCompleted())
        _inFlight.insert_or_assign(address, load);
    co_return co_await load;
}

std::shared_ptr<Engine::AudioClip> AudioClipLoader::Loaded(std::string_view address) const
{
    auto cached = _cache.find(address);
    return cached == _cache.end() ? nullptr : cached->second;
}

Engine::Task<std::shared_ptr<Engine::AudioClip>> AudioClipLoader::LoadIntoCacheAsync(std::string address)
{
    auto begun = _assets ? SafeAddressableLoader::TryBeginLoad<Engine::AudioClip>(*_assets, address) : std::nullopt;
    if (!begun)
        co_return nullptr;
    Engine::AssetHandle<Engine::AudioClip> handle;
    try
    {
        handle = co_await *begun;
    }
    catch (const Engine::CancelledError&)
    {
        _inFlight.erase(address);
        throw;
    }
    catch (const Engine::Error&)
    {
        // An unreadable clip plays as none; the next request tries again.
    }
    // Reached after a failed load too, so that a later request starts anew instead of joining a
    // finished one.
    _inFlight.erase(address);
    if (!handle)
        co_return nullptr;
    auto clip = handle.Get();
    _cache.insert_or_assign(address, clip);
    _handles.insert_or_assign(address, std::move(handle));
    co_return clip;
}

void AudioClipLoader::Release(const std::string& address)
{
    _cache.erase(address);
    if (auto held = _handles.find(address); held != _handles.end())
    {
        held->second.Release();
        _handles.erase(held);
    }
}

void AudioClipLoader::ReleaseAll()
{
    for (auto& held : _handles)
        held.second.Release();
    _handles.clear();
    _cache.clear();
    _inFlight.clear();
}

} // namespace Quellmark
