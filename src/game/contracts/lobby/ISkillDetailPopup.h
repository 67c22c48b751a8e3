#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Contracts {

// Opens the skill collection's page of one skill, its icon and grade frame loaded first: for the screens
// below the skills' floor that show a skill, such as a reward's icon.
class ISkillDetailPopup
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkillDetailPopup> Declared{"Quellmark.Contracts",
                                                                                   "ISkillDetailPopup"};

    virtual ~ISkillDetailPopup() = default;

    // An id of 0 or below opens nothing.
    virtual void Show(std::int32_t skillConfigId) = 0;
};

} // namespace Quellmark::Contracts
