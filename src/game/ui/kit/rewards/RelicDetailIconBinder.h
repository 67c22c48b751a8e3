#pragma once

#include <cstdint>

namespace Quellmark {

class CurrencyIconView;

// Opens the relic detail popup of a relic reward from wherever its icon is shown, through the relic
// feature's popup; nothing happens in a game built without it.
class RelicDetailIconBinder final
{
public:
    RelicDetailIconBinder() = delete;

    // A tap on the icon's relic opens its detail. Each call subscribes again, so an icon is bound once;
    // its destruction lets go.
    static void Bind(CurrencyIconView* icon);
    // Nothing for an id below 1.
    static void Show(std::int32_t relicId);
};

} // namespace Quellmark
