/*
 * Shows the two short notices of a bounty: the banner when it is summoned and the toast when its
 * enemy is defeated. In both, the presenter's Show passes the data to the view's SetData, and
 * PlayLifecycle runs the appearance and disappearance. The banner fades its own canvas group,
 * while the toast leaves its motion to a ToastTween. The banner also follows the action bar,
 * moving whenever a panel there opens or closes.
 */
#include "game/ui/battle/bounty/BountyPopups.h"

#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/battle/actionbar/ActionBarPresenter.h"
#include "game/ui/battle/hud/HudPresenter.h"
#include "game/ui/kit/feedback/ToastTween.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {

const Tavrik::UiService::PresenterRegistrar<BountySummonedPopupPresenter> summonedRegistrar;
const Tavrik::UiService::PresenterRegistrar<BountyDefeatedToastPresenter> defeatedRegistrar;

// Without a localization service the key itself is shown, so the text is never missing altogether.
std::string Localized(std::string_view key)
{
    auto localization = Tavrik::Services::MainInstaller::TryResolve<ILocalizationService>();
    return localization && *localization ? (*localization)->Get(key) : std::string(key);
}

void ShowIcon(const Engine::Handle<Engine::Ui::Image>& image, const std::shared_ptr<Engine::Sprite>& icon)
{
    if (!image)
        return;
    // The sprite is set before the image is activated, so a reused image does not appear with its
    // previous picture. Without an icon the image is hidden.
    if (icon)
        image->SetSprite(icon);
    image->Owner().SetActive(icon != nullptr);
}

} // namespace

// The summon popup.

BountySummonedPopupView::BountySummonedPopupView(const BountySummonedPopupView& other)
    : TemplateBound(other)
    , _iconImage(other._iconImage)
    , _titleText(other._titleText)
    , _rewardText(other._rewardText)
    , _canvasGroup(other._canvasGroup)
{}

void BountySummonedPopupView::DescribeReferences(Engine::ReferenceList<BountySummonedPopupView>& list)
{
    list.Optional("iconImage", &BountySummonedPopupView::_iconImage);
    list.Required("titleText", &BountySummonedPopupView::_titleText);
    list.Required("rewardText", &BountySummonedPopupView::_rewardText);
    list.Required("canvasGroup", &BountySummonedPopupView::_canvasGroup);
}

void BountySummonedPopupView::SetData(const std::shared_ptr<Engine::Sprite>& icon, const std::string& monsterName,
                                      ResourceIconType rewardIcon, std::int32_t rewardAmount)
{
    ShowIcon(_iconImage, icon);
    // The colour tag closes before the name, so the label is tinted and the monster's name keeps
    // the text's own colour.
    _titleText->SetText("<color=#" + std::string(TitleLabelColorHex) + ">" +
                        Localized(LocalizationKeys::UiBountyTitle) + "</color> " + monsterName);
    _rewardText->SetText("<color=#" + std::string(RewardLabelColorHex) + ">" +
                         Localized(LocalizationKeys::UiBountyReward) + "</color> " +
                         ResourceTextFormatter::Format(rewardIcon, rewardAmount));
}

Engine::Task<> BountySummonedPopupView::FadeAsync(float from, float to, float duration, Engine::CancellationToken token)
{
    // By the battle's frame time, so that a pause holds the popup too.
    for (float elapsed = 0; elapsed < duration;)
    {
        _canvasGroup->SetAlpha(from + (to - from) * (elapsed / duration));
        co_await Engine::NextFrame(token);
        elapsed += Engine::Loop::Current().DeltaTime();
    }
    // The last frame rarely lands exactly on the duration, so the end value is set explicitly.
    _canvasGroup->SetAlpha(to);
}

// The display time counts only the full-opacity part; the two fades come on top of it. At zero or
// less the banner fades out as soon as it has faded in.
Engine::Task<> BountySummonedPopupView::PlayLifecycle(float displayDuration, Engine::CancellationToken token)
{
    _canvasGroup->SetAlpha(0);
    co_await FadeAsync(0, 1, FadeInDuration, token);
    if (displayDuration > 0)
        co_await Engine::Delay(displayDuration, token);
    co_await FadeAsync(1, 0, FadeOutDuration, token);
}

