/*
 * Shows one storm while its pooled object is in use: a spawn places it, sizes it and turns the
 * optional sprite on, and a despawn turns the sprite off.
 */
#include "game/battle/skills/objects/PsionicStormFacade.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"

#include <utility>

namespace Quellmark {

void PsionicStormFacade::Awake()
{
    if (!std::exchange(_found, true))
        _spriteRenderer = Owner().GetComponentInChildren<Engine::SpriteRenderer>(true);
}

void PsionicStormFacade::RemapReferences(const Engine::CloneMap& map)
{
    _spriteRenderer = map.Remap(_spriteRenderer);
}

void PsionicStormFacade::OnSpawn(const PsionicStormSpawnData& data)
{
    // Looks the sprite up if Awake has not yet run; the _found flag makes a repeat harmless.
    Awake();
    Owner().Transform().SetPosition({data.Origin.X, data.Origin.Y, 0});
    SetScale(data.Scale);
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(true);
}

void PsionicStormFacade::OnDespawn()
{
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(false);
}

void PsionicStormFacade::SetScale(float scale)
{
    const auto s = scale > 0 ? scale : 1.0f;
    Owner().Transform().SetLocalScale({s, s});
}

} // namespace Quellmark
