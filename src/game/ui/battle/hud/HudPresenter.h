#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/CombatTypes.h"
#include "game/data/types/SkillId.h"
#include "game/ui/battle/hud/HudView.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Quellmark {
class EnemyModel;
class IEnemySpawnerService;
class IGameplayCameraOcclusionSink;
class IGameTimeService;
struct SkillSlotState;
struct BossSpawnedMessage;
struct EnemyDiedMessage;
struct OverdriveFeverChangedMessage;
struct SkillAcquiredMessage;
struct SkillTrailArrivedMessage;
struct UnitSpawnRadioMessage;
namespace Contracts {
class ITutorialProgressService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

class ActionBarPresenter;
class AncientWeaponHudPresenter;
class BossSpawnPopupController;
class CombatLogController;
class CombatLogView;
class SkillAcquireVfxPresenter;
class SkillGradeToastController;
class SkillGridPresenter;
class WaveStartPopupController;

// The screen over a normal battle: wave and timer, minerals and gas, the held skill counts, the boss
// bar and the overdrive glow, with the speed button. It starts the skill grid, the action bar and the
// acquire trail, and makes the banners and the combat log, for as long as it is open. It holds no
// battle rules: it reads the battle session and the broker and forwards its button taps. The same
// instance serves run after run; every close leaves nothing subscribed.
class HudPresenter final : public Tavrik::UiService::ViewPresenter<HudView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<HudPresenter> Declared{"Quellmark.Ui", "HudPresenter"};
    static constexpr const char* TimeControlTutorialFlag = "TutorialA_Cleared";

    static void DescribeReferences(Engine::ReferenceList<HudPresenter>& list);

    HudPresenter();
    HudPresenter(const HudPresenter& other);
    ~HudPresenter() override;

    const Engine::Handle<ActionBarPresenter>& ActionBar() const { return _actionBarPresenter; }
    float BottomPanelSafeAreaOffsetY() const;

protected:
    void OnOpened() override;
    void OnClosed() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void OnMineralChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnGasChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnWaveChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnPhaseChanged(const GamePhase& previous, const GamePhase& current);
    void OnSkillSlotChanged(SkillId skillId, SkillSlotState slot);
    void OnSkillInventoryReset();
    void OnSkillAcquiredForDelay(const SkillAcquiredMessage& message);
    void OnSkillTrailArrived(const SkillTrailArrivedMessage& message);
    void OnBossSpawned(const BossSpawnedMessage& message);
    void OnEnemyDied(const EnemyDiedMessage& message);
    void OnOverdriveFeverChanged(const OverdriveFeverChangedMessage& message);
    void OnUnitSpawnRadio(const UnitSpawnRadioMessage& message);
    void OnSpeedStepChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnBossHpChanged(const std::int64_t& previous, const std::int64_t& current);
    void OnTick(float deltaTime);
    void OnPauseClicked();
    void OnSpeedClicked();
    void OnActionBarExpandChanged(bool expanded);

    void ListenToInventory();
    void InitializeSubPresenters();
    void CleanupSubPresenters();
    void UpdateHud();
    void RefreshSkillCount();
    // The held copies of an element that have landed, never below 0.
    std::int32_t DisplayElementCount(ElementType element) const;
    void UpdateWaveTimer();
    float GetRemainingWaveTime() const;
    void DetachBoss();
    void ReleaseOcclusion();

    Engine::Handle<SkillGridPresenter> _spellGridPresenter;
    Engine::Handle<ActionBarPresenter> _actionBarPresenter;
    Engine::Handle<SkillAcquireVfxPresenter> _spellAcquireVfxPresenter;
    Engine::Handle<AncientWeaponHudPresenter> _ancientWeaponHudPresenter;
    Engine::Handle<CombatLogView> _combatLogView;
    Engine::Handle<Engine::SceneObject> _unitSpawnRadioObject;

    std::shared_ptr<IGameSessionModel> _session;
    std::shared_ptr<Tavrik::Services::ITickService> _tickService;
    std::shared_ptr<IGameTimeService> _gameTime;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _broker;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configs;
    std::shared_ptr<IEnemySpawnerService> _enemySpawner;
    std::shared_ptr<Contracts::ITutorialProgressService> _tutorialProgress;
    std::shared_ptr<Tavrik::UiService::IUiService> _uiService;
    // The battle camera while it knows this HUD's view; handed none again on close.
    std::shared_ptr<IGameplayCameraOcclusionSink> _occlusionSink;

    std::unique_ptr<BossSpawnPopupController> _bossSpawnPopupController;
    std::unique_ptr<WaveStartPopupController> _waveStartPopupController;
    std::unique_ptr<SkillGradeToastController> _skillGradeToastController;
    std::unique_ptr<CombatLogController> _combatLogController;

    std::int32_t _bossInstanceId = 0;
    std::shared_ptr<EnemyModel> _bossModel;
    std::array<std::int32_t, 3> _pendingTrailByElement{};
};

} // namespace Quellmark::Ui
