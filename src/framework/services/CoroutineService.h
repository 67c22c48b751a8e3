#pragma once

#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"
#include "framework/services/ICoroutineService.h"

namespace Engine {
class Loop;
}

namespace Tavrik::Services {

class CoroutineServiceHost;

// Runs routines and delayed calls on its own host object, "CoroutineServiceHost", which survives scene
// loads and is destroyed by Dispose.
class CoroutineService final : public ICoroutineService
{
public:
    static constexpr TypeDeclaration<CoroutineService> Declared{"Tavrik.Services", "CoroutineService"};

    // Reads the scaled game clock of `loop` for the handles' start times.
    explicit CoroutineService(Engine::Loop& loop);
    CoroutineService(const CoroutineService&) = delete;
    CoroutineService& operator=(const CoroutineService&) = delete;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    Engine::Routine StartCoroutine(Engine::Task<> routine) override;
    Engine::Routine StartNested(Engine::Task<> routine, Engine::Task<> nested) override;
    void StopCoroutine(const Engine::Routine& routine) override;
    void StopAllCoroutines() override;
    void Dispose() override;

    float CoroutineClock() const override;
    Engine::OwnerRef CoroutineOwner() const override { return Engine::OwnerRef(_lifetime); }

private:
    Engine::Loop& _loop;
    Engine::Handle<CoroutineServiceHost> _serviceObject;
    Engine::LifetimeToken _lifetime;
};

} // namespace Tavrik::Services
