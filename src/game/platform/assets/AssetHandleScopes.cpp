/*
 * Loads sprites and templates through the asset catalog and keeps their handles until a slot or a
 * whole scope is released. The scope classes are thin: the work is done by free coroutines that
 * take the state by shared_ptr, so a load still running when its scope object is destroyed finds
 * valid state. After its wait a load looks at that state again, since a disposal, another load or
 * a slot request may have run meanwhile, and then either stores its handle or releases it. Plain
 * loads and slots share the disposed flag but are stored apart.
 */
#include "game/platform/assets/AssetHandleScopes.h"

#include "engine/assets/Template.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Combinators.h"
#include "engine/async/CompletionSource.h"
#include "engine/core/Error.h"
#include "engine/render/Sprite.h"
#include "game/platform/assets/SafeAddressableLoader.h"

#include <unordered_map>
#include <vector>

namespace Quellmark {

namespace Detail {

template <typename T>
struct ScopeState
{
    std::shared_ptr<Engine::AssetCatalog> Assets;
    // Cache and BulkHandles grow together: the cache answers by address, the handles hold the
    // references that Dispose gives back.
    std::unordered_map<std::string, std::shared_ptr<T>> Cache;
    std::vector<Engine::AssetHandle<T>> BulkHandles;
    bool Disposed = false;

