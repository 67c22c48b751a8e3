#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Contracts {

// Opens the body or weapon skin detail popup of one skin: for the kit's reward icons, which cannot
// name the popups themselves. At most one of the two is open; an open one takes the new skin.
class ISkinDetailPopup
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkinDetailPopup> Declared{"Quellmark.Contracts",
                                                                                  "ISkinDetailPopup"};

    virtual ~ISkinDetailPopup() = default;

    // Nothing for an id below 1; a skin that the catalogue does not know shows a toast. An override
    // rank of 0 shows the rank the player owns.
    virtual void Show(std::int32_t skinId, std::int32_t overrideRank) = 0;
};

} // namespace Quellmark::Contracts