void BountySummonedPopupView::SetBottomY(float y)
{
    if (!_canvasGroup)
        return;
    auto rect = _canvasGroup->Owner().GetComponent<Engine::Ui::RectTransform>();
    if (!rect)
        return;
    // Only the height changes; the horizontal position stays as it was.
    rect->SetAnchoredPosition({rect->AnchoredPosition().X, y});
}

void BountySummonedPopupPresenter::Show(BountySummonedPopupView& view, const BountySummonedPopupData& data)
{
    view.SetData(data.MonsterIcon, data.MonsterName, data.RewardIcon, data.RewardAmount);
}

void BountySummonedPopupPresenter::OnOpened()
{
    // Reset on each opening, so that an offset from an earlier opening does not linger when the
    // HUD is not visible this time.
    _bottomSafeAreaOffsetY = 0;
    const auto ui = Tavrik::Services::MainInstaller::Resolve<Tavrik::UiService::IUiService>();
    if (ui->IsVisible<HudPresenter>())
        if (auto hud = ui->GetUi<HudPresenter>())
        {
            _actionBarPresenter = hud->ActionBar();
            _bottomSafeAreaOffsetY = hud->BottomPanelSafeAreaOffsetY();
        }
    // Without a visible HUD the handle is empty, nothing is listened to and the banner stays at
    // its default height.
    if (_actionBarPresenter)
        Listen(_actionBarPresenter, &ActionBarPresenter::OnExpandChanged,
               {this, &BountySummonedPopupPresenter::OnActionBarExpandChanged});
    // Placed before the base class starts its part of the opening, so the banner is already at the
    // right height by then.
    ApplyBannerY();
    TimedPopupPresenter::OnOpened();
}

void BountySummonedPopupPresenter::OnClosed()
{
    _actionBarPresenter = {};
    TimedPopupPresenter::OnClosed();
}

void BountySummonedPopupPresenter::OnActionBarExpandChanged(bool)
{
    // The flag is ignored and the height read afresh, which covers opening, closing and changing
    // panels in one way.
    ApplyBannerY();
}

void BountySummonedPopupPresenter::ApplyBannerY()
{
    const float panel = _actionBarPresenter ? _actionBarPresenter->ExpandedPanelHeight() : 0.0f;
    // With a panel 300 high and a safe-area offset of 20, the banner sits 320 above its default.
    View().SetBottomY(BannerDefaultBottomY + panel + _bottomSafeAreaOffsetY);
}

// The defeat toast.

BountyDefeatedToastView::BountyDefeatedToastView(const BountyDefeatedToastView& other)
    : TemplateBound(other)
    , _panel(other._panel)
    , _iconImage(other._iconImage)
    , _rewardText(other._rewardText)
{}

void BountyDefeatedToastView::DescribeReferences(Engine::ReferenceList<BountyDefeatedToastView>& list)
{
    list.Required("panel", &BountyDefeatedToastView::_panel);
    list.Optional("iconImage", &BountyDefeatedToastView::_iconImage);
    list.Required("rewardText", &BountyDefeatedToastView::_rewardText);
}

void BountyDefeatedToastView::SetData(const std::shared_ptr<Engine::Sprite>& icon, ResourceIconType rewardIcon,
                                      std::int32_t rewardAmount)
{
    ShowIcon(_iconImage, icon);
    _rewardText->SetText(ResourceTextFormatter::FormatPlus(rewardIcon, rewardAmount));
}

ToastTween& BountyDefeatedToastView::Tween()
{
    // Made on first use and left out of the copy constructor, so a copied view builds a tween for
    // its own panel instead of sharing one.
    if (!_toastTween)
        _toastTween = ToastTween::On(*_panel);
    return *_toastTween;
}

Engine::Task<> BountyDefeatedToastView::PlayLifecycle(float displayDuration)
{
    co_await Tween().PlayLifecycle(displayDuration);
}

void BountyDefeatedToastPresenter::Show(BountyDefeatedToastView& view, const BountyDefeatedToastData& data)
{
    view.SetData(data.MonsterIcon, data.RewardIcon, data.RewardAmount);
}

} // namespace Quellmark::Ui
