/*
 * Counts overlapping requests for a blocking spinner and drives a single popup from that count.
 * The service opens and closes the popup through the UI service, the presenter holds the message
 * until there is an open view to take it, and the view switches the panel and turns the spinner. A
 * ShowAsync has to be matched by one Hide. Suspending hides the panel but leaves the popup open
 * and the count as it is.
 */
#include "game/ui/kit/feedback/LoadingIndicatorService.h"

#include "engine/animation/Tween.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"

namespace Quellmark {

namespace {

const Tavrik::UiService::PresenterRegistrar<LoadingSpinnerPopupPresenter> registrar;

} // namespace

void LoadingSpinnerPopupView::DescribeReferences(Engine::ReferenceList<LoadingSpinnerPopupView>& list)
{
    list.Required("panel", &LoadingSpinnerPopupView::_panel);
    list.Optional("spinner", &LoadingSpinnerPopupView::_spinner);
    list.Optional("messageText", &LoadingSpinnerPopupView::_messageText);
}

void LoadingSpinnerPopupView::SetMessage(const std::optional<std::string>& message)
{
    if (!_messageText)
        return;
    const bool shown = message && !message->empty();
    _messageText->SetText(shown ? *message : "");
    _messageText->Owner().SetActive(shown);
}

void LoadingSpinnerPopupView::Show()
{
    if (_panel)
        _panel->SetActive(true);
    if (_spinner)
    {
        // Show also runs when a suspension is lifted or the spinner already turns, so the old
        // tween goes first; otherwise two would drive the same rotation. Starting at 90 degrees,
        // the new one runs to -270, a full turn, so the loop has no visible seam.
        Engine::Tweens::Kill(this);
        // Clockwise, a turn a second, on real time so that a paused game still shows its wait.
        Engine::Tweens::Rotation(_spinner, _spinner->Transform().LocalRotation() - 360, 1)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(Engine::Tween::Infinite)
            .SetUnscaled()
            .SetOwner(this);
    }
}

void LoadingSpinnerPopupView::Hide()
{
    Engine::Tweens::Kill(this);
    if (_panel)
        _panel->SetActive(false);
}

void LoadingSpinnerPopupPresenter::SetMessage(std::optional<std::string> message)
{
    // Kept even while closed so that OnOpened can show it. OnClosed clears it, so a message lasts
    // for one opening.
    _pendingMessage = std::move(message);
    if (IsOpen())
        View().SetMessage(_pendingMessage);
}

void LoadingSpinnerPopupPresenter::SetVisualSuspended(bool suspended)
{
    // A call made before the popup is open has no effect here, which is why the service sends its
    // flag again once opening is done.
    if (!IsOpen())
        return;
    suspended ? View().Hide() : View().Show();
}

void LoadingSpinnerPopupPresenter::OnOpened()
{
    View().SetMessage(_pendingMessage);
    View().Show();
}

void LoadingSpinnerPopupPresenter::OnClosed()
{
    View().Hide();
    _pendingMessage.reset();
}

namespace {

Tavrik::UiService::IUiService& RequiredUiService(Tavrik::UiService::IUiService* uiService)
{
    if (!uiService)
        throw Engine::ArgumentError("uiService");
    return *uiService;
}

} // namespace

LoadingIndicatorService::LoadingIndicatorService(Tavrik::UiService::IUiService* uiService)
    : _uiService(RequiredUiService(uiService))
{}

Engine::Task<> LoadingIndicatorService::ShowAsync(Engine::CancellationToken cancellation)
{
    // This function is not a coroutine, so the count rises at the call itself and IsBlocking is
    // true before the popup is up. A request that finds the count above zero does not wait for the
    // popup, and its token goes unused.
    if (_count++ > 0)
        return OpenAsync({}, true);
    return OpenAsync(std::move(cancellation), false);
}

Engine::Task<> LoadingIndicatorService::OpenAsync(Engine::CancellationToken cancellation, bool alreadyOpen)
{
    if (alreadyOpen)
        co_return;
    co_await _uiService.OpenUiAsync<LoadingSpinnerPopupPresenter>(std::move(cancellation));
    // Every request may have been released while the popup was opening; it must not stay up then.
    if (_count == 0)
    {
        _uiService.CloseUi<LoadingSpinnerPopupPresenter>();
        co_return;
    }
    // OnOpened has shown the panel by now; this applies a suspension asked for in the meantime.
    PushSuspended();
}

void LoadingIndicatorService::Hide()
{
    // A surplus Hide is ignored, which keeps the count from going below zero. With two requests,
    // the first Hide takes it from 2 to 1 and returns, and the second closes the popup.
    if (_count == 0)
        return;
    if (--_count > 0)
        return;
    // A suspension ends with the last request, so it does not carry over to the next opening.
    _suspended = false;
    _uiService.CloseUi<LoadingSpinnerPopupPresenter>();
}

void LoadingIndicatorService::SuspendVisual()
{
    _suspended = true;
    PushSuspended();
}

void LoadingIndicatorService::ResumeVisual()
{
    _suspended = false;
    PushSuspended();
}

void LoadingIndicatorService::PushSuspended()
{
    // With no request there is nothing to hide, but the flag stays set and takes effect when the
    // next popup has opened.
    if (_count == 0)
        return;
    if (auto presenter = _uiService.GetUi<LoadingSpinnerPopupPresenter>())
        presenter->SetVisualSuspended(_suspended);
}

} // namespace Quellmark
