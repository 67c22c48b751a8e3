#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/modes/ark/ui/lobby/ArkUpgradePopupView.h"

#include <string_view>

namespace Quellmark::Modes {
class IArkStatService;
class IArkUpgradeService;
} // namespace Quellmark::Modes

namespace Quellmark::Ui {

struct ArkUpgradePopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkUpgradePopupData> Declared{"Quellmark.Ui",
                                                                                     "ArkUpgradePopupData"};
    // Which pair of tracks the popup buys and prices: the hit points' rather than the tech's.
    bool IsHpMode = false;
};

// The Ark upgrade: one tap is one purchase on the normal or the special track. The upgrade service
// decides, prices and toasts its refusals; after a purchase the changed figures count up.
class ArkUpgradePopupPresenter final : public Tavrik::UiService::ViewPresenter<ArkUpgradePopupView, ArkUpgradePopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkUpgradePopupPresenter> Declared{"Quellmark.Ui",
                                                                                          "ArkUpgradePopupPresenter"};
    static constexpr std::string_view LogTag = "[Ark]";
    static constexpr std::string_view NormalUpgradeRedDotPath = "Root/Lobby/Dungeon/Ark/NormalUpgrade";
    static constexpr std::string_view SpecialUpgradeRedDotPath = "Root/Lobby/Dungeon/Ark/SpecialUpgrade";

    void OnNormalUpgradeClicked();
    void OnSpecialUpgradeClicked();
    void OnCloseClicked();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void ResolveServices();
    void RefreshInfo(bool animate);
    void TryUpgrade(bool premium);

    Modes::IArkUpgradeService* _upgradeService = nullptr;
    const Modes::IArkStatService* _statService = nullptr;
};

} // namespace Quellmark::Ui
