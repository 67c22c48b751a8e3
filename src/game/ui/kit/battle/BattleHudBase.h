#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "framework/FrameworkForward.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/battle/IEnemyLookup.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/platform/time/IGameTimeService.h"
#include "game/ui/kit/battle/BattleHudView.h"
#include "game/ui/kit/battle/CombatLogController.h"

#include <concepts>
#include <cstdint>
#include <memory>

namespace Quellmark::Ui {

class CombatLogView;

// The services that every battle HUD reads, looked up as it opens.
struct BattleHudLinks
{
    std::shared_ptr<IGameSessionModel> GameSession;
    std::shared_ptr<Tavrik::Services::ITickService> Tick;
    std::shared_ptr<IGameTimeService> GameTime;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> Broker;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
    std::shared_ptr<Contracts::IEnemyLookup> Enemies;
    std::shared_ptr<Tavrik::UiService::IUiService> Ui;

    static BattleHudLinks Resolve();
    // The combat log over `view`, with the relics where they are bound; none without a view.
    std::unique_ptr<CombatLogController> StartCombatLog(const Engine::Handle<CombatLogView>& view) const;
    // What is left of the current wave's duration, never below zero; zero for a wave without one.
    float RemainingWaveTime() const;
    void OpenPauseSettings() const;
    // A faster step where one is allowed; otherwise the membership offer, the battle held under `pauseKey`.
    void TapSpeed(const void* pauseKey) const;
    void Reset();
};

// What every mode's battle HUD does alike, on a view derived from BattleHudView: the clone and its
// remap (the references that the derived presenter lists, the combat log's among them), the services'
// look-up, the pause and speed buttons, the speed icon, the latest boss's bar and the bottom panel's
// offset. A mode's HUD derives from `BattleHudBase<ItsPresenter, ItsView>`, lists
// `DescribeHudReferences` in its DescribeReferences and takes the steps of its open and close in its
// own order.
template <typename Derived, typename View>
    requires std::derived_from<View, BattleHudView>
class BattleHudBase : public Engine::TemplateBound<Derived, Tavrik::UiService::ViewPresenter<View>>
{
    using Base = Engine::TemplateBound<Derived, Tavrik::UiService::ViewPresenter<View>>;

public:
    static void DescribeHudReferences(Engine::ReferenceList<Derived>& list)
    {
        list.Optional("combatLogView",
                      static_cast<Engine::Handle<CombatLogView> Derived::*>(&BattleHudBase::_combatLogView));
    }

    // Asked from outside the screen, also before its view is there.
    float BottomPanelSafeAreaOffsetY() const
    {
        const auto view = this->Owner().template GetComponent<View>();
        return view ? view->GetBottomPanelSafeAreaOffsetY() : 0.0f;
    }
    std::int32_t ShownBossInstanceId() const { return _bossInstanceId; }

protected:
    BattleHudBase() = default;
    // A clone keeps the listed references and none of the open's state.
    BattleHudBase(const BattleHudBase& other)
        : Base(other)
        , _combatLogView(other._combatLogView)
    {}
    ~BattleHudBase() override = default;

    // Looks the services up; the first step of an open.
    void ResolveHud() { _links = BattleHudLinks::Resolve(); }

    // The speed icon follows the step, the boss bar the latest boss, and the pause and speed buttons
    // take taps until the close.
    void BindHudControls()
    {
        this->Observe(_links.GameTime->SpeedStepIndex(), {this, &BattleHudBase::OnSpeedStepChanged});
        this->template Subscribe<BossSpawnedMessage>(_links.Broker, {this, &BattleHudBase::OnBossSpawned});
        this->template Subscribe<EnemyDiedMessage>(_links.Broker, {this, &BattleHudBase::OnEnemyDied});
        this->View().SetPauseListener({this, &BattleHudBase::OnPauseClicked});
        this->View().SetSpeedListener({this, &BattleHudBase::OnSpeedClicked});
        this->UnbindViewOnClose(&BattleHudView::RemoveTimeControlListeners);
        this->View().SetTimeControlButtonsVisible(true);
    }

    void StartCombatLog() { _combatLogController = _links.StartCombatLog(_combatLogView); }

    // The last step of a close: the boss and the log let go, the links dropped.
    void EndHud()
    {
        DetachBoss();
        if (_combatLogController)
            _combatLogController->Dispose();
        _combatLogController.reset();
        _links.Reset();
    }

    // Whether a death takes the shown boss's bar away: by default the shown boss's instance id is enough,
    // as a listed boss may die without the boss flag.
    virtual bool EndsShownBoss(const EnemyDiedMessage& message) const
    {
        return message.InstanceId == _bossInstanceId && _bossInstanceId != 0;
    }

    void DetachBoss()
    {
        if (_bossModel)
            _bossModel->CurrentHp.StopObserving({this, &BattleHudBase::OnBossHpChanged});
        _bossModel.reset();
        _bossInstanceId = 0;
        this->View().SetBossHealthVisible(false);
    }

    const BattleHudLinks& Links() const { return _links; }
    IGameSessionModel& Session() const { return *_links.GameSession; }

private:
    void OnSpeedStepChanged(const std::int32_t&, const std::int32_t& current) { this->View().SetSpeedStep(current); }

    // A later boss takes the bar over from the one shown.
    void OnBossSpawned(const BossSpawnedMessage& message)
    {
        DetachBoss();
        auto boss = _links.Enemies ? _links.Enemies->FindEnemyModel(message.InstanceId) : nullptr;
        if (!boss)
            return;
        _bossModel = std::move(boss);
        _bossInstanceId = message.InstanceId;
        this->View().SetBossHealthVisible(true);
        _bossModel->CurrentHp.Observe({this, &BattleHudBase::OnBossHpChanged});
        this->View().SetBossHealth(_bossModel->CurrentHp.Value(), _bossModel->MaxHp);
    }

    void OnBossHpChanged(const std::int64_t&, const std::int64_t& current)
    {
        if (_bossModel)
            this->View().SetBossHealth(current, _bossModel->MaxHp);
    }

    void OnEnemyDied(const EnemyDiedMessage& message)
    {
        if (EndsShownBoss(message))
            DetachBoss();
    }

    void OnPauseClicked() { _links.OpenPauseSettings(); }
    void OnSpeedClicked() { _links.TapSpeed(this); }

    Engine::Handle<CombatLogView> _combatLogView;
    BattleHudLinks _links;
    std::unique_ptr<CombatLogController> _combatLogController;
    std::int32_t _bossInstanceId = 0;
    // Shared with the board: a boss that despawns leaves the bar a model that still answers.
    std::shared_ptr<EnemyModel> _bossModel;
};

} // namespace Quellmark::Ui
