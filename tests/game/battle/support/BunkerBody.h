#pragma once

#include "engine/physics/CircleCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/bunker/PlayerFacade.h"

namespace Testing {

// The bunker's body at the origin, as enemy projectiles look for it: a circle in the player category
// that carries the bunker's view.
inline Engine::Handle<Engine::SceneObject> MakeBunkerBody(float radius)
{
    using namespace Quellmark;
    auto bunker = Engine::SceneObject::Create("Bunker");
    auto body = bunker->AddComponent<Engine::CircleCollider>();
    body->SetRadius(radius);
    body->SetCategoryBits(CollisionConfig::PlayerContactFilter.Categories);
    body->SetMaskBits(CollisionConfig::PlayerContactFilter.Contacts);
    body->SetUserData(Engine::Handle<Engine::Object>(bunker->AddComponent<PlayerFacade>()));
    return bunker;
}

} // namespace Testing
