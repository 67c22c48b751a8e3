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

    // An id of 0 or below opens nothing. The page stands at least at `aboveSortingOrder`, the order of
    // the screen it is asked from, so that it shows over a reward popup; 0 leaves it at its own.
    virtual void Show(std::int32_t skillConfigId, std::int32_t aboveSortingOrder) = 0;
};

} // namespace Quellmark::Contracts
