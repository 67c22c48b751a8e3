#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark {

class EnemyFacade;

// The effects of an enemy's active debuffs, at the placements its template gives.
class IDebuffVfxService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IDebuffVfxService> Declared{"Quellmark.Battle",
                                                                                   "IDebuffVfxService"};

    virtual ~IDebuffVfxService() = default;

    virtual void SyncEffects(const Engine::Handle<EnemyFacade>& enemy) = 0;
    virtual void ClearEffects(std::int32_t instanceId) = 0;
    virtual void DespawnAll() = 0;
};

} // namespace Quellmark
