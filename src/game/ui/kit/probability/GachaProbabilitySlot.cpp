/*
 * Fills one row of a probability list and plays its entrance. Setup may run again on the same row:
 * it replaces the callback and index, rewrites the texts and starts an icon request that counts
 * only until the next Setup or the row's end. The grade frame sprites are read from their sample
 * object once and kept. The slide and SnapToRest share the row's canvas group, and OnDestroy ends
 * the animations and the button binding.
 */
#include "game/ui/kit/probability/GachaProbabilitySlot.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/SampleSprites.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/ViewSprites.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<GachaProbabilitySlot> registrar{"GachaProbabilitySlot"};

constexpr std::string_view IconSlotKey = "icon";

} // namespace

// Each reference is optional, so a template may lack a part; the button, label and background are
// tested before they are dereferenced.
void GachaProbabilitySlot::DescribeReferences(Engine::ReferenceList<GachaProbabilitySlot>& list)
{
    list.Optional("button", &GachaProbabilitySlot::_button);
    list.Optional("labelText", &GachaProbabilitySlot::_labelText);
    list.Optional("probabilityText", &GachaProbabilitySlot::_probabilityText);
    list.Optional("iconImage", &GachaProbabilitySlot::_iconImage);
    list.Optional("backgroundImage", &GachaProbabilitySlot::_backgroundImage);
    list.Optional("rewardIcon", &GachaProbabilitySlot::_rewardIcon);
    list.Optional("gradeFrameSprites", &GachaProbabilitySlot::_gradeFrames);
}

std::string GachaProbabilitySlot::FormatProbability(float probability, bool isBoosted)
{
    // The number is already a percentage and is not scaled: 12.5 gives "12.50%", 0.5 gives
    // "0.50%".
    const auto value = Engine::Format("{0:F2}", probability);
    return isBoosted ? "<color=yellow>" + value + "%</color>" : value + "%";
}

Engine::Handle<Engine::Ui::CanvasGroup> GachaProbabilitySlot::CanvasGroup()
{
    // A group already on the object is preferred, so one is added only when the lookup finds none.
    if (!_cachedCanvasGroup)
    {
        _cachedCanvasGroup = Owner().GetComponent<Engine::Ui::CanvasGroup>();
        if (!_cachedCanvasGroup)
            _cachedCanvasGroup = Owner().AddComponent<Engine::Ui::CanvasGroup>();
    }
    return _cachedCanvasGroup;
}

void GachaProbabilitySlot::Setup(const GachaProbabilitySlotData& data, Engine::Callback<void(int)> onClick, int index)
{
    // Moved before the button is set up, because the interactable test below reads the member, not
    // the emptied parameter.
    _onClick = std::move(onClick);
    _index = index;
    SetPlainText(_labelText, data.Label);
    SetPlainText(_probabilityText, FormatProbability(data.Probability, data.IsBoosted));
    if (_button)
    {
        _button->SetInteractable(static_cast<bool>(_onClick));
        ButtonBinding::Bind(_button, {this, &GachaProbabilitySlot::OnClicked});
    }
    ApplyGradeFrame(data.Grade);
    // A slow icon request must not overwrite a newer one: if Setup runs twice, the first holds 1
    // while the member is 2, so its check fails. The lifetime is tested first, since the member
    // can't be read once the row is gone.
    const auto generation = ++_iconGeneration;
    ViewSprites::ShowOnImage(
        _sprites, std::string(IconSlotKey), data.IconAddress, _iconImage,
        [life = Lifetime().Watch(), this, generation] { return !life.expired() && generation == _iconGeneration; },
        DestroyToken());
}

void GachaProbabilitySlot::ApplyGradeFrame(const std::optional<TraitGrade>& grade)
{
    if (!_gradeFramesRead)
    {
        // A flag, not an empty list, marks the reading as done, so a sample object that yields no
        // sprites is not read again.
        _gradeFramesRead = true;
        _gradeFrameSprites = SampleSprites::Take(_gradeFrames);
    }
    auto label = _labelText ? _labelText->Owner().GetComponent<Engine::Ui::RectTransform>()
                            : Engine::Handle<Engine::Ui::RectTransform>();
    // The indent is added to this kept position, not to the current one, so it doesn't pile up: a
    // kept X of 20 gives 180 with a frame and 20 without.
    if (label && _labelRest < 0)
        _labelRest = label->AnchoredPosition().X;
    const auto value = grade ? static_cast<std::int64_t>(*grade) : -1;
    // The grade's numeric value is the index into the sprites. No grade becomes -1, and a value
    // past the end or an empty entry also counts as unframed.
    const bool framed = _backgroundImage && value >= 0 &&
                        value < static_cast<std::int64_t>(_gradeFrameSprites.size()) &&
                        _gradeFrameSprites[static_cast<std::size_t>(value)];
    // The frame's badge stands at the row's left; the name makes room for it.
    if (label)
        label->SetAnchoredPosition({_labelRest + (framed ? GradeFrameLabelIndent : 0), label->AnchoredPosition().Y});
    if (!framed)
        return;
    _backgroundImage->SetSprite(_gradeFrameSprites[static_cast<std::size_t>(value)]);
    _backgroundImage->SetPixelsPerUnitMultiplier(GradeFramePixelsPerUnitMultiplier);
}

Engine::Task<> GachaProbabilitySlot::PlaySlideInFromRightAsync(float offsetX, float delay, float duration)
{
    return UiAnimationUtility::SlideInFromRightAsync(Owner().GetComponent<Engine::Ui::RectTransform>(), CanvasGroup(),
                                                     offsetX, delay, duration, this);
}

void GachaProbabilitySlot::SnapToRest()
{
    // The animations end first, or a running one could write its own alpha over the 1 set below.
    // The position is not set here; the column's layout restores it.
    UiAnimationUtility::KillAll(this);
    if (auto group = CanvasGroup())
        group->SetAlpha(1);
}

void GachaProbabilitySlot::OnClicked()
{
    // Called through a copy, since the callback may set this row up again and replace the member
    // while it runs.
    if (auto callback = _onClick)
        callback(_index);
}

void GachaProbabilitySlot::OnDestroy()
{
    UiAnimationUtility::KillAll(this);
    ButtonBinding::Unbind(_button, {this, &GachaProbabilitySlot::OnClicked});
    _sprites.reset();
}

} // namespace Quellmark
