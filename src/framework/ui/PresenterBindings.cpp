/*
 * Pairs each subscription with an undo step that End() runs later. Each step must hold a callback
 * equal to the one that was added, or the removal would not find it.
 */
#include "framework/ui/PresenterBindings.h"

#include "engine/ui/Button.h"

namespace Tavrik::UiService {

void PresenterBindings::Bind(const Engine::Handle<Engine::Ui::Button>& button, Engine::Callback<void()> onClick)
{
    auto* target = button.TryGet();
    if (!target)
        return;
    target->AddListener(onClick);
    // The handle is looked up again at the end, since the button may be destroyed before then.
    Add([button, onClick = std::move(onClick)] {
        if (auto* held = button.TryGet())
            held->RemoveListener(onClick);
    });
}

void PresenterBindings::OnUpdate(const std::shared_ptr<Services::ITickService>& tick,
                                 Services::ITickService::Action action, float interval, bool realTime)
{
    if (!tick)
        return;
    tick->SubscribeOnUpdate(action, interval, false, realTime);
    // A weak pointer keeps this binding from prolonging the tick service's life.
    Add([weak = std::weak_ptr(tick), action = std::move(action)] {
        if (auto held = weak.lock())
            held->UnsubscribeOnUpdate(action);
    });
}

} // namespace Tavrik::UiService
