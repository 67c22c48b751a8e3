#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/modes/ark/ui/battle/ArkHudView.h"

#include <cstdint>
#include <memory>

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
class PlayerHealthBarView;
struct BossSpawnedMessage;
struct EnemyDiedMessage;
namespace Contracts {
class IArkSessionState;
class IEnemyLookup;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

class ArkTempCardPopupController;
class CombatLogController;
class CombatLogView;

// The screen over an Ark run, in place of the stage HUD: the stage number, the countdown of its time
// limit, the speed icon, the latest boss's bar and the bunker's health, with the pause and speed
// buttons and the combat log. While it is open it opens the temporary card popup for every offer the
// run makes. Every close leaves nothing subscribed.
class ArkHudPresenter final : public Tavrik::UiService::ViewPresenter<ArkHudView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkHudPresenter> Declared{"Quellmark.Ui", "ArkHudPresenter"};

    static void DescribeReferences(Engine::ReferenceList<ArkHudPresenter>& list);

    ArkHudPresenter();
    ArkHudPresenter(const ArkHudPresenter& other);
    ~ArkHudPresenter() override;

    float BottomPanelSafeAreaOffsetY() const;
    std::int32_t ShownBossInstanceId() const { return _bossInstanceId; }

protected:
    void OnOpened() override;
    void OnClosed() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void BindBunkerHealthBar();
    void UpdateHud();
    void InitializeControllers();
    void CleanupControllers();
    void DetachBoss();
    std::int32_t ResolveStageNumber() const;
    float GetRemainingTime() const;
    void OnTick(float deltaTime);
    void OnSpeedStepChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnBossSpawned(const BossSpawnedMessage& message);
    void OnBossHpChanged(const std::int64_t& previous, const std::int64_t& current);
    void OnEnemyDied(const EnemyDiedMessage& message);
    void OnPauseClicked();
    void OnSpeedClicked();

    Engine::Handle<PlayerHealthBarView> _bunkerHealthBar;
    Engine::Handle<CombatLogView> _combatLogView;
    std::shared_ptr<IGameSessionModel> _gameSession;
    std::shared_ptr<Tavrik::Services::ITickService> _tickService;
    std::shared_ptr<IGameTimeService> _gameTimeService;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configsProvider;
    std::shared_ptr<Contracts::IEnemyLookup> _enemySpawnerService;
    std::shared_ptr<Contracts::IArkSessionState> _sessionState;
    std::shared_ptr<Tavrik::UiService::IUiService> _uiService;
    std::unique_ptr<ArkTempCardPopupController> _tempCardPopupController;
    std::unique_ptr<CombatLogController> _combatLogController;
    std::int32_t _bossInstanceId = 0;
    // Shared with the board: a boss that despawns leaves the bar a model that still answers.
    std::shared_ptr<EnemyModel> _bossModel;
};

} // namespace Quellmark::Ui