    // Leaves Disposed unset; the owning scope sets it once its own releases are done.
    void Dispose()
    {
        for (auto& handle : BulkHandles)
            handle.Release();
        BulkHandles.clear();
        Cache.clear();
    }
};

struct SlotEntry
{
    std::string Address;
    // The counter's value when this slot was requested; a resumed load compares it with its own to
    // tell whether the entry is still the one it made.
    std::int32_t Generation = 0;
    // Empty while the load runs.
    Engine::AssetHandle<Engine::Sprite> Handle;
};

struct SlotState
{
    std::unordered_map<std::string, SlotEntry> Slots;
    // Shared by the slots and never set back, so a key that is released and requested again gets a
    // new number.
    std::int32_t SlotGenerationCounter = 0;
};

} // namespace Detail

namespace {

// The load awaited under the token: a cancellation ends the wait at once, and the load, left to
// finish by itself, gives its reference back when it does.
template <typename T>
Engine::Task<Engine::AssetHandle<T>> AwaitUnderAsync(Engine::Task<Engine::AssetHandle<T>> load,
                                                     Engine::CancellationToken ct)
{
    if (ct.CanBeCancelled())
    {
        ct.ThrowIfCancellationRequested();
        Engine::CompletionSource<bool> cancelled;
        auto registration = ct.RegisterInternal([cancelled]() mutable { cancelled.TrySetResult(true); });
        // WhenAny gives the index of the task that ended first, so 1 is the cancellation.
        if (co_await Engine::WhenAny(load, cancelled.Task()) == 1)
            throw Engine::CancelledError();
    }
    // If a token was watched, the load has ended by now, and this takes its handle or rethrows its
    // error.
    co_return co_await load;
}

template <typename T>
Engine::Task<std::shared_ptr<T>> LoadIntoScopeAsync(std::shared_ptr<Detail::ScopeState<T>> state, std::string address,
                                                    Engine::CancellationToken ct)
{
    if (state->Disposed || address.empty() || !state->Assets)
        co_return nullptr;
    if (auto cached = state->Cache.find(address); cached != state->Cache.end())
        co_return cached->second;
    auto load = SafeAddressableLoader::TryBeginLoad<T>(*state->Assets, address);
    if (!load)
        co_return nullptr;
    Engine::AssetHandle<T> handle;
    try
    {
        handle = co_await AwaitUnderAsync(std::move(*load), ct);
    }
    catch (const Engine::CancelledError&)
    {
        // Caught ahead of Error so that a cancellation reaches the caller instead of turning into
        // null.
        throw;
    }
    catch (const Engine::Error&)
    {
        co_return nullptr;
    }
    // Dispose may have run during the wait, and its release loop will not see a handle stored
    // after it.
    if (state->Disposed)
    {
        handle.Release();
        co_return nullptr;
    }
    // Another load of the address finished first: the scope keeps one reference per address.
    if (auto cached = state->Cache.find(address); cached != state->Cache.end())
    {
        handle.Release();
        co_return cached->second;
    }
    auto asset = handle.Get();
    state->Cache.emplace(address, asset);
    state->BulkHandles.push_back(std::move(handle));
    co_return asset;
}

// Erases the slot only while it is still the caller's own entry: when request 1 fails after
// request 2 took the same key, the entry holds 2 and stays.
void RemoveIfGeneration(Detail::SlotState& slots, const std::string& slotKey, std::int32_t generation)
{
    if (auto slot = slots.Slots.find(slotKey); slot != slots.Slots.end() && slot->second.Generation == generation)
        slots.Slots.erase(slot);
}

Engine::Task<std::shared_ptr<Engine::Sprite>>
LoadIntoSlotAsync(std::shared_ptr<Detail::ScopeState<Engine::Sprite>> state, std::shared_ptr<Detail::SlotState> slots,
                  std::string slotKey, std::string address, Engine::CancellationToken ct)
{
    if (state->Disposed)
        co_return nullptr;
    if (slotKey.empty())
        throw Engine::ArgumentError("slotKey");
    if (auto slot = slots->Slots.find(slotKey); slot != slots->Slots.end())
    {
        // A repeated address is answered from the slot only once its load has finished; while that
        // still runs, the repeat starts a new load and overtakes the earlier one.
        if (slot->second.Address == address && slot->second.Handle)
            co_return slot->second.Handle.Get();
        slot->second.Handle.Release();
        slots->Slots.erase(slot);
    }
    if (address.empty())
        co_return nullptr;
    const std::int32_t generation = ++slots->SlotGenerationCounter;
    // The entry goes in before the wait, without a handle, so that a later request or ReleaseSlot
    // can replace or erase it, which the resumed load then notices.
    slots->Slots.insert_or_assign(slotKey, Detail::SlotEntry{address, generation, {}});
    auto load =
        state->Assets ? SafeAddressableLoader::TryBeginLoad<Engine::Sprite>(*state->Assets, address) : std::nullopt;
    if (!load)
    {
        RemoveIfGeneration(*slots, slotKey, generation);
        co_return nullptr;
    }
    Engine::AssetHandle<Engine::Sprite> handle;
    try
    {
        handle = co_await AwaitUnderAsync(std::move(*load), ct);
    }
    catch (const Engine::CancelledError&)
    {
        RemoveIfGeneration(*slots, slotKey, generation);
        throw;
    }
    catch (const Engine::Error&)
    {
        RemoveIfGeneration(*slots, slotKey, generation);
        co_return nullptr;
    }
    // A load that a newer request or a release overtook gives its reference back.
    auto slot = slots->Slots.find(slotKey);
    // The lookup is made after the wait because the map may have changed: if this load holds 1 and
    // the slot now holds 2, the sprite is not stored.
    const bool current = slot != slots->Slots.end() && slot->second.Generation == generation;
    if (state->Disposed || !current || !handle)
    {
        if (current)
            slots->Slots.erase(slot);
        handle.Release();
        co_return nullptr;
    }
    auto sprite = handle.Get();
    slot->second.Handle = std::move(handle);
    co_return sprite;
}

} // namespace

SpriteHandleScope::SpriteHandleScope(std::shared_ptr<Engine::AssetCatalog> assets)
    : _state(std::make_shared<Detail::ScopeState<Engine::Sprite>>())
    , _slots(std::make_shared<Detail::SlotState>())
{
    _state->Assets = std::move(assets);
}

SpriteHandleScope::~SpriteHandleScope()
{
    Dispose();
}

bool SpriteHandleScope::IsAlive() const
{
    return !_state->Disposed;
}

Engine::Task<std::shared_ptr<Engine::Sprite>> SpriteHandleScope::LoadAsync(std::string address,
                                                                           Engine::CancellationToken ct)
{
    return LoadIntoScopeAsync(_state, std::move(address), std::move(ct));
}

std::shared_ptr<Engine::Sprite> SpriteHandleScope::TryGet(std::string_view address) const
{
    if (_state->Disposed || address.empty())
        return nullptr;
    auto cached = _state->Cache.find(std::string(address));
    return cached == _state->Cache.end() ? nullptr : cached->second;
}

Engine::Task<std::shared_ptr<Engine::Sprite>>
SpriteHandleScope::LoadOrReplaceAsync(std::string slotKey, std::string address, Engine::CancellationToken ct)
{
    return LoadIntoSlotAsync(_state, _slots, std::move(slotKey), std::move(address), std::move(ct));
}

// For a slot still loading, the handle is empty, and erasing the entry is what makes the load
// release its result on arrival.
void SpriteHandleScope::ReleaseSlot(std::string_view slotKey)
{
    if (_state->Disposed)
        return;
    if (auto slot = _slots->Slots.find(std::string(slotKey)); slot != _slots->Slots.end())
    {
        slot->second.Handle.Release();
        _slots->Slots.erase(slot);
    }
}

// A second call does nothing, so the destructor can follow an explicit Dispose.
void SpriteHandleScope::Dispose()
{
    if (_state->Disposed)
        return;
    _state->Dispose();
    for (auto& [key, slot] : _slots->Slots)
        slot.Handle.Release();
    _slots->Slots.clear();
    _state->Disposed = true;
}

PrefabHandleScope::PrefabHandleScope(std::shared_ptr<Engine::AssetCatalog> assets)
    : _state(std::make_shared<Detail::ScopeState<Engine::Template>>())
{
    _state->Assets = std::move(assets);
}

PrefabHandleScope::~PrefabHandleScope()
{
    Dispose();
}

bool PrefabHandleScope::IsAlive() const
{
    return !_state->Disposed;
}

Engine::Task<std::shared_ptr<Engine::Template>> PrefabHandleScope::LoadAsync(std::string address,
                                                                             Engine::CancellationToken ct)
{
    return LoadIntoScopeAsync(_state, std::move(address), std::move(ct));
}

void PrefabHandleScope::Dispose()
{
    if (_state->Disposed)
        return;
    _state->Dispose();
    _state->Disposed = true;
}

} // namespace Quellmark
