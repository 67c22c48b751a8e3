#pragma once

#include "engine/assets/TemplateClasses.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/UnitTypes.h"
#include "game/modes/horde/ui/HordeHudView.h"
#include "game/ui/kit/battle/BattleHudBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Quellmark {
struct HordeUpgradePurchasedMessage;
namespace Contracts {
class IHordeUpgradeService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

// The screen over a Horde run, in place of the stage HUD: the wave and its timer, the run's minerals
// and gas, the pause and speed buttons, the latest boss's health, the six upgrade cells and the combat
// log. It reads the battle session as the Horde wave runner keeps it and hands the taps on: a cell's
// buy to the Horde upgrades, its detail to the upgrade's popup, the pause to the pause settings, and a
// speed tap without a faster step to the membership offer, with the battle paused meanwhile. Every
// close leaves nothing subscribed.
class HordeHudPresenter final : public BattleHudBase<HordeHudPresenter, HordeHudView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<HordeHudPresenter> Declared{"Quellmark.Ui", "HordeHudPresenter"};
    static constexpr std::string_view LogTag = "[Horde]";

    static constexpr std::array<HordeUpgradeType, 6> UpgradeButtonTypes{
        HordeUpgradeType::Unit,     HordeUpgradeType::Speed,       HordeUpgradeType::ManaRecovery,
        HordeUpgradeType::Critical, HordeUpgradeType::MineralDrop, HordeUpgradeType::GasDrop};
    static const std::array<std::string_view, 6> UpgradeButtonNameKeys;
    static const std::array<std::string_view, 6> UpgradeButtonDescriptionKeys;

    static void DescribeReferences(Engine::ReferenceList<HordeHudPresenter>& list);

    HordeHudPresenter();
    HordeHudPresenter(const HordeHudPresenter& other);
    ~HordeHudPresenter() override;

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void SetUpUpgradeButtons();
    void RefreshAll();
    void RefreshUpgradeButtons();
    void UpdateWaveTimer();
    void OnMineralChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnGasChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnWaveChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnUpgradePurchased(const HordeUpgradePurchasedMessage& message);
    void OnTick(float deltaTime);
    void OnUpgradeClicked(std::size_t index);
    void OnDetailClicked(std::size_t index);

    std::shared_ptr<ILocalizationService> _localizationService;
    std::shared_ptr<Contracts::IHordeUpgradeService> _upgradeService;
};

} // namespace Quellmark::Ui
