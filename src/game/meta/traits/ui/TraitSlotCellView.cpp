/*
 * Draws one trait slot row, either locked with its unlock condition or filled with a grade frame,
 * effect text, icon and lock icon, and plays the reroll roulette on it. Frame sprites and text
 * colours are sampled once from scene objects and looked up by grade number. While a roulette runs
 * it owns the frame and the text, and SetFilledSlot leaves both alone. The scene references are
 * optional, so a part is tested before it is dereferenced here.
 */
#include "game/meta/traits/ui/TraitSlotCellView.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/SampleSprites.h"
#include "game/ui/kit/UiAnimationUtility.h"

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<TraitSlotCellView> registrar{"TraitSlotCellView"};

void SetAlpha(const Engine::Handle<Engine::Ui::Image>& image, float alpha)
{
    if (!image)
        return;
    auto color = image->Color();
    color.A = alpha;
    image->SetColor(color);
}

// Replaces only the alpha, so a grade colour already on the label survives dimming.
void SetAlpha(const Engine::Handle<Engine::Ui::Label>& label, float alpha)
{
    if (!label)
        return;
    auto color = label->Color();
    color.A = alpha;
    label->SetColor(color);
}

} // namespace

void TraitSlotCellView::DescribeReferences(Engine::ReferenceList<TraitSlotCellView>& list)
{
    list.Optional("filledRoot", &TraitSlotCellView::_filledRoot);
    list.Optional("gradeFrameImage", &TraitSlotCellView::_gradeFrameImage);
    list.Optional("lockedGradeFrameSprites", &TraitSlotCellView::_lockedGradeFrameSprites);
    list.Optional("unlockedGradeFrameSprites", &TraitSlotCellView::_unlockedGradeFrameSprites);
    list.Optional("gradeTextColors", &TraitSlotCellView::_gradeTextColors);
    list.Optional("effectLabel", &TraitSlotCellView::_effectLabel);
    list.Optional("iconImage", &TraitSlotCellView::_iconImage);
    list.Optional("unownedUnitLabel", &TraitSlotCellView::_unownedUnitLabel);
    list.Optional("lockedIconRoot", &TraitSlotCellView::_lockedIconRoot);
    list.Optional("unlockedIconRoot", &TraitSlotCellView::_unlockedIconRoot);
    list.Optional("unlockNoticeRoot", &TraitSlotCellView::_unlockNoticeRoot);
    list.Optional("unlockConditionLabel", &TraitSlotCellView::_unlockConditionLabel);
    list.Optional("rowButton", &TraitSlotCellView::_rowButton);
    list.Optional("gradeSVfxRoot", &TraitSlotCellView::_gradeSVfxRoot);
    list.Optional("gradeSsVfxRoot", &TraitSlotCellView::_gradeSsVfxRoot);
}

void TraitSlotCellView::Awake()
{
    TakeSamples();
}

// The delays in PlayRouletteAsync wait on this source's token, so hiding the row cancels a spin
// under way. The source is kept after a finished spin, and cancelling it then affects no frame.
void TraitSlotCellView::OnDisable()
{
    if (_roulette)
        _roulette->Cancel();
}

void TraitSlotCellView::OnDestroy()
{
    RemoveClickListener();
}

// The rows are filled before they first wake, so the samples are taken on first need.
void TraitSlotCellView::TakeSamples()
{
    if (_samplesTaken)
        return;
    _samplesTaken = true;
    _lockedFrames = SampleSprites::Take(_lockedGradeFrameSprites);
    _unlockedFrames = SampleSprites::Take(_unlockedGradeFrameSprites);
    _textColors.clear();
    // Colours are found by grade number, so the children must stand in grade order and each carry
    // an Image. A child without one is skipped, and the colours after it move down one index.
    if (_gradeTextColors)
        for (std::size_t i = 0; i < _gradeTextColors->ChildCount(); ++i)
            if (auto image = _gradeTextColors->Child(i)->GetComponent<Engine::Ui::Image>())
                _textColors.push_back(image->Color());
}

