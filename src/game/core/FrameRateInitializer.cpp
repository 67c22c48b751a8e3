/*
 * Sets the loop's target frame rate, and the build stops if the loop's fixed step and
 * PhysicsTimestep ever differ.
 */
#include "game/core/FrameRateInitializer.h"

#include "engine/async/Loop.h"

namespace Quellmark::Core {

static_assert(static_cast<float>(Engine::Loop::FixedStep) == FrameRateInitializer::PhysicsTimestep,
              "the loop's fixed step is the game's physics step");

void FrameRateInitializer::Initialize(Engine::Loop& loop)
{
    loop.SetTargetFrameRate(TargetFps);
}

} // namespace Quellmark::Core
