#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Quellmark {

class CurrencyIconView;

// Opens the detail of an Ark module from wherever it is shown as a reward, through the Ark's popup, and
// finds the module's picture; nothing happens, and no module has a picture, in a game built without it.
class ArkModuleDetailBinder final
{
public:
    ArkModuleDetailBinder() = delete;

    // A tap on the icon's module opens its detail. Each call subscribes again, so an icon is bound once;
    // its destruction lets go.
    static void Bind(CurrencyIconView* icon);
    // Nothing for an id below 1.
    static void Show(std::int32_t arkModuleId);
    static std::optional<std::string> IconAddress(std::int32_t arkModuleId);
};

} // namespace Quellmark
