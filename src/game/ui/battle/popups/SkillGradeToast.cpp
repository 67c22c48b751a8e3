/*
 * Announces a newly acquired skill of high grade in a banner. The controller filters the message
 * by the skill's grade and opens the presenter, one opening at a time. The presenter writes text
 * and colours in OnSetData, then on opening starts two independent tasks, one for the icon and one
 * for the closing timer. Both share a cancellation token that OnClosed cancels. The controller's
 * own coroutine may outlast it, so it checks the lifetime token after waiting.
 */
#include "game/ui/battle/popups/SkillGradeToast.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/messages/SkillMessages.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/feedback/ToastTween.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<SkillGradeToastPresenter> registrar;

} // namespace

void SkillGradeToastView::DescribeReferences(Engine::ReferenceList<SkillGradeToastView>& list)
{
    list.Required("panel", &SkillGradeToastView::_panel);
    list.Required("backgroundImage", &SkillGradeToastView::_backgroundImage);
    list.Required("iconImage", &SkillGradeToastView::_iconImage);
    list.Required("messageText", &SkillGradeToastView::_messageText);
    // The grade images may be absent: ApplyGrade then keeps the current background and changes
    // only the text colour.
    list.Optional("epicSprite", &SkillGradeToastView::_epicSprite);
    list.Optional("legendarySprite", &SkillGradeToastView::_legendarySprite);
    list.Optional("mythicSprite", &SkillGradeToastView::_mythicSprite);
}

void SkillGradeToastView::ApplyGrade(std::int32_t grade)
{
    // Grade 5 is legendary and 6 mythic; any other value, such as 4 or 7, takes the epic look.
    const auto& source = grade == 5 ? _legendarySprite : grade == 6 ? _mythicSprite : _epicSprite;
    const auto color = grade == 5 ? _legendaryTextColor : grade == 6 ? _mythicTextColor : _epicTextColor;
    if (source)
        _backgroundImage->SetSprite(source->Sprite());
    _messageText->SetColor(color);
}

void SkillGradeToastView::SetMessage(std::string message)
{
    _messageText->SetText(std::move(message));
}

void SkillGradeToastView::SetIcon(std::shared_ptr<Engine::Sprite> sprite)
{
    // A null sprite only hides the image, and the test must precede the move below.
    _iconImage->SetEnabled(sprite != nullptr);
    if (sprite)
        _iconImage->SetSprite(std::move(sprite));
}

ToastTween& SkillGradeToastView::Tween()
{
    // The tween is attached to the panel on first use and kept for later calls, so showing and
    // hiding go through the same one.
    if (!_toastTween)
        _toastTween = ToastTween::On(*_panel);
    return *_toastTween;
}

void SkillGradeToastView::PlayShow()
{
    Tween().PlayShow();
}

Engine::Task<> SkillGradeToastView::PlayHideAsync()
{
    co_await Tween().PlayHide();
}

SkillGradeToastPresenter::SkillGradeToastPresenter() = default;

SkillGradeToastPresenter::~SkillGradeToastPresenter() = default;

void SkillGradeToastPresenter::OnSetData()
{
    auto& view = View();
    const auto data = Data();
    view.ApplyGrade(data.Grade);
    const auto localization = MainInstaller::Resolve<ILocalizationService>();
    const std::string gradeName = localization->Get(SkillId::GetGradeNameKey(data.Grade));
    const Engine::FormatArg args[] = {gradeName};
    view.SetMessage(localization->Get(LocalizationKeys::SkillGradeSuccessFormat, args));
    // Hides the icon of an earlier skill until LoadIconAsync has the new one.
    view.SetIcon(nullptr);
}

void SkillGradeToastPresenter::OnOpened()
{
    View().PlayShow();
    // Each opening gets its own source, so a task left from an earlier opening holds a token that
    // is already cancelled.
    _lifecycleCts.emplace();
    if (auto access = MainInstaller::TryResolve<IAssetCatalogAccess>(); access && *access)
        _sprites = std::make_shared<SpriteHandleScope>((*access)->Catalog());
    LoadIconAsync(_lifecycleCts->Token());
    AutoCloseAsync(_lifecycleCts->Token());
}

void SkillGradeToastPresenter::OnClosed()
{
    // Cancel comes before the reset, so both tasks are told to stop before the source and the
    // sprites go.
    if (_lifecycleCts)
        _lifecycleCts->Cancel();
    _lifecycleCts.reset();
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
    View().SetIcon(nullptr);
}

