/*
 * Hands each engine step straight on to the service's callback of the same kind.
 */
#include "framework/services/TickServiceHost.h"

namespace Tavrik::Services {

void TickServiceHost::Update()
{
    OnUpdate();
}

void TickServiceHost::FixedUpdate()
{
    OnFixedUpdate();
}

void TickServiceHost::LateUpdate()
{
    OnLateUpdate();
}

} // namespace Tavrik::Services
