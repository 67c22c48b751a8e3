#pragma once

#include "engine/animation/AnimationSystem.h"
#include "engine/scene/SceneTestSupport.h"

namespace Testing {

// A scene on virtual time, 60 frames a second, with the animation system in its phase.
class AnimationTest : public SceneTest
{
protected:
    Engine::AnimationSystem& Animation() { return _animation; }

private:
    Engine::AnimationSystem _animation{Loop()};
};

} // namespace Testing
