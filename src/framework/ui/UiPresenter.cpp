#include "framework/ui/UiPresenter.h"

#include "engine/assets/FreedPages.h"
#include "engine/async/Combinators.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterFeatureBase.h"
#include "framework/ui/PresenterTypes.h"

namespace Tavrik::UiService {

// What was bound for the presenter's life is undone as it goes. What was bound while open and not yet
// closed is left: every such callback is owned by the presenter, so the button, the broker, the field
// and the tick skip it and drop it from here on, and a field's model may already be gone.
UiPresenter<void>::~UiPresenter()
{
    _lifeBindings.End();
}

// Newest first, as a nest of scopes would; an unbinding may not bind again.
void UiPresenter<void>::EndOpenBindings()
{
    _bindingWhileOpen = false;
    _openBindings.End();
}

bool UiPresenter<void>::IsOpen() const
{
    return IsAlive() && Owner().IsActiveSelf();
}

Engine::Task<> UiPresenter<void>::OpenTransitionTask() const
{
    return _openTransitionCompletion ? _openTransitionCompletion->Task() : CompletedTask();
}

Engine::Task<> UiPresenter<void>::CloseTransitionTask() const
{
    return _closeTransitionCompletion ? _closeTransitionCompletion->Task() : CompletedTask();
}

void UiPresenter<void>::Close(bool destroy)
{
    if (!_uiService)
        throw Engine::InvalidOperationError("'" + Name() + "' closes itself before a UI service registered it");
    _uiService->CloseUi(PresenterTypes::Of(*this), _instanceAddress, destroy);
}

void UiPresenter<void>::Init(IUiService& uiService, std::string instanceAddress)
{
    _uiService = &uiService;
    _instanceAddress = std::move(instanceAddress);
    InitializeFeatures();
    OnInitialized();
}

void UiPresenter<void>::InternalOpen()
{
    (void)InternalOpenProcessAsync();
}

void UiPresenter<void>::InternalClose(bool destroy)
{
    (void)InternalCloseProcessAsync(destroy);
}

// A process that fails still completes its own transition task, so that whoever awaits it goes on; the
// failure is logged here, as nobody awaits the process itself.
Engine::Task<> UiPresenter<void>::InternalOpenProcessAsync()
{
    ++_openings;
    Engine::CompletionSource<> completion;
    _openTransitionCompletion = completion;
    _bindingWhileOpen = true;
    try
    {
        NotifyFeaturesOpening();
        Owner().SetActive(true);
        OnOpened();
        NotifyFeaturesOpened();
        co_await WaitForOpenTransitionsAsync();
        // What the building and the open freed goes back to the system, not kept in the heap for later.
        Engine::ReturnFreedPagesAfterThisFrame();
        if (ObjectExists())
            OnOpenTransitionCompleted();
    }
    catch (...)
    {
        Engine::Log::Error("The open of {} failed: {}", IdText(), Engine::DescribeCurrentFailure());
    }
    completion.TrySetResult();
}

Engine::Task<> UiPresenter<void>::InternalCloseProcessAsync(bool destroy)
{
    const auto openings = _openings;
    Engine::CompletionSource<> completion;
    _closeTransitionCompletion = completion;
    try
    {
        NotifyFeaturesClosing();
        // Before OnClosed, which may open the presenter again (the next notice in the same popup):
        // what that open binds belongs to it.
        EndOpenBindings();
        OnClosed();
        NotifyFeaturesClosed();
        if (ObjectExists())
        {
            co_await WaitForCloseTransitionsAsync();
            // What the close freed, and what an unload frees as this frame ends, goes back to the system.
            Engine::ReturnFreedPagesAfterThisFrame();
            // Opened again while this close waited: the presenter is visible and stays up.
            if (ObjectExists() && openings == _openings)
            {
                Owner().SetActive(false);
                OnCloseTransitionCompleted();
                completion.TrySetResult();
                if (destroy)
                    _uiService->UnloadUi(PresenterTypes::Of(*this), _instanceAddress);
            }
        }
    }
    catch (...)
    {
        Engine::Log::Error("The close of {} failed: {}", IdText(), Engine::DescribeCurrentFailure());
    }
    completion.TrySetResult();
}

void UiPresenter<void>::InitializeFeatures()
{
    _features.emplace();
    for (auto& feature : Owner().GetComponents<PresenterFeatureBase>())
        _features->push_back(feature);
    // A feature's hook may touch the list; walk it by index.
    for (std::size_t i = 0; i < _features->size(); ++i)
        (*_features)[i]->OnPresenterInitialized(*this);
}

void UiPresenter<void>::NotifyFeatures(void (PresenterFeatureBase::*step)())
{
    // A feature's hook may close or unload the presenter; walk the list by index.
    for (std::size_t i = 0; _features && i < _features->size(); ++i)
        if (auto* feature = (*_features)[i].TryGet())
            (feature->*step)();
}

void UiPresenter<void>::NotifyFeaturesOpening()
{
    NotifyFeatures(&PresenterFeatureBase::OnPresenterOpening);
}

void UiPresenter<void>::NotifyFeaturesOpened()
{
    NotifyFeatures(&PresenterFeatureBase::OnPresenterOpened);
}

void UiPresenter<void>::NotifyFeaturesClosing()
{
    NotifyFeatures(&PresenterFeatureBase::OnPresenterClosing);
}

void UiPresenter<void>::NotifyFeaturesClosed()
{
    NotifyFeatures(&PresenterFeatureBase::OnPresenterClosed);
}

Engine::Task<> UiPresenter<void>::WaitForOpenTransitionsAsync() const
{
    return WaitForTransitionsAsync(true);
}

Engine::Task<> UiPresenter<void>::WaitForCloseTransitionsAsync() const
{
    return WaitForTransitionsAsync(false);
}

Engine::Task<> UiPresenter<void>::WaitForTransitionsAsync(bool opening) const
{
    if (!_features || _features->empty())
        return CompletedTask();
    std::optional<std::vector<Engine::Task<>>> pending;
    for (const auto& handle : *_features)
    {
        auto* transition = dynamic_cast<ITransitionFeature*>(handle.TryGet());
        if (!transition)
            continue;
        auto task = opening ? transition->OpenTransitionTask() : transition->CloseTransitionTask();
        if (task.IsSucceeded())
            continue;
        if (!pending)
            pending.emplace();
        pending->push_back(std::move(task));
    }
    if (!pending)
        return CompletedTask();
    return Engine::WhenAll(*pending);
}

bool UiPresenter<void>::ObjectExists() const
{
    return IsAlive() && !Owner().IsDoomed();
}

std::string UiPresenter<void>::IdText() const
{
    return UiInstanceId(PresenterTypes::Of(*this), _instanceAddress).ToString();
}

} // namespace Tavrik::UiService
