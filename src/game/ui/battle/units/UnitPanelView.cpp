/*
 * Clones one button per unit config from a template and then feeds those buttons by position.
 * BuildButtons fixes the order of the button list, and the update methods read their arrays in
 * that same order, so a caller passes its rows in the order of the configs it built with.
 * GetButtonRect instead looks a button up by its unit id.
 */
#include "game/ui/battle/units/UnitPanelView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/ui/battle/units/UnitButtonView.h"
#include "game/ui/kit/tutorial/TutorialTargetMarker.h"

#include <algorithm>
#include <string>

namespace Quellmark::Ui {

void UnitPanelView::DescribeReferences(Engine::ReferenceList<UnitPanelView>& list)
{
    list.Required("buttonContainer", &UnitPanelView::_buttonContainer);
    list.Required("buttonPrefab", &UnitPanelView::_buttonPrefab);
    list.Optional("summonCountText", &UnitPanelView::_summonCountText);
}

void UnitPanelView::Awake()
{
    // The template itself must not show up as an extra button, so it is switched off here and
    // BuildButtons activates each copy.
    _buttonPrefab->Owner().SetActive(false);
}

void UnitPanelView::BuildButtons(std::span<const UnitConfig> configs,
                                 Engine::Callback<void(std::int32_t)> onUnitClicked)
{
    // A second call replaces the old buttons instead of appending to them, so index 0 is again the
    // first config.
    ClearButtons();
    for (const auto& config : configs)
    {
        auto copy = Engine::SceneObject::Clone(_buttonPrefab->OwnerHandle(), _buttonContainer->OwnerHandle());
        // A config with id 7 gives "unitButton7", for both the id and the name.
        copy->SetId(std::string(ButtonIdPrefix) + std::to_string(config.Id));
        copy->SetName(std::string(ButtonIdPrefix) + std::to_string(config.Id));
        // The first battle's tutorial summons this unit through its button.
        if (config.Id == TutorialUnitId)
            copy->AddComponent<TutorialTargetMarker>()->SetTargetId(Contracts::TutorialTargetId::Unit_DozIre_Slot);
        copy->SetActive(true);
        auto button = copy->GetComponent<UnitButtonView>();
        button->Initialize(config.Id, onUnitClicked);
        _buttons.push_back(std::move(button));
    }
}

void UnitPanelView::ClearButtons()
{
    // Each button is cleaned up while its object still exists; handles that are already empty are
    // skipped.
    for (auto& button : _buttons)
        if (button)
        {
            button->Cleanup();
            button->Owner().Destroy();
        }
    _buttons.clear();
}

Engine::Handle<Engine::Ui::RectTransform> UnitPanelView::GetButtonRect(std::int32_t unitConfigId) const
{
    for (const auto& button : _buttons)
        if (button && button->UnitConfigId() == unitConfigId)
            return button->Owner().GetComponent<Engine::Ui::RectTransform>();
    // Reached for an id without a button, or before the first build; callers have to test the
    // handle.
    return {};
}

void UnitPanelView::UpdateRequirements(std::span<const std::int32_t> ownedCounts,
                                       std::span<const std::int32_t> requiredCounts,
                                       const std::vector<bool>& canSummonFlags)
{
    // The shortest list bounds the loop. With five buttons and four owned counts, the first four
    // buttons are updated and the fifth keeps what it showed.
    const auto count = std::min({_buttons.size(), ownedCounts.size(), requiredCounts.size(), canSummonFlags.size()});
    for (std::size_t i = 0; i < count; ++i)
        if (_buttons[i])
            _buttons[i]->UpdateRequirement(ownedCounts[i], requiredCounts[i], canSummonFlags[i]);
}

void UnitPanelView::UpdateStates(const std::vector<bool>& selectedFlags, const std::vector<bool>& canSummonFlags,
                                 const std::vector<bool>& summonedFlags)
{
    const auto count = std::min({_buttons.size(), selectedFlags.size(), canSummonFlags.size(), summonedFlags.size()});
    for (std::size_t i = 0; i < count; ++i)
        if (_buttons[i])
            _buttons[i]->SetState(selectedFlags[i], canSummonFlags[i], summonedFlags[i]);
}

void UnitPanelView::UpdateSummonCount(std::int32_t currentCount, std::int32_t maxCount)
{
    if (_summonCountText)
        _summonCountText->SetText(std::to_string(currentCount) + "/" + std::to_string(maxCount));
}

void UnitPanelView::UpdateIcons(std::span<const std::shared_ptr<Engine::Sprite>> sprites)
{
    const auto count = std::min(_buttons.size(), sprites.size());
    // A null sprite leaves the button's current icon in place, so a list with gaps may be passed.
    for (std::size_t i = 0; i < count; ++i)
        if (_buttons[i] && sprites[i])
            _buttons[i]->SetIcon(sprites[i]);
}

} // namespace Quellmark::Ui
