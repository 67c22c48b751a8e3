#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {
class ParticleSystem;
struct ParticleSettings;
} // namespace Engine
namespace Engine::Ui {
class Button;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The craft panel: a button per craftable grade, from the base grade up, each with its gas price and a
// burst that plays on the button when a skill of that grade is crafted. The template gives up to
// three slots; a slot without a button is not one.
class CraftPanelView final : public Engine::TemplateBound<CraftPanelView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<CraftPanelView> Declared{"Quellmark.Ui", "CraftPanelView"};

    static constexpr std::int32_t MaxSlots = 3;
    static constexpr std::int32_t DefaultBaseGrade = 3;
    static constexpr float DefaultVfxFallbackLifetime = 1.5f;

    // One slot of the template: the button, its price, the burst's template and where the burst goes
    // (the button when none).
    struct CraftSlot
    {
        Engine::Handle<Engine::Ui::Button> Button;
        Engine::Handle<Engine::Ui::Label> CostText;
        Engine::Handle<Engine::SceneObject> EffectPrefab;
        Engine::Handle<Engine::SceneObject> EffectRoot;
    };

    static void DescribeReferences(Engine::ReferenceList<CraftPanelView>& list);

    void SetCraftListener(Engine::Callback<void(std::int32_t)> callback);
    void RemoveAllListeners();
    // The gas icon and amount, green when the gas covers it.
    void SetCost(std::int32_t grade, std::int32_t cost, bool sufficient);
    Engine::Handle<Engine::Ui::Label> GetCostText(std::int32_t grade) const;
    void PlayCraftVfx(std::int32_t grade);
    Engine::Handle<Engine::Ui::RectTransform> GetCraftButtonRect(std::int32_t grade) const;
    std::int32_t SlotCount() const;

    // The burst's lifetime: its longest duration plus start lifetime, or the fallback when that is none.
    static float EffectLifetime(const std::vector<Engine::ParticleSettings>& systems, float fallback);

private:
    // Read from the bound references, which are set before the panel first wakes.
    CraftSlot SlotAt(std::int32_t index) const;
    std::optional<CraftSlot> SlotOf(std::int32_t grade) const;
    void HandleClick(std::int32_t slot);
    Engine::Task<> DestroyAfterAsync(Engine::Handle<Engine::SceneObject> effect, float seconds);

    std::int32_t _baseGrade = DefaultBaseGrade;
    float _vfxFallbackLifetime = DefaultVfxFallbackLifetime;
    Engine::Handle<Engine::Ui::Button> _slot0Button;
    Engine::Handle<Engine::Ui::Label> _slot0CostText;
    Engine::Handle<Engine::SceneObject> _slot0EffectPrefab;
    Engine::Handle<Engine::SceneObject> _slot0EffectRoot;
    Engine::Handle<Engine::Ui::Button> _slot1Button;
    Engine::Handle<Engine::Ui::Label> _slot1CostText;
    Engine::Handle<Engine::SceneObject> _slot1EffectPrefab;
    Engine::Handle<Engine::SceneObject> _slot1EffectRoot;
    Engine::Handle<Engine::Ui::Button> _slot2Button;
    Engine::Handle<Engine::Ui::Label> _slot2CostText;
    Engine::Handle<Engine::SceneObject> _slot2EffectPrefab;
    Engine::Handle<Engine::SceneObject> _slot2EffectRoot;
    std::vector<Engine::Callback<void()>> _handlers;
    Engine::Callback<void(std::int32_t)> _callback;
};

} // namespace Quellmark::Ui
