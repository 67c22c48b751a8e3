#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class AssetCatalog;
class Template;
struct Sprite;
} // namespace Engine

namespace Quellmark {

namespace Detail {
template <typename T>
struct ScopeState;
struct SlotState;
} // namespace Detail

// The sprites that one screen has loaded: loads by address are shared within the scope, named slots
// hold one replaceable sprite each (an icon that changes with the item shown), and disposing releases
// everything. Loads that finish after the scope was disposed give their reference back themselves.
class SpriteHandleScope final
{
public:
    explicit SpriteHandleScope(std::shared_ptr<Engine::AssetCatalog> assets);
    ~SpriteHandleScope();
    SpriteHandleScope(const SpriteHandleScope&) = delete;
    SpriteHandleScope& operator=(const SpriteHandleScope&) = delete;

    bool IsAlive() const;
    // The sprite, or null for an empty or unknown address, a failed load or a disposed scope; a
    // cancelled load throws CancelledError.
    Engine::Task<std::shared_ptr<Engine::Sprite>> LoadAsync(std::string address, Engine::CancellationToken ct = {});
    // The sprite of a finished plain load; null otherwise.
    std::shared_ptr<Engine::Sprite> TryGet(std::string_view address) const;
    // Fills the slot with the sprite at `address`, releasing what it held; the newest request for a
    // slot wins. An empty address only clears the slot. Throws ArgumentError for an empty slot key.
    Engine::Task<std::shared_ptr<Engine::Sprite>> LoadOrReplaceAsync(std::string slotKey, std::string address,
                                                                     Engine::CancellationToken ct = {});
    void ReleaseSlot(std::string_view slotKey);
    void Dispose();

private:
    std::shared_ptr<Detail::ScopeState<Engine::Sprite>> _state;
    std::shared_ptr<Detail::SlotState> _slots;
};

// The object templates that one popup has loaded, shared by address and released together.
class PrefabHandleScope final
{
public:
    explicit PrefabHandleScope(std::shared_ptr<Engine::AssetCatalog> assets);
    ~PrefabHandleScope();
    PrefabHandleScope(const PrefabHandleScope&) = delete;
    PrefabHandleScope& operator=(const PrefabHandleScope&) = delete;

    bool IsAlive() const;
    Engine::Task<std::shared_ptr<Engine::Template>> LoadAsync(std::string address, Engine::CancellationToken ct = {});
    void Dispose();

private:
    std::shared_ptr<Detail::ScopeState<Engine::Template>> _state;
};

} // namespace Quellmark
