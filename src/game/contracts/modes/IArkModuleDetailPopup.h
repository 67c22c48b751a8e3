#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Quellmark::Contracts {

// Opens the Ark module detail popup of one module, and finds a module's picture: for the screens below
// the Ark's floor that show a module, such as a reward's icon or a pass track's cell.
class IArkModuleDetailPopup
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkModuleDetailPopup> Declared{"Quellmark.Contracts",
                                                                                       "IArkModuleDetailPopup"};

    virtual ~IArkModuleDetailPopup() = default;

    // Nothing for an id below 1 or a module without a row.
    virtual void Show(std::int32_t arkModuleId) = 0;
    // None for an id below 1, a module without a row or one without a picture.
    virtual std::optional<std::string> IconAddress(std::int32_t arkModuleId) const = 0;
};

} // namespace Quellmark::Contracts
