#pragma once

#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/UnitTypes.h"
#include "game/modes/horde/ui/HordeScreenPresenter.h"
#include "game/modes/horde/ui/HordeUpgradeDetailPopupView.h"

#include <memory>
#include <string>
#include <string_view>

namespace Quellmark {
class IGameTimeService;
namespace Contracts {
class IHordeUpgradeService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

struct HordeUpgradeDetailPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<HordeUpgradeDetailPopupData> Declared{
        "Quellmark.Ui", "HordeUpgradeDetailPopupData"};
    HordeUpgradeType Type = HordeUpgradeType::Unit;
    std::string NameKey;
    std::string DescriptionKey;
};

// What one Horde upgrade does: its name and description, the level bought, the summed effect and the
// top level, as they stood when the popup was asked for. The battle stands paused while it is open.
class HordeUpgradeDetailPopupPresenter final
    : public HordeScreenPresenter<HordeUpgradeDetailPopupPresenter, HordeUpgradeDetailPopupView,
                                  HordeUpgradeDetailPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<HordeUpgradeDetailPopupPresenter> Declared{
        "Quellmark.Ui", "HordeUpgradeDetailPopupPresenter"};
    static constexpr std::string_view LogTag = "[Horde]";

    // "+15%", "+2.5%": whole numbers without a fraction, others with one decimal at most.
    static std::string FormatEffectPercent(float percent);

    bool IsPauseHeld() const { return _isPauseHeld; }

protected:
    void BindControls() override;
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void CloseClicked();

    const ILocalizationService* _localizationService = nullptr;
    const Contracts::IHordeUpgradeService* _upgradeService = nullptr;
    std::shared_ptr<IGameTimeService> _gameTimeService;
    bool _isPauseHeld = false;
};

} // namespace Quellmark::Ui
