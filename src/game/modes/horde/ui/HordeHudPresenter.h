#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/data/types/UnitTypes.h"
#include "game/modes/horde/ui/HordeHudView.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Tavrik::DataExtensions {
class IConfigsProvider;
}
namespace Tavrik::Services {
class IMessageBrokerService;
class ITickService;
} // namespace Tavrik::Services
namespace Tavrik::UiService {
class IUiService;
}

namespace Quellmark {
class EnemyModel;
class IGameSessionModel;
class IGameTimeService;
class ILocalizationService;
struct BossSpawnedMessage;
struct EnemyDiedMessage;
struct HordeUpgradePurchasedMessage;
namespace Contracts {
class IEnemyLookup;
class IHordeUpgradeService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

class CombatLogController;
class CombatLogView;

// The screen over a Horde run, in place of the stage HUD: the wave and its timer, the run's minerals
// and gas, the pause and speed buttons, the latest boss's health, the six upgrade cells and the combat
// log. It reads the battle session as the Horde wave runner keeps it and hands the taps on: a cell's
// buy to the Horde upgrades, its detail to the upgrade's popup, the pause to the pause settings, and a
// speed tap without a faster step to the membership offer, with the battle paused meanwhile. Every
// close leaves nothing subscribed.
class HordeHudPresenter final : public Tavrik::UiService::ViewPresenter<HordeHudView>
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

    float BottomPanelSafeAreaOffsetY() const;
    std::int32_t ShownBossInstanceId() const { return _bossInstanceId; }

protected:
    void OnOpened() override;
    void OnClosed() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void SetUpUpgradeButtons();
    void RefreshAll();
    void RefreshUpgradeButtons();
    void UpdateWaveTimer();
    float GetRemainingWaveTime() const;
    void OnMineralChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnGasChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnWaveChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnSpeedStepChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnUpgradePurchased(const HordeUpgradePurchasedMessage& message);
    void OnBossSpawned(const BossSpawnedMessage& message);
    void OnEnemyDied(const EnemyDiedMessage& message);
    void OnBossHpChanged(const std::int64_t& previous, const std::int64_t& current);
    void DetachBoss();
    void OnTick(float deltaTime);
    void OnUpgradeClicked(std::size_t index);
    void OnDetailClicked(std::size_t index);
    void OnPauseClicked();
    void OnSpeedClicked();

    Engine::Handle<CombatLogView> _combatLogView;
    std::shared_ptr<IGameSessionModel> _gameSession;
    std::shared_ptr<Tavrik::Services::ITickService> _tickService;
    std::shared_ptr<IGameTimeService> _gameTimeService;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    std::shared_ptr<ILocalizationService> _localizationService;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configsProvider;
    std::shared_ptr<Contracts::IEnemyLookup> _enemySpawnerService;
    std::shared_ptr<Contracts::IHordeUpgradeService> _upgradeService;
    std::shared_ptr<Tavrik::UiService::IUiService> _uiService;
    std::unique_ptr<CombatLogController> _combatLogController;
    std::int32_t _bossInstanceId = 0;
    std::shared_ptr<EnemyModel> _bossModel;
};

} // namespace Quellmark::Ui
