#pragma once

#include <cstdint>

namespace Quellmark {

class CurrencyIconView;

// Opens the detail of a skin from wherever it is shown as a reward, through the skin feature's popups;
// nothing happens in a game built without them.
class SkinDetailBinder final
{
public:
    SkinDetailBinder() = delete;

    // A tap on the icon's skin opens its detail. Each call subscribes again, so an icon is bound once;
    // its destruction lets go.
    static void Bind(CurrencyIconView* icon);

    static void Show(std::int32_t skinId);
    static void Show(std::int32_t skinId, std::int32_t overrideRank);
};

} // namespace Quellmark
