#pragma once

#include <cstdint>

namespace Tavrik::UiService {
class IUiService;
}

namespace Quellmark {

class CurrencyIconView;

// Opens the relic detail popup of a relic reward from wherever its icon is shown.
class RelicDetailIconBinder final
{
public:
    RelicDetailIconBinder() = delete;

    // A tap on the icon's relic opens its detail. Each call subscribes again, so an icon is bound once;
    // its destruction lets go.
    static void Bind(CurrencyIconView* icon);
    // Nothing for an id below 1 or without a UI service.
    static void Open(Tavrik::UiService::IUiService* uiService, std::int32_t relicId);
    // The same with the bound UI service.
    static void Show(std::int32_t relicId);
};

} // namespace Quellmark
