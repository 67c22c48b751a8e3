/*
 * Switches a dot on and off and runs an endless scale tween on it while it is lit. SetLit drives
 * both, and _breath remembers the tween so that a second lighting does not start another.
 */
#include "game/ui/kit/feedback/UnreadDotView.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark {

namespace {
const Engine::TemplateClassRegistrar<UnreadDotView> registrar{"UnreadDotView"};
} // namespace

void UnreadDotView::DescribeReferences(Engine::ReferenceList<UnreadDotView>& list)
{
    list.Required("dot", &UnreadDotView::_dot);
}

void UnreadDotView::SetLit(bool lit)
{
    if (lit)
    {
        SetPartActive(_dot, true);
        StartBreath();
        return;
    }
    StopBreath();
    SetPartActive(_dot, false);
}

bool UnreadDotView::IsLit() const
{
    return _dot->IsActiveSelf();
}

bool UnreadDotView::IsBreathing() const
{
    return _breath.IsValid() && _breath.IsActive();
}

void UnreadDotView::StartBreath()
{
    if (IsBreathing())
        return;
    // The tween swings between the scale it starts from and its end, so the start must be exact:
    // 0.7 to 0.8 in 0.9 seconds and back, 1.8 for a whole breath.
    _dot->Transform().SetLocalScale(Engine::Vector2(BaseScale, BaseScale));
    _breath = Engine::Tweens::Scale(_dot, Engine::Vector2(BreathScale, BreathScale), BreathDuration)
                  .SetEase(Engine::Ease::InOutSine)
                  .SetLoops(Engine::Tween::Infinite, Engine::LoopMode::Yoyo)
                  .SetUnscaled()
                  .SetOwner(this);
}

void UnreadDotView::StopBreath()
{
    if (_breath.IsValid())
        _breath.Kill();
    _breath = {};
    // Checked because OnDestroy comes through here too, when the dot may already be gone.
    if (_dot)
        _dot->Transform().SetLocalScale(Engine::Vector2(BaseScale, BaseScale));
}

void UnreadDotView::OnDestroy()
{
    StopBreath();
}

} // namespace Quellmark
