#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark {
class CurrencyIconView;
}

namespace Quellmark::Ui {

// A row of the Horde's tier rewards: as many icons as there are rewards, each telling on a tap what it
// is, a currency's detail or a box's.
class HordeRewardIconRowView final : public Engine::TemplateBound<HordeRewardIconRowView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<HordeRewardIconRowView>& list);

    // None hides every icon.
    void SetRewards(const std::optional<std::vector<RewardItem>>& rewards);
    const std::vector<Engine::Handle<CurrencyIconView>>& Icons();

private:
    void HookDetailBinders();
    void OnBoxClicked(std::int32_t boxId);

    std::vector<Engine::Handle<CurrencyIconView>> _icons;
    bool _bindersHooked = false;
};

} // namespace Quellmark::Ui