Engine::Task<> SkillGradeToastPresenter::LoadIconAsync(Engine::CancellationToken cancellation)
{
    // The address and the scope pointer are copied to locals because OnClosed may reset the member
    // while the load is suspended.
    const auto address = Data().IconAddressable;
    auto sprites = _sprites;
    if (address.empty() || !sprites)
        co_return;
    std::shared_ptr<Engine::Sprite> sprite;
    try
    {
        sprite = co_await sprites->LoadOrReplaceAsync(std::string(IconSlotKey), address, cancellation);
    }
    catch (const Engine::CancelledError&)
    {
        co_return;
    }
    // Guards against a close that came too late to make the load throw; the icon would otherwise
    // land on a closed banner.
    if (!cancellation.IsCancellationRequested())
        View().SetIcon(std::move(sprite));
}

Engine::Task<> SkillGradeToastPresenter::AutoCloseAsync(Engine::CancellationToken cancellation)
{
    // The controller sends 0, which gives the default of 2 seconds.
    const float duration = Data().Duration > 0 ? Data().Duration : DefaultDuration;
    try
    {
        co_await Engine::Delay(duration, cancellation);
        co_await View().PlayHideAsync();
    }
    catch (const Engine::CancelledError&)
    {
        co_return;
    }
    // The hide motion takes no token, so a close during it shows only here. IsOpen alone would not
    // do: the banner may have been opened again, and this old timer must not close it.
    if (!cancellation.IsCancellationRequested() && IsOpen())
        Close(false);
}

SkillGradeToastController::SkillGradeToastController(Tavrik::DataExtensions::IConfigsProvider& configs,
                                                     Tavrik::Services::IMessageBrokerService& broker,
                                                     Tavrik::UiService::IUiService& ui)
    : _configsProvider(configs)
    , _messageBroker(broker)
    , _uiService(ui)
{
    _messageBroker.Subscribe<SkillAcquiredMessage>({this, &SkillGradeToastController::OnSkillAcquired});
}

SkillGradeToastController::~SkillGradeToastController()
{
    _lifetime.End();
    Dispose();
}

void SkillGradeToastController::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    // Drops the waiting banner, so an opening that completes later has nothing to follow it.
    _next.reset();
    _messageBroker.Unsubscribe<SkillAcquiredMessage>(this);
}

void SkillGradeToastController::OnSkillAcquired(const SkillAcquiredMessage& message)
{
    if (_disposed)
        return;
    const auto row = _configsProvider.TryGetConfig<SkillConfig>(message.SkillConfigId);
    // Unknown skills and grades below 4 show nothing.
    if (!row || row->Grade < EpicGrade)
        return;
    SkillGradeToastData data{.Grade = row->Grade, .IconAddressable = row->IconAddressable, .Duration = 0};
    // The banner is still loading: opening it again now would only hand the loading banner this data
    // and leave it the first one's icon and timer.
    if (_opening)
    {
        // Overwrites what was waiting: if B and C arrive while A is loading, only C follows A.
        _next = std::move(data);
        return;
    }
    Show(std::move(data));
}

void SkillGradeToastController::Show(SkillGradeToastData data)
{
    if (_uiService.IsVisible<SkillGradeToastPresenter>())
        _uiService.CloseUi<SkillGradeToastPresenter>(false);
    OpenAsync(std::move(data));
}

Engine::Task<> SkillGradeToastController::OpenAsync(SkillGradeToastData data)
{
    // Watches the controller from outside it, because members must not be touched after the wait
    // if it has been destroyed.
    const auto alive = _lifetime.Watch();
    // Set before the first suspension, so an acquisition during the load is queued instead of
    // opening a second time.
    _opening = true;
    try
    {
        co_await _uiService.OpenUiAsync<SkillGradeToastPresenter>(std::move(data));
    }
    catch (...)
    {
        // Without this reset a failed opening would leave every later acquisition queued with
        // nothing to show it.
        if (!alive.expired())
            _opening = false;
        throw;
    }
    if (alive.expired())
        co_return;
    _opening = false;
    if (_disposed || !_next)
        co_return;
    // The slot is emptied before Show, which starts another OpenAsync; a banner left in it would
    // be shown again when that one completes.
    auto next = std::move(*_next);
    _next.reset();
    Show(std::move(next));
}

} // namespace Quellmark::Ui
