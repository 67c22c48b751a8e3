// The gallery's cell lists: a grid of eight rewards, an empty grid, and a grid that waits for its next
// contents.

#include "gallery/GalleryEntries.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/lists/CellListView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

#include <array>

namespace Playtest {

namespace {

using Quellmark::StageRewardType;

constexpr std::array<StageRewardType, 8> Rewards{
    StageRewardType::Gold,
    StageRewardType::Gem,
    StageRewardType::RelicKey,
    StageRewardType::ArkCore,
    StageRewardType::ResonanceStone,
    StageRewardType::ReinforcementStone,
    StageRewardType::UnidentifiedSkill,
    StageRewardType::LuckyMinionTicket,
};

// Fills one cell from its index alone: the reward wraps round the array, and the amount grows by a
// hundred a cell. Index 0 shows 100 gold, index 7 shows 800 tickets, and an index of 8 would come
// back to gold with 900.
void FillIcon(Engine::SceneObject& cell, std::size_t index)
{
    cell.GetComponent<Quellmark::CurrencyIconView>()->SetData(Rewards[index % Rewards.size()],
                                                              static_cast<std::int32_t>(100 * (index + 1)));
}

void Fill(Engine::SceneObject& entry)
{
    const auto lists = entry.GetComponentsInChildren<Quellmark::CellListView>();
    // The lists are told apart by their position in the template, so with fewer than three none is
    // filled.
    if (lists.size() < 3)
        return;
    lists[0]->Show(Rewards.size(), &FillIcon);
    lists[1]->Show(0, &FillIcon);
    // Four cells are shown first and the waiting state comes after them, so the list goes into its
    // wait from a filled state and not from an empty one.
    lists[2]->Show(4, &FillIcon);
    lists[2]->ShowWaiting();
}

const GalleryEntries::Registrar Registered{"lists", {.Template = "dev/kit/Lists", .Fill = &Fill}};

} // namespace

} // namespace Playtest
