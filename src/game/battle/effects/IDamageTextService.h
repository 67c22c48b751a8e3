/*
 * Interface through which battle code shows a hit's number at a point in a chosen style, with an
 * update that hands over the elapsed time.
 */
#pragma once

#include "engine/core/Vector2.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>

namespace Quellmark {

// The floating numbers and labels of hits.
class IDamageTextService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IDamageTextService> Declared{"Quellmark.Battle",
                                                                                    "IDamageTextService"};

    // Lets an implementation be destroyed through this interface.
    virtual ~IDamageTextService() = default;

    virtual void ShowDamageText(std::int32_t damage, Engine::Vector2 position, FloatingTextStyle style) = 0;
    virtual void Update(float deltaTime) = 0;
};

} // namespace Quellmark
