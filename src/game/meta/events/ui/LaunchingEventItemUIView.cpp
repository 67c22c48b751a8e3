/*
 * Shows one reward by switching the parts of a template, with the state handed in by the caller
 * rather than looked up. Sprites are taken from the template's sample images first, and SetData
 * then puts the fitting ones on the visible images. Parts are optional, so a template may lack
 * some and the rest still work. SetData may be called again on the same view, which is why it
 * switches parts off as well as on.
 */
#include "game/meta/events/ui/LaunchingEventItemUIView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/contracts/IRedDotService.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"

namespace Quellmark {

namespace {

// Registers the class under this name when its constructor runs at static initialization; nothing
// else refers to the object.
const Engine::TemplateClassRegistrar<LaunchingEventItemUIView> registrar{"LaunchingEventItemUIView"};

std::shared_ptr<Engine::Sprite> SpriteOf(const Engine::Handle<Engine::Ui::Image>& look)
{
    return look ? look->Sprite() : nullptr;
}

// Without a sprite the image keeps the look it has instead of going blank.
void ShowLook(const Engine::Handle<Engine::Ui::Image>& image, const std::shared_ptr<Engine::Sprite>& sprite)
{
    if (image && sprite)
        image->SetSprite(sprite);
}

} // namespace

// The strings are the names the parts are listed under, so they have to stay the same when a
// member is renamed.
void LaunchingEventItemUIView::DescribeReferences(Engine::ReferenceList<LaunchingEventItemUIView>& list)
{
    list.Optional("rewardBoxImage", &LaunchingEventItemUIView::_rewardBoxImage);
    list.Optional("normalBackground", &LaunchingEventItemUIView::_normalBackground);
    list.Optional("highlightBackground", &LaunchingEventItemUIView::_highlightBackground);
    list.Optional("waveBackgroundImage", &LaunchingEventItemUIView::_waveBackgroundImage);
    list.Optional("waveBackgroundActive", &LaunchingEventItemUIView::_waveBackgroundActive);
    list.Optional("waveBackgroundInactive", &LaunchingEventItemUIView::_waveBackgroundInactive);
    list.Optional("starStamp", &LaunchingEventItemUIView::_starStamp);
    list.Optional("lockIcon", &LaunchingEventItemUIView::_lockIcon);
    list.Optional("choice", &LaunchingEventItemUIView::_choice);
    list.Optional("disabledOverlay", &LaunchingEventItemUIView::_disabledOverlay);
    list.Optional("waveSliderMask", &LaunchingEventItemUIView::_waveSliderMask);
    list.Optional("waveSlider", &LaunchingEventItemUIView::_waveSlider);
    list.Optional("stageText", &LaunchingEventItemUIView::_stageText);
    list.Optional("waveCountText", &LaunchingEventItemUIView::_waveCountText);
    list.Optional("rewardCountText", &LaunchingEventItemUIView::_rewardCountText);
    list.Optional("rewardIcon", &LaunchingEventItemUIView::_rewardIcon);
    list.Optional("rewardButton", &LaunchingEventItemUIView::_rewardButton);
    list.Optional("redDot", &LaunchingEventItemUIView::_redDot);
}

// A tap on the reward's icon tells what the reward is.
void LaunchingEventItemUIView::Awake()
{
    ReadLooks();
    // The flag keeps a second Awake from binding the detail to the same icon twice.
    if (_rewardIcon && !_detailBound)
    {
        _detailBound = true;
        CurrencyDetailBinder::Bind(_rewardIcon.TryGet());
    }
}

// Called from both Awake and SetData, so the looks are there whichever runs first. The flag is set
// even when an image is missing, so a call before the references are filled would leave the
// sprites null for good.
void LaunchingEventItemUIView::ReadLooks()
{
    if (_looksRead)
        return;
    _looksRead = true;
    _normalSprite = SpriteOf(_normalBackground);
    _highlightSprite = SpriteOf(_highlightBackground);
    _waveActiveSprite = SpriteOf(_waveBackgroundActive);
    _waveInactiveSprite = SpriteOf(_waveBackgroundInactive);
}

void LaunchingEventItemUIView::SetData(const LaunchingEventDataConfig& config, const std::string& stageLabel,
                                       bool isCleared, bool isClaimed, Engine::Callback<void()> onClaimClicked,
                                       bool showWaveSlider)
{
    ReadLooks();
    ShowLook(_rewardBoxImage, config.Highlight ? _highlightSprite : _normalSprite);
    ShowLook(_waveBackgroundImage, isCleared ? _waveActiveSprite : _waveInactiveSprite);
    SetPlainText(_stageText, stageLabel);
    SetPartActive(_starStamp, config.Highlight);
    SetPartActive(_lockIcon, !isCleared);
    // Neither flag set shows the lock, cleared alone shows the choice mark, and both show the
    // overlay. Claimed without cleared would show lock and overlay together, so the caller passes
    // a claimed reward as cleared too.
    SetPartActive(_choice, isCleared && !isClaimed);
    SetPartActive(_disabledOverlay, isClaimed);
    // Two separate switches: the caller decides whether this item has a link, and the condition
    // decides whether the link is filled.
    SetPartActive(_waveSliderMask, showWaveSlider);
    SetPartActive(_waveSlider, isCleared);
    SetPlainText(_waveCountText, std::to_string(config.ClearWave));
    // Grouped as the game's language writes amounts, as the reward popup shows the same amount.
    SetPlainText(_rewardCountText, "x" + Engine::FormatValue(config.RewardAmount, CurrencySpriteHelper::AmountFormat));
    if (_rewardIcon)
        _rewardIcon->SetData(config.RewardType, 0);
    // This is the leaf that LaunchingEventService writes, so the dot follows the reward's state
    // without being told it here.
    if (_redDot)
        _redDot->SetNodePath(Contracts::RedDotPaths::LaunchingEventRewardLeaf(config.Id));
    if (_rewardButton)
    {
        // Without this, a second SetData would leave the earlier callback in place and one tap
        // would run both. It also drops listeners added from elsewhere, and an empty callback
        // leaves the button with none.
        _rewardButton->RemoveAllListeners();
        if (onClaimClicked)
            _rewardButton->AddListener(std::move(onClaimClicked));
    }
}

// A template without the part reads as not shown, here and in the queries below, so false does not
// prove that the reward is unlocked.
bool LaunchingEventItemUIView::IsLockShown() const
{
    return _lockIcon && _lockIcon->IsActiveSelf();
}

bool LaunchingEventItemUIView::IsChoiceShown() const
{
    return _choice && _choice->IsActiveSelf();
}

bool LaunchingEventItemUIView::IsClaimedShown() const
{
    return _disabledOverlay && _disabledOverlay->IsActiveSelf();
}

bool LaunchingEventItemUIView::IsWaveSliderMaskShown() const
{
    return _waveSliderMask && _waveSliderMask->IsActiveSelf();
}

bool LaunchingEventItemUIView::IsWaveBackgroundActive() const
{
    // Compares the sprite pointers, not the pictures. The check of the active sprite keeps two
    // nulls from counting as a match when the template has no lit look.
    return _waveBackgroundImage && _waveActiveSprite && _waveBackgroundImage->Sprite() == _waveActiveSprite;
}

} // namespace Quellmark
