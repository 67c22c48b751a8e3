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
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/feedback/ToastTween.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {

std::string Localized(std::string_view key)
{
    auto localization = Tavrik::Services::MainInstaller::TryResolve<ILocalizationService>();
    return localization && *localization ? (*localization)->Get(key) : std::string(key);
}

void ShowIcon(const Engine::Handle<Engine::Ui::Image>& image, const std::shared_ptr<Engine::Sprite>& icon)
{
    if (!image)
        return;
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
    _titleText->SetText("<color=#" + std::string(TitleLabelColorHex) + ">" + Localized("ui.bounty.title") +
                        "</color> " + monsterName);
    _rewardText->SetText("<color=#" + std::string(RewardLabelColorHex) + ">" + Localized("ui.bounty.reward") +
                         "</color> " + ResourceTextFormatter::Format(rewardIcon, rewardAmount));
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
    _canvasGroup->SetAlpha(to);
}

Engine::Task<> BountySummonedPopupView::PlayLifecycle(float displayDuration, Engine::CancellationToken token)
{
    _canvasGroup->SetAlpha(0);
    co_await FadeAsync(0, 1, FadeInDuration, token);
    if (displayDuration > 0)
        co_await Engine::Delay(displayDuration, token);
    co_await FadeAsync(1, 0, FadeOutDuration, token);
}

BountySummonedPopupView* BountySummonedPopupPresenter::View()
{
    if (!_view)
        _view = Owner().GetComponent<BountySummonedPopupView>();
    return _view.TryGet();
}

void BountySummonedPopupPresenter::OnSetData()
{
    const auto data = Data();
    if (auto* view = View())
        view->SetData(data.MonsterIcon, data.MonsterName, data.RewardIcon, data.RewardAmount);
}

void BountySummonedPopupPresenter::OnOpened()
{
    _routine.emplace();
    DisplayAsync(_routine->Token());
}

void BountySummonedPopupPresenter::OnClosed()
{
    if (_routine)
        _routine->Cancel();
    _routine.reset();
}

Engine::Task<> BountySummonedPopupPresenter::DisplayAsync(Engine::CancellationToken token)
{
    auto* view = View();
    if (!view)
        co_return;
    try
    {
        co_await view->PlayLifecycle(DisplayDuration, token);
    }
    catch (const Engine::CancelledError&)
    {
        co_return;
    }
    if (!token.IsCancellationRequested() && IsOpen())
        Close(true);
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
    if (!_toastTween)
    {
        _toastTween = _panel->GetComponent<ToastTween>();
        if (!_toastTween)
            _toastTween = _panel->AddComponent<ToastTween>();
        _toastTween->SetTarget(_panel->GetComponent<Engine::Ui::RectTransform>());
        _toastTween->SetCanvasGroup(_panel->GetComponent<Engine::Ui::CanvasGroup>());
    }
    return *_toastTween;
}

Engine::Task<> BountyDefeatedToastView::PlayLifecycle(float displayDuration)
{
    co_await Tween().PlayLifecycle(displayDuration);
}

BountyDefeatedToastView* BountyDefeatedToastPresenter::View()
{
    if (!_view)
        _view = Owner().GetComponent<BountyDefeatedToastView>();
    return _view.TryGet();
}

void BountyDefeatedToastPresenter::OnSetData()
{
    const auto data = Data();
    if (auto* view = View())
        view->SetData(data.MonsterIcon, data.RewardIcon, data.RewardAmount);
}

void BountyDefeatedToastPresenter::OnOpened()
{
    _routine.emplace();
    DisplayAsync(_routine->Token());
}

void BountyDefeatedToastPresenter::OnClosed()
{
    if (_routine)
        _routine->Cancel();
    _routine.reset();
}

Engine::Task<> BountyDefeatedToastPresenter::DisplayAsync(Engine::CancellationToken token)
{
    auto* view = View();
    if (!view)
        co_return;
    co_await view->PlayLifecycle(DisplayDuration);
    if (!token.IsCancellationRequested() && IsOpen())
        Close(true);
}

} // namespace Quellmark::Ui