void TraitSlotCellView::Setup(std::int32_t slotIndex, Engine::Callback<void(std::int32_t)> callback)
{
    _slotIndex = slotIndex;
    _clickCallback = std::move(callback);
    ButtonBinding::Bind(_rowButton, {this, &TraitSlotCellView::OnRowClicked});
}

// Undoes Setup by unbinding the same object and method pair, then drops the callback so that no
// tap reaches the owner.
void TraitSlotCellView::RemoveClickListener()
{
    ButtonBinding::Unbind(_rowButton, {this, &TraitSlotCellView::OnRowClicked});
    _clickCallback = {};
}

void TraitSlotCellView::OnRowClicked()
{
    if (_clickCallback.IsAlive())
        _clickCallback(_slotIndex);
}

// Returns null for a grade without a sample, and the callers then hide the frame image. With 4
// sprites sampled, grade number 3 is the last that finds one.
std::shared_ptr<Engine::Sprite> TraitSlotCellView::FrameOf(TraitGrade grade, bool locked) const
{
    const auto& frames = locked ? _lockedFrames : _unlockedFrames;
    const auto index = static_cast<std::int32_t>(grade);
    if (index < 0 || index >= static_cast<std::int32_t>(frames.size()))
        return nullptr;
    return frames[static_cast<std::size_t>(index)];
}

void TraitSlotCellView::SetLockedSlot(std::string conditionText)
{
    SetPartActive(_unlockNoticeRoot, true);
    SetPlainText(_unlockConditionLabel, std::move(conditionText));
    SetPartActive(_filledRoot, false);
    if (_unownedUnitLabel)
        _unownedUnitLabel->Owner().SetActive(false);
    // SetFilledSlot does not turn the icon back on, so a slot that becomes filled needs a SetIcon
    // call as well.
    if (_iconImage)
        _iconImage->SetEnabled(false);
    // Clears the dimming that an unowned unit notice may have left on the row.
    SetContentAlpha(1);
}

void TraitSlotCellView::SetFilledSlot(TraitGrade grade, bool hasTrait, std::string effectText, bool isLocked)
{
    TakeSamples();
    SetPartActive(_unlockNoticeRoot, false);
    SetPartActive(_filledRoot, true);
    // A grade or text that arrives during a spin is dropped, not stored. The row then ends on the
    // roulette's result frame and keeps it until the next call here.
    if (!_isRouletteRunning)
    {
        if (_gradeFrameImage)
        {
            const auto frame = hasTrait ? FrameOf(grade, isLocked) : nullptr;
            if (frame)
                _gradeFrameImage->SetSprite(frame);
            _gradeFrameImage->SetEnabled(frame != nullptr);
        }
        SetPlainText(_effectLabel, std::move(effectText));
        const auto index = static_cast<std::int32_t>(grade);
        if (hasTrait && _effectLabel && index >= 0 && index < static_cast<std::int32_t>(_textColors.size()))
        {
            auto color = _textColors[static_cast<std::size_t>(index)];
            // The sampled colour brings its own alpha, which would undo the dimming of an unowned
            // unit's row, so the remembered one goes in.
            color.A = _contentAlpha;
            _effectLabel->SetColor(color);
        }
    }
    SetPartActive(_lockedIconRoot, isLocked);
    SetPartActive(_unlockedIconRoot, !isLocked);
}

// Also switches the dimming: a visible notice sets UnownedUnitAlpha and a hidden one restores full
// alpha, even when the row has no notice label.
void TraitSlotCellView::SetUnownedUnitNotice(bool isVisible, std::string text)
{
    if (_unownedUnitLabel)
    {
        _unownedUnitLabel->Owner().SetActive(isVisible);
        SetPlainText(_unownedUnitLabel, std::move(text));
    }
    SetContentAlpha(isVisible ? UnownedUnitAlpha : 1.0f);
}

void TraitSlotCellView::SetContentAlpha(float alpha)
{
    // Kept because SetFilledSlot overwrites the label's whole colour later and needs the alpha
    // again.
    _contentAlpha = alpha;
    SetAlpha(_gradeFrameImage, alpha);
    SetAlpha(_effectLabel, alpha);
    SetAlpha(_iconImage, alpha);
}

