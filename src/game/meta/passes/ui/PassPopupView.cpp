/*
 * Fills the panel of one pass with values that its caller has already worked out, and reads the
 * shown bar and texts back. The parts are bound by id through DescribeReferences and are all
 * optional, so a setter that touches one directly checks its handle first. The unlock buttons are
 * not bound by id: they are looked up among the children of the button row on first use and
 * cached, and every access to them goes through that lookup.
 */
#include "game/meta/passes/ui/PassPopupView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/meta/passes/ui/PassTrackScrollView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"
#include "game/ui/kit/shop/PriceButtonView.h"
#include "game/ui/kit/time/CountdownView.h"

#include <algorithm>

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<PassPopupView> registrar{"PassPopupView"};

// The enabled state is set before the sprite is moved away, since the pointer would test as null
// afterwards. A null sprite disables the image.
void ShowSprite(const Engine::Handle<Engine::Ui::Image>& image, std::shared_ptr<Engine::Sprite> sprite)
{
    if (!image)
        return;
    image->SetEnabled(sprite != nullptr);
    image->SetSprite(std::move(sprite));
}

} // namespace

void PassPopupView::DescribeReferences(Engine::ReferenceList<PassPopupView>& list)
{
    list.Optional("tierList", &PassPopupView::_tierList);
    list.Optional("progressFill", &PassPopupView::_progressFill);
    list.Optional("progressText", &PassPopupView::_progressText);
    list.Optional("levelText", &PassPopupView::_levelText);
    list.Optional("seasonCountdown", &PassPopupView::_seasonCountdown);
    list.Optional("headerImage", &PassPopupView::_headerImage);
    list.Optional("backgroundImage", &PassPopupView::_backgroundImage);
    list.Optional("trackButtons", &PassPopupView::_trackButtonRow);
    list.Optional("claimAllButton", &PassPopupView::_claimAllButton);
    list.Optional("closeButton", &PassPopupView::_closeButton);
    list.Optional("passEventShopButton", &PassPopupView::_eventShopButton);
}

const std::vector<Engine::Handle<PriceButtonView>>& PassPopupView::TrackButtons()
{
    // The flag is set only once a row exists, so without one the list stays empty and the next
    // call looks again. Children added to the row after the first lookup are not picked up.
    if (!_trackButtonsFound && _trackButtonRow)
    {
        _trackButtonsFound = true;
        // A child without a price button still adds an empty handle, which keeps positions equal
        // to track indices: with a plain first child and a button in the second, track 1 finds its
        // button at index 1.
        for (std::size_t i = 0; i < _trackButtonRow->ChildCount(); ++i)
            _trackButtons.push_back(_trackButtonRow->Child(i)->GetComponentInChildren<PriceButtonView>(true));
    }
    return _trackButtons;
}

Engine::Handle<PriceButtonView> PassPopupView::TrackUnlockButton(std::size_t trackIndex)
{
    const auto& buttons = TrackButtons();
    // An index past the end and a track without a button both give an empty handle, so callers
    // need one check.
    return trackIndex < buttons.size() ? buttons[trackIndex] : Engine::Handle<PriceButtonView>();
}

std::size_t PassPopupView::TrackUnlockButtonCount()
{
    return TrackButtons().size();
}

void PassPopupView::SetProgress(std::int32_t currentProgress, std::int32_t maxProgress)
{
    // A max below 1 gives an empty bar and avoids dividing by zero. The clamp binds the bar only:
    // 30 of 40 fills 0.75, while 50 of 40 fills 1 and the text still carries 50.
    const float ratio =
        maxProgress < 1 ? 0.0f
                        : std::clamp(static_cast<float>(currentProgress) / static_cast<float>(maxProgress), 0.0f, 1.0f);
    if (_progressFill)
        _progressFill->SetFillAmount(ratio);
    SetPlainText(_progressText, Engine::FormatValue(currentProgress, CurrencySpriteHelper::AmountFormat) + " / " +
                                    Engine::FormatValue(maxProgress, CurrencySpriteHelper::AmountFormat));
}

void PassPopupView::SetLevel(std::int32_t currentLevel)
{
    SetPlainText(_levelText, std::to_string(currentLevel));
}

void PassPopupView::SetEventShopButtonShown(bool shown)
{
    SetPartActive(_eventShopButton, shown);
}

void PassPopupView::SetSeasonEnd(std::optional<Engine::DateTime> endUtc)
{
    if (!_seasonCountdown)
        return;
    // The countdown's whole object is switched, and without an end time the counting is stopped as
    // well.
    SetPartActive(_seasonCountdown->OwnerHandle(), endUtc.has_value());
    if (endUtc)
        _seasonCountdown->CountTo(*endUtc, CountdownFormat::DaysLetterClock);
    else
        _seasonCountdown->Stop();
}

void PassPopupView::SetHeaderSprite(std::shared_ptr<Engine::Sprite> sprite)
{
    ShowSprite(_headerImage, std::move(sprite));
}

void PassPopupView::SetBackgroundSprite(std::shared_ptr<Engine::Sprite> sprite)
{
    ShowSprite(_backgroundImage, std::move(sprite));
}

void PassPopupView::SetTrackUnlockButtonState(std::size_t trackIndex, const Price& price)
{
    auto button = TrackUnlockButton(trackIndex);
    if (!button)
        return;
    // Setting a price also shows the button; nothing here hides it again.
    SetPartActive(button->OwnerHandle(), true);
    button->SetPrice(price);
}

float PassPopupView::ProgressShown() const
{
    return _progressFill ? _progressFill->FillAmount() : 0.0f;
}

std::string PassPopupView::ProgressTextShown() const
{
    return _progressText ? _progressText->Text() : std::string();
}

std::string PassPopupView::LevelTextShown() const
{
    return _levelText ? _levelText->Text() : std::string();
}

} // namespace Quellmark
