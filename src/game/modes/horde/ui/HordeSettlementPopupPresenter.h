#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/modes/horde/ui/HordeScreenPresenter.h"
#include "game/modes/horde/ui/HordeSettlementPopupView.h"
#include "game/ui/kit/ranking/ProfileAddressLookup.h"

#include <string_view>

namespace Quellmark {
namespace Modes {
class IHordeSeasonService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

// How the last Horde week ended: the player's final rank, name, score, picture and tier, the group's top
// rankers and the rewards of the player's tier and grade, all from the pending settlement; the claim
// asks the server once at a time and shows what it granted, and the standings open the week's board.
// Without a pending settlement the popup closes at once.
class HordeSettlementPopupPresenter final
    : public HordeScreenPresenter<HordeSettlementPopupPresenter, HordeSettlementPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<HordeSettlementPopupPresenter> Declared{
        "Quellmark.Ui", "HordeSettlementPopupPresenter"};
    static constexpr std::string_view LogTag = "[Horde]";

    void OnClaimClicked();
    void OnRankingClicked();
    void OnCloseClicked();

    bool IsClaiming() const { return _isClaiming; }

protected:
    void BindControls() override;
    void OnOpened() override;

private:
    Engine::Task<> ClaimAsync();
    std::string Text(std::string_view key) const;

    Modes::IHordeSeasonService* _seasonService = nullptr;
    const ILocalizationService* _localization = nullptr;
    const Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
    ProfileAddressLookup _profileLookup;
    bool _isClaiming = false;
};

} // namespace Quellmark::Ui
