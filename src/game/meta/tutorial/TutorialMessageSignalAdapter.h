/*
 * Declares the adapter between the battle's message broker and the tutorial's signals, together
 * with the signal names as shared constants. The names are the contract with whoever waits for a
 * signal: they are plain text, so changing one here also means changing every place that spells it
 * out. The adapter refers to the broker, the signal service and the draw results without owning
 * them, so they must outlive its use of them. Its subscriptions last from Initialize to Dispose or
 * destruction.
 */
#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <map>
#include <string>

namespace Quellmark {

namespace Contracts {
class ITutorialDrawResults;
class ITutorialSignalService;
} // namespace Contracts

// Declarations are enough here because the handlers take the messages by reference; the source
// file includes the full types.
struct SkillAcquiredMessage;
struct SkillMergedMessage;
struct BountySummonedMessage;
struct BountyEnemyDiedMessage;
struct UnitSummonedMessage;
struct SkillElementUpgradeChangedMessage;
struct EnemyDiedMessage;
struct BountyPanelOpenedMessage;
struct UpgradePanelOpenedMessage;
struct UnitPanelOpenedMessage;

// Turns the battle's broker messages into the tutorial's named signals. One lives for the whole run.
class TutorialMessageSignalAdapter final
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<TutorialMessageSignalAdapter> Declared{
        "Quellmark.Tutorial", "TutorialMessageSignalAdapter"};

    static constexpr const char* SignalGachaDrawn = "Tutorial.Gacha.Drawn";
    // Published right after SignalGachaDrawn when no forced draw is pending.
    static constexpr const char* SignalGachaAllForcedDone = "Tutorial.Gacha.AllForcedDone";
    static constexpr const char* SignalSkillMerged = "Tutorial.Skill.Merged";
    // Published as it stands and again with "." and the bounty's id added; SignalBountyKilled and
    // SignalUnitSummoned work the same way.
    static constexpr const char* SignalBountySummoned = "Tutorial.Bounty.Summoned";
    static constexpr const char* SignalBountyKilled = "Tutorial.Bounty.Killed";
    static constexpr const char* SignalUnitSummoned = "Tutorial.Unit.Summoned";
    // Completed with an element's name and ".Done". SignalUpgradePanelOpened begins with the same
    // text, so matching on the prefix alone would catch both.
    static constexpr const char* SignalUpgradePrefix = "Tutorial.Upgrade.";
    static constexpr const char* SignalBountyPanelOpened = "Tutorial.Bounty.PanelOpened";
    static constexpr const char* SignalUpgradePanelOpened = "Tutorial.Upgrade.PanelOpened";
    static constexpr const char* SignalUnitPanelOpened = "Tutorial.Unit.PanelOpened";
    // Completed with the enemy's config id and ".Died". SignalAnyBossDied has "AnyBoss" where the
    // number would stand, so the two forms never coincide.
    static constexpr const char* SignalEnemyDiedPrefix = "Tutorial.Enemy.";
    static constexpr const char* SignalAnyBossDied = "Tutorial.Enemy.AnyBoss.Died";
    // No handler of this class publishes the names from here to SignalGameStarted; they are only
    // defined here, beside the others.
    static constexpr const char* SignalRewardPopupClosed = "Tutorial.RewardPopup.Closed";
    static constexpr const char* SignalSkillGachaResultClosed = "Tutorial.SkillGachaResult.Closed";
    static constexpr const char* SignalSkillGachaOpened = "Tutorial.SkillGachaPopup.Opened";
    static constexpr const char* SignalSkillGachaDrawn = "Tutorial.SkillGachaPopup.Drawn";
    static constexpr const char* SignalSkillGachaClosed = "Tutorial.SkillGachaPopup.Closed";
    static constexpr const char* SignalLobbyTabSwitchedPrefix = "Tutorial.LobbyTab.Switched.";
    static constexpr const char* SignalUnitDetailOpened = "Tutorial.UnitDetail.Opened";
    static constexpr const char* SignalUnitDetailClosed = "Tutorial.UnitDetail.Closed";
    static constexpr const char* SignalGameStarted = "Tutorial.Game.Started";

    // The forced draw results may be absent.
    TutorialMessageSignalAdapter(Tavrik::Services::IMessageBrokerService& messageBroker,
                                 Contracts::ITutorialSignalService& signals,
                                 const Contracts::ITutorialDrawResults* drawResults);
    ~TutorialMessageSignalAdapter();
    // Subscriptions are tied to this object's address. A copy would take over the subscribed flag
    // without having subscriptions of its own.
    TutorialMessageSignalAdapter(const TutorialMessageSignalAdapter&) = delete;
    TutorialMessageSignalAdapter& operator=(const TutorialMessageSignalAdapter&) = delete;

    // Once; later calls do nothing.
    void Initialize();
    // Does nothing unless subscribed, so it may be called repeatedly and again by the destructor.
    // Initialize can subscribe anew afterwards.
    void Dispose();

    // The reference is valid only as long as the adapter itself.
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnSkillAcquired(const SkillAcquiredMessage& message);
    void OnSkillMerged(const SkillMergedMessage& message);
    void OnBountySummoned(const BountySummonedMessage& message);
    void OnBountyEnemyDied(const BountyEnemyDiedMessage& message);
    void OnUnitSummoned(const UnitSummonedMessage& message);
    void OnElementUpgradeChanged(const SkillElementUpgradeChangedMessage& message);
    void OnEnemyDied(const EnemyDiedMessage& message);
    void OnBountyPanelOpened(const BountyPanelOpenedMessage& message);
    void OnUpgradePanelOpened(const UpgradePanelOpenedMessage& message);
    void OnUnitPanelOpened(const UnitPanelOpenedMessage& message);

    Engine::LifetimeToken _lifetime;
    Tavrik::Services::IMessageBrokerService& _broker;
    Contracts::ITutorialSignalService& _signals;
    // Null when there are no forced draws to follow; OnSkillAcquired tests it.
    const Contracts::ITutorialDrawResults* _drawResults;
    // Finished signal names by enemy config id. It gains one entry per distinct id and is kept
    // across Dispose.
    std::map<std::int32_t, std::string> _enemyDiedSignals;
    // True from Initialize to Dispose; it prevents double subscription, which would publish each
    // signal twice.
    bool _subscribed = false;
};

} // namespace Quellmark
