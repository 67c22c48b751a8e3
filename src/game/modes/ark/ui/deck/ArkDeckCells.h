#pragma once

#include "engine/core/Callback.h"
#include "game/modes/ark/slots/IArkUnitSlotService.h"

#include "engine/scene/Handle.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace Quellmark {
class CellListView;
}
namespace Quellmark::Modes {
class IArkCardService;
}

namespace Quellmark::Ui {

class ArkUnitSlotView;

// How a deck position and a unit still to choose read on a deck cell, the same on every screen that
// shows the Ark deck: the bunker at its fixed position, an equipped unit, an empty or a locked
// position, each with the rank and stars of the cards placed on it.
class ArkDeckCells final
{
public:
    // `nextUnlock` is the position on sale with its price; without it a locked position offers none.
    static void BindPosition(ArkUnitSlotView& cell, std::int32_t slotIndex, Modes::IArkUnitSlotService& slots,
                             const Modes::IArkCardService* cards, const std::optional<Modes::ArkSlotUnlock>& nextUnlock,
                             Engine::Callback<void(std::int32_t)> onClick);
    static void BindUnit(ArkUnitSlotView& cell, std::int32_t unitId, const Modes::IArkCardService* cards,
                         Engine::Callback<void(std::int32_t)> onClick);

    // Shows `count` deck cells of the list, each filled in turn; a missing list shows none.
    static void Show(const Engine::Handle<CellListView>& list, std::size_t count,
                     const std::function<void(ArkUnitSlotView&, std::size_t)>& fill);
    static Engine::Handle<ArkUnitSlotView> CellOf(const Engine::Handle<CellListView>& list, std::size_t index);
};

} // namespace Quellmark::Ui
