#pragma once

#include "engine/animation/Tween.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Quellmark {

// The dot of a line not yet read, a mail or a notice: lit, it breathes between its resting size and a
// little more on real time, so that it goes on while the game is paused; put out, it rests again.
//
//     <Rect anchor-min="1 0.5" position="-70 0" width="56" height="56"><Include id="unreadDot"
//     template="kit/UnreadDot"/></Rect>
class UnreadDotView final : public Engine::TemplateBound<UnreadDotView>
{
public:
    static constexpr float BaseScale = 0.7f;
    static constexpr float BreathScale = 0.8f;
    static constexpr float BreathDuration = 0.9f;

    static void DescribeReferences(Engine::ReferenceList<UnreadDotView>& list);

    // Lighting a lit dot leaves its breath where it is.
    void SetLit(bool lit);
    bool IsLit() const;
    bool IsBreathing() const;
    const Engine::Handle<Engine::SceneObject>& Dot() const { return _dot; }

protected:
    void OnDestroy() override;

private:
    void StartBreath();
    void StopBreath();

    Engine::Handle<Engine::SceneObject> _dot;
    Engine::Tween _breath;
};

} // namespace Quellmark
