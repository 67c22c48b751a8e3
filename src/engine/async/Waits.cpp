/*
 * Turns a suspended coroutine into a node that the loop fires or a cancellation token cancels.
 * Each await_suspend builds the node through Begin and hands it to the current loop, and
 * await_resume then turns the outcome into a return or a throw.
 */
#include "engine/async/Waits.h"

#include "engine/async/Loop.h"
#include "engine/core/Error.h"

namespace Engine {
namespace Detail {

void WaitNode::Fire()
{
    if (Done)
        return;
    // Set before Resume, so a Fire or Cancel arriving while the frame runs returns early.
    Done = true;
    Frame.Resume();
}

void WaitNode::Cancel()
{
    if (Done)
        return;
    Done = true;
    Cancelled = true;
    Frame.Resume();
}

std::shared_ptr<WaitNode> LoopWait::Begin(Resumer resumer)
{
    _node = std::make_shared<WaitNode>();
    _node->Frame = std::move(resumer);
    std::weak_ptr<WaitNode> weak = _node;
    _registration = _token.RegisterInternal([weak] {
        if (auto node = weak.lock())
            node->Cancel();
    });
    return _node;
}

void LoopWait::await_resume()
{
    _registration.Reset();
    if (_node && _node->Failure)
        std::rethrow_exception(_node->Failure);
    // Without a node the wait never suspended, so the token itself is asked; with one, a
    // cancellation that lost to Fire does not throw.
    if ((_node && _node->Cancelled) || (!_node && _token.IsCancellationRequested()))
        throw CancelledError();
}

} // namespace Detail

void NextFrame::await_suspend(Detail::Resumer resumer)
{
    Loop::Current().WaitNextFrame(Begin(std::move(resumer)));
}

void EndOfFrame::await_suspend(Detail::Resumer resumer)
{
    Loop::Current().WaitEndOfFrame(Begin(std::move(resumer)));
}

void WaitUntil::await_suspend(Detail::Resumer resumer)
{
    Loop::Current().WaitCondition(Begin(std::move(resumer)), std::move(_condition));
}

void Detail::TimedWait::await_suspend(Resumer resumer)
{
    Loop::Current().WaitDelay(Begin(std::move(resumer)), _seconds, _realTime);
}

} // namespace Engine
