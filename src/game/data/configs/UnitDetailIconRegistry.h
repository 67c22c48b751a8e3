#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Quellmark {

// The fixed detail icons of the units by config id; a unit without one uses its config's icon.
class UnitDetailIconRegistry final
{
public:
    UnitDetailIconRegistry() = delete;

    static std::optional<std::string_view> TryGetAddress(std::int32_t unitConfigId);
};

} // namespace Quellmark
