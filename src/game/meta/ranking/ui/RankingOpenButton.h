#pragma once

#include "game/ui/kit/OpenButton.h"

#include <string_view>

namespace Quellmark::Ui {

// The lobby's ranking button: a click opens the ranking popup. It hides itself each time it is shown until the unit
// tutorial is done and the player has a stage record.
class RankingOpenButton final : public OpenButton
{
public:
    static constexpr std::string_view UnlockTutorialFlag = "TutorialB_Unit_Cleared";

    static bool IsRankingUnlocked();

    void Open() override;

protected:
    void OnEnable() override;
};

} // namespace Quellmark::Ui
