/*
 * Turns the counts and flags its owner passes in into the button's look, and reports a tap with
 * the unit's id. Initialize stores the id and callback and starts listening; Cleanup undoes the
 * listening and drops the callback. UpdateRequirement colours the count and background, while
 * SetState decides whether the count or the overlay is visible, so a change of canSummon has to go
 * through both.
 */
#include "game/ui/battle/units/UnitButtonView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<UnitButtonView> registrar{"UnitButtonView"};

} // namespace

void UnitButtonView::DescribeReferences(Engine::ReferenceList<UnitButtonView>& list)
{
    list.Required("button", &UnitButtonView::_button);
    list.Optional("iconImage", &UnitButtonView::_iconImage);
    list.Optional("requirementText", &UnitButtonView::_requirementText);
    list.Optional("selectedIndicator", &UnitButtonView::_selectedIndicator);
    list.Optional("backgroundImage", &UnitButtonView::_backgroundImage);
    list.Optional("overlayRoot", &UnitButtonView::_overlayRoot);
    list.Optional("overlayText", &UnitButtonView::_overlayText);
}

void UnitButtonView::Initialize(std::int32_t unitConfigId, Engine::Callback<void(std::int32_t)> onClicked)
{
    _unitConfigId = unitConfigId;
    _onClicked = std::move(onClicked);
    _button->AddListener({this, &UnitButtonView::HandleClick});
}

void UnitButtonView::Cleanup()
{
    // The button is tested because its handle may already be empty at this point; the callback is
    // dropped either way.
    if (_button)
        _button->RemoveListener({this, &UnitButtonView::HandleClick});
    _onClicked = {};
}

void UnitButtonView::HandleClick()
{
    // The callback is copied before the call, so it stays whole if the handler calls Cleanup,
    // which empties the member.
    if (auto callback = _onClicked)
        callback(_unitConfigId);
}

void UnitButtonView::SetIcon(std::shared_ptr<Engine::Sprite> sprite)
{
    // A null sprite keeps the icon already shown.
    if (_iconImage && sprite)
        _iconImage->SetSprite(std::move(sprite));
}

void UnitButtonView::UpdateRequirement(std::int32_t ownedCount, std::int32_t requiredCount, bool canSummon)
{
    if (_requirementText)
    {
        // The owned count is not capped, so 5 held of 3 reads "5/3". The colour follows canSummon,
        // not a comparison of the two numbers.
        _requirementText->SetText(std::to_string(ownedCount) + "/" + std::to_string(requiredCount));
        _requirementText->SetColor(canSummon ? _summonableTextColor : _unsummonableTextColor);
    }
    if (_backgroundImage)
        _backgroundImage->SetColor(canSummon ? _summonableBackgroundColor : _unsummonableBackgroundColor);
}

const std::string& UnitButtonView::OverlayText(std::optional<std::string>& cache, std::string_view key)
{
    // The key matters only on the first call for a cache. Without a localization service the empty
    // string is stored too, and later calls return it without another lookup.
    if (!cache)
    {
        if (!_localization)
            if (auto found = Tavrik::Services::MainInstaller::TryResolve<ILocalizationService>())
                _localization = *found;
        cache = _localization ? _localization->Get(key) : std::string();
    }
    return *cache;
}

void UnitButtonView::SetState(bool isSelected, bool canSummon, bool isSummoned)
{
    if (_selectedIndicator)
        _selectedIndicator->SetActive(isSelected);
    const bool overlay = isSummoned || isSelected;
    if (_overlayRoot)
        _overlayRoot->SetActive(overlay);
    // The banner takes the count's place under the face.
    if (_requirementText)
        _requirementText->Owner().SetActive(!overlay);
    if (!overlay || !_overlayText)
        return;
    // Being summoned wins over canSummon: a unit with both flags set shows the done text in the
    // summoned colour.
    if (isSummoned)
    {
        _overlayText->SetText(OverlayText(_summonedText, LocalizationKeys::UiUnitSummonDone));
        _overlayText->SetColor(_summonedOverlayTextColor);
    }
    else if (canSummon)
    {
        _overlayText->SetText(OverlayText(_summonText, LocalizationKeys::UiUnitSummon));
        _overlayText->SetColor(_summonableOverlayTextColor);
    }
    else
    {
        _overlayText->SetText(OverlayText(_unavailableText, LocalizationKeys::UiUnitSummonUnavailable));
        _overlayText->SetColor(_unsummonableOverlayTextColor);
    }
}

} // namespace Quellmark::Ui
