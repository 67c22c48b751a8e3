#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Quellmark::Ui {

// Opens an Ark module's detail and finds the picture of a module, for the ban cells and for the reward
// icons and cells, which reach it through the module popup's contract.
class ArkModuleDetailIconBinder final
{
public:
    ArkModuleDetailIconBinder() = delete;

    // Nothing for an id below 1, without the UI service or the table, or for a module without a row.
    static void Show(std::int32_t arkModuleId);
    // None for an id below 1, a module without a row or one without a picture.
    static std::optional<std::string> TryGetIconAddress(std::int32_t arkModuleId);
};

} // namespace Quellmark::Ui
