/*
 * Maps craft grades to the template's button slots and carries taps, prices and bursts between
 * them. SetCraftListener hooks one handler per slot, and a tap goes through HandleClick, which
 * turns the slot back into a grade for the stored callback. Calls that come with a grade go
 * through SlotOf, so a grade without a slot is ignored or gives an empty handle. PlayCraftVfx
 * starts a copy of the burst and leaves its removal to DestroyAfterAsync.
 */
#include "game/ui/battle/craft/CraftPanelView.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ResourceTextFormatter.h"

#include <algorithm>

namespace Quellmark::Ui {

void CraftPanelView::DescribeReferences(Engine::ReferenceList<CraftPanelView>& list)
{
    list.Optional("slot0Button", &CraftPanelView::_slot0Button);
    list.Optional("slot0CostText", &CraftPanelView::_slot0CostText);
    list.Optional("slot0EffectPrefab", &CraftPanelView::_slot0EffectPrefab);
    list.Optional("slot0EffectRoot", &CraftPanelView::_slot0EffectRoot);
    list.Optional("slot1Button", &CraftPanelView::_slot1Button);
    list.Optional("slot1CostText", &CraftPanelView::_slot1CostText);
    list.Optional("slot1EffectPrefab", &CraftPanelView::_slot1EffectPrefab);
    list.Optional("slot1EffectRoot", &CraftPanelView::_slot1EffectRoot);
    list.Optional("slot2Button", &CraftPanelView::_slot2Button);
    list.Optional("slot2CostText", &CraftPanelView::_slot2CostText);
    list.Optional("slot2EffectPrefab", &CraftPanelView::_slot2EffectPrefab);
    list.Optional("slot2EffectRoot", &CraftPanelView::_slot2EffectRoot);
}

CraftPanelView::CraftSlot CraftPanelView::SlotAt(std::int32_t index) const
{
    switch (index)
    {
    case 0: return {_slot0Button, _slot0CostText, _slot0EffectPrefab, _slot0EffectRoot};
    case 1: return {_slot1Button, _slot1CostText, _slot1EffectPrefab, _slot1EffectRoot};
    case 2: return {_slot2Button, _slot2CostText, _slot2EffectPrefab, _slot2EffectRoot};
    default: return {};
    }
}

std::int32_t CraftPanelView::SlotCount() const
{
    // Counting stops at the first slot without a button: with buttons in slots 0 and 2 only, the
    // count is 1 and slot 2 is never used.
    std::int32_t count = 0;
    while (count < MaxSlots && SlotAt(count).Button)
        ++count;
    return count;
}

std::optional<CraftPanelView::CraftSlot> CraftPanelView::SlotOf(std::int32_t grade) const
{
    // With base grade 3 and three buttons, grade 5 gives index 2, while grades 2 and 6 give -1 and
    // 3 and are refused.
    const std::int32_t index = grade - _baseGrade;
    if (index < 0 || index >= SlotCount())
        return std::nullopt;
    return SlotAt(index);
}

void CraftPanelView::SetCraftListener(Engine::Callback<void(std::int32_t)> callback)
{
    _callback = std::move(callback);
    const std::int32_t count = SlotCount();
    if (count == 0)
        return;
    // The handlers are kept because RemoveAllListeners has to pass the same ones back to the
    // buttons. Each holds its slot index by value.
    if (_handlers.empty())
        for (std::int32_t i = 0; i < count; ++i)
            _handlers.emplace_back(Engine::OwnerRef(this), [this, i] { HandleClick(i); });
    for (std::int32_t i = 0; i < count; ++i)
        SlotAt(i).Button->AddListener(_handlers[static_cast<std::size_t>(i)]);
}

void CraftPanelView::RemoveAllListeners()
{
    _callback = {};
    // Goes by the handlers and not by SlotCount, which would stop at the first button already gone
    // and leave the later ones hooked.
    for (std::size_t i = 0; i < _handlers.size(); ++i)
        if (const auto button = SlotAt(static_cast<std::int32_t>(i)).Button)
            button->RemoveListener(_handlers[i]);
    _handlers.clear();
}

void CraftPanelView::HandleClick(std::int32_t slot)
{
    // The copy keeps the callback alive while it runs, even if it leads to RemoveAllListeners,
    // which clears the member.
    if (auto callback = _callback)
        callback(_baseGrade + slot);
}

void CraftPanelView::SetCost(std::int32_t grade, std::int32_t cost, bool sufficient)
{
    if (const auto slot = SlotOf(grade); slot && slot->CostText)
        slot->CostText->SetText(ResourceTextFormatter::FormatWithSufficiency(ResourceIconType::Gas, cost, sufficient));
}

Engine::Handle<Engine::Ui::Label> CraftPanelView::GetCostText(std::int32_t grade) const
{
    const auto slot = SlotOf(grade);
    return slot ? slot->CostText : Engine::Handle<Engine::Ui::Label>{};
}

Engine::Handle<Engine::Ui::RectTransform> CraftPanelView::GetCraftButtonRect(std::int32_t grade) const
{
    const auto slot = SlotOf(grade);
    if (!slot || !slot->Button)
        return {};
    return slot->Button->Owner().GetComponent<Engine::Ui::RectTransform>();
}

float CraftPanelView::EffectLifetime(const std::vector<Engine::ParticleSettings>& systems, float fallback)
{
    // The slowest system decides. Durations of 1.0 and 0.4 with start lifetimes of up to 0.5 and
    // 1.2 give 1.5 and 1.6, so the result is 1.6; an empty list gives the fallback.
    float longest = 0;
    for (const auto& settings : systems)
        longest = std::max(longest, settings.Duration + settings.StartLifetime.Max);
    return longest > 0 ? longest : fallback;
}

void CraftPanelView::PlayCraftVfx(std::int32_t grade)
{
    const auto slot = SlotOf(grade);
    if (!slot || !slot->EffectPrefab || !slot->Button)
        return;
    const auto parent = slot->EffectRoot ? slot->EffectRoot : slot->Button->OwnerHandle();
    auto effect = Engine::SceneObject::Clone(slot->EffectPrefab, parent);
    effect->Transform().SetPosition(slot->Button->Owner().Transform().Position());
    std::vector<Engine::ParticleSettings> settings;
    for (const auto& system : effect->GetComponentsInChildren<Engine::ParticleSystem>(true))
    {
        // The burst runs on real time to match the RealDelay that ends it; on slowed game time it
        // could be cut off. This is set before the effect is activated below.
        system->Settings().UnscaledTime = true;
        settings.push_back(system->Settings());
    }
    effect->SetActive(true);
    DestroyAfterAsync(effect, EffectLifetime(settings, _vfxFallbackLifetime));
}

Engine::Task<> CraftPanelView::DestroyAfterAsync(Engine::Handle<Engine::SceneObject> effect, float seconds)
{
    co_await Engine::RealDelay(seconds);
    // The burst may have been destroyed during the wait, for instance along with its parent.
    if (effect)
        effect->Destroy();
}

} // namespace Quellmark::Ui