void TraitSlotCellView::SetIcon(std::shared_ptr<Engine::Sprite> icon)
{
    if (!_iconImage)
        return;
    // Read before the move below, which can leave the pointer empty and would then hide an icon
    // just set.
    const bool shown = icon != nullptr;
    if (icon)
        _iconImage->SetSprite(std::move(icon));
    _iconImage->SetEnabled(shown);
}

void TraitSlotCellView::SetInteractable(bool interactable)
{
    if (_rowButton)
        _rowButton->SetInteractable(interactable);
}

void TraitSlotCellView::PlayGradeVfx(TraitGrade grade)
{
    if (grade == TraitGrade::SS)
        UiOneShotVfx::Play(_gradeSsVfxRoot);
    else if (grade == TraitGrade::S)
        UiOneShotVfx::Play(_gradeSVfxRoot);
}

// Shows each spin frame for RouletteStepSeconds and then the result, so three frames mean three
// waits before the result appears. The parameters are taken by value because the coroutine still
// reads them after its caller's arguments may be gone.
Engine::Task<> TraitSlotCellView::PlayRouletteAsync(std::vector<TraitRouletteFrame> spinFrames,
                                                    TraitRouletteFrame result)
{
    // A call made while a spin runs returns at once, and its own result is not shown.
    if (!_effectLabel || _isRouletteRunning)
        co_return;
    _isRouletteRunning = true;
    // Linked to the destroy token, so the delays end on destruction as well as on the cancel in
    // OnDisable.
    _roulette = std::make_shared<Engine::CancellationSource>(Engine::CancellationSource::Linked({DestroyToken()}));
    const auto token = _roulette->Token();
    try
    {
        for (const auto& frame : spinFrames)
        {
            ApplyRouletteFrame(frame);
            co_await Engine::RealDelay(RouletteStepSeconds, token);
        }
        ApplyRouletteFrame(result);
    }
    catch (...)
    {
        // The flag must fall on this path too. Left set, it would make SetFilledSlot skip the
        // frame and text and every later roulette return at once.
        _isRouletteRunning = false;
        throw;
    }
    _isRouletteRunning = false;
}

void TraitSlotCellView::ApplyRouletteFrame(const TraitRouletteFrame& frame)
{
    TakeSamples();
    if (_gradeFrameImage)
    {
        // Spin frames and the result use the unlocked frame set, whatever the lock icons show.
        const auto sprite = FrameOf(frame.Grade, false);
        if (sprite)
            _gradeFrameImage->SetSprite(sprite);
        _gradeFrameImage->SetEnabled(sprite != nullptr);
    }
    if (!_effectLabel)
        return;
    _effectLabel->SetText(frame.Text);
    const auto index = static_cast<std::int32_t>(frame.Grade);
    if (index >= 0 && index < static_cast<std::int32_t>(_textColors.size()))
    {
        auto color = _textColors[static_cast<std::size_t>(index)];
        // Keeps the label's present alpha, so a dimmed row stays dimmed through the spin.
        color.A = _effectLabel->Color().A;
        _effectLabel->SetColor(color);
    }
}

// Reads the label itself, so during a spin this is the text of the current roulette frame.
std::string TraitSlotCellView::EffectText() const
{
    return _effectLabel ? _effectLabel->Text() : std::string();
}

std::string TraitSlotCellView::ConditionText() const
{
    return _unlockConditionLabel ? _unlockConditionLabel->Text() : std::string();
}

bool TraitSlotCellView::IsUnlockNoticeShown() const
{
    return _unlockNoticeRoot && _unlockNoticeRoot->IsActiveSelf();
}

bool TraitSlotCellView::IsLockIconShown() const
{
    return _lockedIconRoot && _lockedIconRoot->IsActiveSelf();
}

bool TraitSlotCellView::IsUnownedNoticeShown() const
{
    return _unownedUnitLabel && _unownedUnitLabel->Owner().IsActiveSelf();
}

// The last alpha asked for, not one read from an image, so it holds even when the row lacks those
// parts.
float TraitSlotCellView::ContentAlpha() const
{
    return _contentAlpha;
}

bool TraitSlotCellView::IsInteractable() const
{
    return _rowButton && _rowButton->IsInteractable();
}

} // namespace Quellmark
