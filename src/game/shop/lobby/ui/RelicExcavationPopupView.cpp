/*
 * Plays the dig as a race between a completion source and an optional time limit. The animator's
 * end event and the skip button both settle that source, and PlayExcavationAsync waits on its
 * task. The listeners stay attached after a play and are removed in OnDestroy.
 */
#include "game/shop/lobby/ui/RelicExcavationPopupView.h"

#include "engine/animation/Animator.h"
#include "engine/async/Combinators.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Shop {

namespace {

// Wraps the completion in a wait that the token can end, as the completion itself knows nothing of
// cancellation.
Engine::Task<> WaitForAsync(Engine::Task<> completion, Engine::CancellationToken token)
{
    co_await Engine::WaitUntil([completion] { return completion.IsCompleted(); }, token);
}

Engine::Task<> TimeLimitAsync(double seconds, Engine::CancellationToken token)
{
    co_await Engine::RealDelay(seconds, token);
}

} // namespace

void RelicExcavationPopupView::DescribeReferences(Engine::ReferenceList<RelicExcavationPopupView>& list)
{
    list.Optional("skipButton", &RelicExcavationPopupView::_skipButton);
    list.Optional("animator", &RelicExcavationPopupView::_animator);
    list.Value("startTrigger", &RelicExcavationPopupView::_startTrigger);
    list.Value("maxDurationMs", &RelicExcavationPopupView::_maxDurationMilliseconds);
}

Engine::Task<> RelicExcavationPopupView::PlayExcavationAsync(Engine::CancellationToken token)
{
    // A new source for each play, so one already settled by an earlier play does not end this one
    // at once.
    _completion.emplace();
    const auto completion = _completion->Task();
    ButtonBinding::Bind(_skipButton, {this, &RelicExcavationPopupView::OnSkipClicked});
    // The flag keeps a replay from adding the handler a second time. Listening starts before the
    // trigger is set, so the end event finds its handler.
    if (_animator && !_listening)
    {
        _animator->Events().Add({this, &RelicExcavationPopupView::OnAnimatorEvent});
        _listening = true;
    }
    if (_animator && !_startTrigger.empty())
        _animator->SetTrigger(_startTrigger);
    // Cancelling the linked source stops the losing wait without touching the caller's token.
    auto linked = Engine::CancellationSource::Linked({token});
    if (_maxDurationMilliseconds > 0)
    {
        auto done = WaitForAsync(completion, linked.Token());
        // Milliseconds to seconds: the default 2500 becomes 2.5.
        auto limit = TimeLimitAsync(static_cast<float>(_maxDurationMilliseconds) / 1000.0f, linked.Token());
        co_await Engine::WhenAny(done, limit);
        // The wait that lost ends with the linked source.
        linked.Cancel();
    }
    else
        co_await WaitForAsync(completion, linked.Token());
    // The race can also end because the caller cancelled; throwing keeps that from looking like a
    // finished dig.
    if (token.IsCancellationRequested())
        throw Engine::CancelledError();
}

void RelicExcavationPopupView::OnAnimatorEvent(std::string_view name)
{
    if (name == CompleteEvent)
        OnExcavationAnimationComplete();
}

void RelicExcavationPopupView::OnExcavationAnimationComplete()
{
    if (_completion)
        _completion->TrySetResult();
}

void RelicExcavationPopupView::OnSkipClicked()
{
    // A skip after the end event changes nothing, because the source keeps its first result.
    if (_completion)
        _completion->TrySetResult();
}

void RelicExcavationPopupView::OnDestroy()
{
    if (_animator && _listening)
        _animator->Events().Remove({this, &RelicExcavationPopupView::OnAnimatorEvent});
    ButtonBinding::Unbind(_skipButton, {this, &RelicExcavationPopupView::OnSkipClicked});
}

} // namespace Quellmark::Shop
