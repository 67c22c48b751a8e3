#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/battle/ICombatSessionCleanup.h"
#include "game/contracts/battle/IDamageTextService.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Quellmark {

class DamageTextView;
struct DamageTextSpawnData;

// Shows the battle's floating numbers and words from a pool of text views, coloured by style, and keeps
// rolling totals open for continuous hits: one number that sums every addition and starts its
// animation again each time. Rolling totals are named by slot and generation, so a handle turns stale
// once its total is over. Switched off, it shows nothing and clears what is up.
class DamageTextService final : public Contracts::IDamageTextService, public ICombatSessionCleanup
{
public:
    static constexpr std::size_t InitialActiveCapacity = 16;
    static constexpr std::size_t InitialTrackedCapacity = 8;

    static constexpr Engine::Color DamageColor{255 / 255.0f, 215 / 255.0f, 90 / 255.0f, 1.0f};
    static constexpr Engine::Color ImmuneColor{217 / 255.0f, 230 / 255.0f, 255 / 255.0f, 1.0f};
    static constexpr Engine::Color CriticalDamageColor{255 / 255.0f, 77 / 255.0f, 61 / 255.0f, 1.0f};
    static constexpr Engine::Color FireDamageColor{255 / 255.0f, 139 / 255.0f, 54 / 255.0f, 1.0f};
    static constexpr Engine::Color IceDamageColor{126 / 255.0f, 219 / 255.0f, 255 / 255.0f, 1.0f};
    static constexpr Engine::Color ThunderDamageColor{255 / 255.0f, 217 / 255.0f, 61 / 255.0f, 1.0f};
    static constexpr Engine::Color VoidDamageColor{196 / 255.0f, 110 / 255.0f, 255 / 255.0f, 1.0f};
    static constexpr Engine::Color AllyDamageColor{255 / 255.0f, 92 / 255.0f, 92 / 255.0f, 1.0f};

    // The template address of the text view, and its pool's key.
    static constexpr std::string_view PrefabKey = "Prefabs/Effects/DamageText";

    explicit DamageTextService(IPrefabPool<DamageTextView>& pool);

    // Where the bar across the top of the screen ends, in world Y (positive infinity without one): every
    // text starts low enough to stay under it.
    void SetCeilingSource(std::function<float()> ceiling) { _ceiling = std::move(ceiling); }
    // Where the HUD's bottom stack ends, its wave box included, in world Y (negative infinity without
    // one): every text starts high enough to be read over it.
    void SetFloorSource(std::function<float()> floor) { _floor = std::move(floor); }

    // The colour of a style; a style without one of its own takes the plain damage colour.
    static Engine::Color ColorOf(FloatingTextStyle style);

    void SetEnabled(bool enabled) override;
    bool IsEnabled() const { return _isEnabled; }
    using Contracts::IDamageTextService::ShowDamageText;
    void ShowDamageText(std::int32_t damage, Engine::Vector2 position, FloatingTextStyle style) override;
    void ShowDamageText(std::int32_t damage, Engine::Vector2 position, Engine::Color color,
                        FloatingTextStyle style) override;
    void ShowLabel(const std::string& text, Engine::Vector2 position, FloatingTextStyle style) override;
    Contracts::DamageTextHandle OpenAccumulatedText(Engine::Vector2 position, FloatingTextStyle style) override;
    bool AccumulateDamage(Contracts::DamageTextHandle handle, std::int32_t addedDamage,
                          Engine::Vector2 position) override;
    void CloseAccumulatedText(Contracts::DamageTextHandle handle) override;
    void Update(float deltaTime) override;
    void DespawnAll() override;
    void CleanupSession() override;
    std::string_view CleanupName() const override { return "DamageTextService"; }

    std::size_t ActiveCount() const { return _activeTexts.size(); }
    std::size_t TrackedCount() const;

private:
    struct TrackedSlot
    {
        Engine::Handle<DamageTextView> View;
        std::int32_t Generation = 1;
        std::int32_t Accumulated = 0;
    };

    void Spawn(const DamageTextSpawnData& data);
    std::int32_t TakeSlot();
    void ReleaseSlot(std::int32_t slot);
    TrackedSlot* FindTracked(Contracts::DamageTextHandle handle);
    float Ceiling() const;
    float Floor() const;

    IPrefabPool<DamageTextView>& _pool;
    std::vector<Engine::Handle<DamageTextView>> _activeTexts;
    std::vector<TrackedSlot> _trackedSlots;
    std::vector<std::int32_t> _freeSlots;
    std::function<float()> _ceiling;
    std::function<float()> _floor;
    bool _isEnabled = true;
};

// The combat preview's stand-in: it shows nothing.
class PreviewNoDamageTextService final : public Contracts::IDamageTextService
{
public:
    void SetEnabled(bool) override {}
    using Contracts::IDamageTextService::ShowDamageText;
    void ShowDamageText(std::int32_t, Engine::Vector2, FloatingTextStyle) override {}
    void ShowDamageText(std::int32_t, Engine::Vector2, Engine::Color, FloatingTextStyle) override {}
    void ShowLabel(const std::string&, Engine::Vector2, FloatingTextStyle) override {}
    Contracts::DamageTextHandle OpenAccumulatedText(Engine::Vector2, FloatingTextStyle) override
    {
        return Contracts::DamageTextHandle::None();
    }
    bool AccumulateDamage(Contracts::DamageTextHandle, std::int32_t, Engine::Vector2) override { return false; }
    void CloseAccumulatedText(Contracts::DamageTextHandle) override {}
    void Update(float) override {}
    void DespawnAll() override {}
};

} // namespace Quellmark
