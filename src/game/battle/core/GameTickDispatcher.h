#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"

#include <array>
#include <cstddef>

namespace Quellmark {

class CameraController;

// The one per-frame subscription of the battle: it advances the battle services, always in the same
// fixed order and with the same elapsed time, and the battle camera last. It runs in the lobby as well
// as in battle; each service decides by itself whether it has work.
class GameTickDispatcher final
{
public:
    static constexpr std::size_t HandlerCount = 29;

    // Resolves the tick service and the battle services once; it never looks them up again.
    explicit GameTickDispatcher(CameraController& cameraController);
    GameTickDispatcher(const GameTickDispatcher&) = delete;
    GameTickDispatcher& operator=(const GameTickDispatcher&) = delete;

    void Subscribe();
    void Unsubscribe();
    void OnTick(float deltaTime);

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    using Handler = Engine::Callback<void(float)>;

    Engine::Callback<void(float)> TickAction();

    Tavrik::Services::ITickService& _tickService;
    std::array<Handler, HandlerCount> _tickHandlers;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
