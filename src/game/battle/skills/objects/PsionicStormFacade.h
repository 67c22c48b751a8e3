#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/Pooling/PoolEntityHooks.h"
#include "game/data/spawn/SkillSpawnRecords.h"

namespace Engine {
class CloneMap;
class SpriteRenderer;
} // namespace Engine

namespace Quellmark {

// The pooled view of one storm, placed at its centre and sized by its scale.
class PsionicStormFacade final : public Engine::Component,
                                 public Tavrik::Services::Pooling::IPoolEntitySpawn<PsionicStormSpawnData>,
                                 public Tavrik::Services::Pooling::IPoolEntityDespawn
{
public:
    void OnSpawn(const PsionicStormSpawnData& data) override;
    void OnDespawn() override;
    // 0 or less counts as 1.
    void SetScale(float scale);

protected:
    void Awake() override;
    // A copy drives its own parts, not the template's.
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Handle<Engine::SpriteRenderer> _spriteRenderer;
    bool _found = false;
};

} // namespace Quellmark
