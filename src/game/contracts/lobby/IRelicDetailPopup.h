#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Contracts {

// Opens the relic detail popup of one relic, with its gold upgrade: for the screens below the relics'
// floor that show a relic, such as a reward's icon.
class IRelicDetailPopup
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IRelicDetailPopup> Declared{"Quellmark.Contracts",
                                                                                   "IRelicDetailPopup"};

    virtual ~IRelicDetailPopup() = default;

    // Nothing for an id below 1.
    virtual void Show(std::int32_t relicId) = 0;
};

} // namespace Quellmark::Contracts
