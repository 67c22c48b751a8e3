#pragma once

namespace Engine {
class Loop;
}

namespace Quellmark::Core {

// The frame settings that start-up applies before anything else: 60 frames a second, fixed steps of
// 1/60 s. The window presents without waiting for the display's refresh (the program opens it so) and
// the screen does not sleep while the game runs (the window keeps the screen saver off).
class FrameRateInitializer final
{
public:
    static constexpr int TargetFps = 60;
    static constexpr float PhysicsTimestep = 1.0f / 60.0f;

    static void Initialize(Engine::Loop& loop);
};

} // namespace Quellmark::Core
