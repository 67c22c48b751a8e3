#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

namespace Tavrik::Services {

// The component that carries the tick service's three engine callbacks: each frame, at each fixed step,
// and after all per-frame updates of the frame. The service sets all three when it makes the host.
class TickServiceHost final : public Engine::Component
{
public:
    Engine::Callback<void()> OnUpdate;
    Engine::Callback<void()> OnFixedUpdate;
    Engine::Callback<void()> OnLateUpdate;

protected:
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
};

} // namespace Tavrik::Services
