#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Contracts {

// Opens the detail of a random box, with what it can hold, for the screens below the shop's floor that
// show a box as a reward.
class IRandomBoxDetailPopup
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IRandomBoxDetailPopup> Declared{"Quellmark.Contracts",
                                                                                       "IRandomBoxDetailPopup"};

    virtual ~IRandomBoxDetailPopup() = default;

    // The amount shown beside the box (-1 for none), and whether the detail offers to open it.
    virtual void Show(std::int32_t boxId, std::int32_t displayAmount, bool allowOpen) = 0;
};

} // namespace Quellmark::Contracts
