#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <optional>

namespace Quellmark {

class UnitFacade;
struct DamagePayload;

// The tinted copies that mirror a unit's view.
class IShadowCloneService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IShadowCloneService> Declared{"Quellmark.Battle.Units",
                                                                                     "IShadowCloneService"};

    virtual ~IShadowCloneService() = default;

    virtual void Update(float deltaTime) = 0;
    // Once per view: a second registration of the same view is ignored.
    virtual void RegisterClone(const Engine::Handle<UnitFacade>& source) = 0;
    virtual void UnregisterClone(const Engine::Handle<UnitFacade>& source) = 0;
    // The source threw a fan of stars: its clones throw the same fan a moment later.
    virtual void NotifyAttack(const Engine::Handle<UnitFacade>& source, Engine::Vector2 centerDirection,
                              const DamagePayload& basePayload, std::optional<Engine::Color> damageTextColor,
                              float skillRange, float projectileScale, std::int32_t count, float spreadDeg,
                              float intervalSeconds) = 0;
};

} // namespace Quellmark
