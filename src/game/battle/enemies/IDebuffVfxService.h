#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <array>
#include <cstdint>

namespace Engine {
class Template;
}

namespace Quellmark {

class EnemyFacade;

// The effects of an enemy's active debuffs, at the placements its template gives.
class IDebuffVfxService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IDebuffVfxService> Declared{"Quellmark.Battle",
                                                                                   "IDebuffVfxService"};

    // Slow, stun, burn, freeze, frostbite, blind, electrocute and scorch.
    static constexpr std::size_t TypeCount = 8;
    using Templates = std::array<Engine::AssetHandle<Engine::Template>, TypeCount>;

    virtual ~IDebuffVfxService() = default;

    // The effect templates in that order; a kind without one never shows.
    virtual void Initialize(Templates templates) = 0;
    virtual void SyncEffects(const Engine::Handle<EnemyFacade>& enemy) = 0;
    virtual void ClearEffects(std::int32_t instanceId) = 0;
    virtual void DespawnAll() = 0;
};

} // namespace Quellmark
