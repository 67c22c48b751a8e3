/*
 * Turns live battle objects into props for a fight that is only shown. One half disables the rule
 * components found on an object; the other drives a bunker's gun through its PlayerFacade, which
 * is looked up afresh on each call, so no state is kept between calls.
 */
#include "game/battle/preview/DecorativeBattleFigures.h"

#include "engine/scene/SceneObject.h"
#include "game/battle/bunker/PlayerFacade.h"
#include "game/battle/effects/ParticleEffectFacade.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"

namespace Quellmark {

namespace {

template <typename T>
void SwitchOff(const Engine::Handle<Engine::SceneObject>& object)
{
    // A missing component is skipped, so one object can be run through several types in a row, and
    // an already disabled one gets no second SetEnabled call.
    if (const auto component = object->GetComponent<T>(); component && component->IsEnabled())
        component->SetEnabled(false);
}

// An empty bunker gives an empty facade, so callers need a single test for both cases.
Engine::Handle<PlayerFacade> FacadeOf(const Engine::Handle<Engine::SceneObject>& bunker)
{
    return bunker ? bunker->GetComponent<PlayerFacade>() : Engine::Handle<PlayerFacade>();
}

} // namespace

void DecorativeBattleFigures::SwitchOffBattleRules(const Engine::Handle<Engine::SceneObject>& object) const
{
    if (!object)
        return;
    SwitchOff<EnemyFacade>(object);
    SwitchOff<ProjectileFacade>(object);
    SwitchOff<ParticleEffectFacade>(object);
}

bool DecorativeBattleFigures::PrepareBunker(const Engine::Handle<Engine::SceneObject>& bunker) const
{
    const auto facade = FacadeOf(bunker);
    // The result tells the caller whether there is a gun to drive; on false nothing was changed.
    if (facade)
        facade->SkipLandingIntro();
    return static_cast<bool>(facade);
}

void DecorativeBattleFigures::AimBunkerAt(const Engine::Handle<Engine::SceneObject>& bunker,
                                          Engine::Vector2 target) const
{
    if (const auto facade = FacadeOf(bunker))
        facade->AimMuzzleAt(target);
}

void DecorativeBattleFigures::PlayBunkerRecoil(const Engine::Handle<Engine::SceneObject>& bunker) const
{
    if (const auto facade = FacadeOf(bunker))
        facade->PlayMuzzleRecoil();
}

std::optional<Engine::Vector2>
DecorativeBattleFigures::BunkerMuzzlePosition(const Engine::Handle<Engine::SceneObject>& bunker) const
{
    // No value comes back without a facade, and also when the facade itself has no muzzle position
    // to give.
    const auto facade = FacadeOf(bunker);
    return facade ? facade->TryGetMuzzleWorldPosition() : std::nullopt;
}

} // namespace Quellmark
