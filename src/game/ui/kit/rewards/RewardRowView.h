#pragma once

#include "engine/assets/TemplateClasses.h"

#include <vector>

namespace Quellmark {

struct RewardItem;

// A row of reward icons: a ranking range's rewards, a grade's, a quest's. The template holds as many
// universal reward icons as the row may show; the first ones show the rewards in order, the rest hide,
// and rewards beyond the icons are not shown, each icon's cell leaving the row with it. A tap on an
// icon shows the detail of what it holds: a plain kind, a relic, an Ark module, a random box or a skin.
//
//     <Rect view="RewardRowView"> ... <Include template="kit/CurrencyIcon"/> x N ... </Rect>
class RewardRowView final : public Engine::TemplateBound<RewardRowView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<RewardRowView>&) {}

    void SetRewards(const std::vector<RewardItem>& rewards);
    std::size_t ShownCount() const { return _shown; }

private:
    std::size_t _shown = 0;
    bool _bound = false;
};

} // namespace Quellmark
