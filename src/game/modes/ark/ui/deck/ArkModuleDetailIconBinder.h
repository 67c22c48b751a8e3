#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Quellmark {
class CurrencyIconView;
}

namespace Quellmark::Ui {

// Opens an Ark module's detail from wherever its icon is shown, and finds the picture of a module for
// the screens that show one.
class ArkModuleDetailIconBinder final
{
public:
    ArkModuleDetailIconBinder() = delete;

    // A tap on the icon's module opens its detail; the icon's destruction lets go.
    static void Bind(CurrencyIconView* iconView);
    // Nothing for an id below 1, without the UI service or the table, or for a module without a row.
    static void Show(std::int32_t arkModuleId);
    // None for an id below 1, a module without a row or one without a picture.
    static std::optional<std::string> TryGetIconAddress(std::int32_t arkModuleId);
};

} // namespace Quellmark::Ui
