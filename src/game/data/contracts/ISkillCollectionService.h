#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark {

// The player's skill collection, as far as the new-user set-up reaches it.
class ISkillCollectionService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkillCollectionService> Declared{"Quellmark.Skills",
                                                                                         "ISkillCollectionService"};

    virtual ~ISkillCollectionService() = default;

    // Unlocks a skill not yet collected at level 1 and publishes its unlock; anything else does nothing.
    virtual void UnlockSkill(std::int32_t skillId) = 0;
};

} // namespace Quellmark
