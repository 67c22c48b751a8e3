/*
 * Listens to ten kinds of broker message and publishes one or more named tutorial signals for each
 * that qualifies. Initialize subscribes the handlers and Dispose removes them all, with one flag
 * keeping the pair balanced. The handlers keep no game state; the only thing stored between
 * messages is a cache of enemy signal names. Signals for bounties and summoned units come in two
 * forms, a general one and one that ends in the id.
 */
#include "game/meta/tutorial/TutorialMessageSignalAdapter.h"

#include "engine/core/EnumNames.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/contracts/tutorial/ITutorialBattleControls.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"

#include <fmt/format.h>

namespace Quellmark {

TutorialMessageSignalAdapter::TutorialMessageSignalAdapter(Tavrik::Services::IMessageBrokerService& messageBroker,
                                                           Contracts::ITutorialSignalService& signals,
                                                           const Contracts::ITutorialDrawResults* drawResults)
    : _broker(messageBroker)
    , _signals(signals)
    , _drawResults(drawResults)
{}

// Removes the subscriptions, which point at this object, before it goes away. The broker must
// therefore outlive an adapter that is still subscribed.
TutorialMessageSignalAdapter::~TutorialMessageSignalAdapter()
{
    Dispose();
}

void TutorialMessageSignalAdapter::Initialize()
{
    if (_subscribed)
        return;
    // Set before the first Subscribe, so that if one of them throws, Dispose still removes those
    // already made.
    _subscribed = true;
    _broker.Subscribe<SkillAcquiredMessage>({this, &TutorialMessageSignalAdapter::OnSkillAcquired});
    _broker.Subscribe<SkillMergedMessage>({this, &TutorialMessageSignalAdapter::OnSkillMerged});
    _broker.Subscribe<BountySummonedMessage>({this, &TutorialMessageSignalAdapter::OnBountySummoned});
    _broker.Subscribe<BountyEnemyDiedMessage>({this, &TutorialMessageSignalAdapter::OnBountyEnemyDied});
    _broker.Subscribe<UnitSummonedMessage>({this, &TutorialMessageSignalAdapter::OnUnitSummoned});
    _broker.Subscribe<SkillElementUpgradeChangedMessage>(
        {this, &TutorialMessageSignalAdapter::OnElementUpgradeChanged});
    _broker.Subscribe<EnemyDiedMessage>({this, &TutorialMessageSignalAdapter::OnEnemyDied});
    _broker.Subscribe<BountyPanelOpenedMessage>({this, &TutorialMessageSignalAdapter::OnBountyPanelOpened});
    _broker.Subscribe<UpgradePanelOpenedMessage>({this, &TutorialMessageSignalAdapter::OnUpgradePanelOpened});
    _broker.Subscribe<UnitPanelOpenedMessage>({this, &TutorialMessageSignalAdapter::OnUnitPanelOpened});
}

void TutorialMessageSignalAdapter::Dispose()
{
    if (!_subscribed)
        return;
    _subscribed = false;
    _broker.UnsubscribeAll(this);
}

void TutorialMessageSignalAdapter::OnSkillAcquired(const SkillAcquiredMessage&)
{
    _signals.Publish(SignalGachaDrawn);
    // The count is read after the draw signal has gone out, so it includes whatever that signal's
    // listeners changed. While it stays at 0, each further skill acquired publishes the second
    // signal again; without draw results it is never published.
    if (_drawResults && _drawResults->PendingDrawCount() == 0)
        _signals.Publish(SignalGachaAllForcedDone);
}

void TutorialMessageSignalAdapter::OnSkillMerged(const SkillMergedMessage&)
{
    _signals.Publish(SignalSkillMerged);
}

void TutorialMessageSignalAdapter::OnBountySummoned(const BountySummonedMessage& message)
{
    // The general signal goes first, then the exact one: a BountyId of 3 gives
    // "Tutorial.Bounty.Summoned" and then "Tutorial.Bounty.Summoned.3". A step can wait for
    // either.
    _signals.Publish(SignalBountySummoned);
    _signals.Publish(fmt::format("{}.{}", SignalBountySummoned, message.BountyId));
}

void TutorialMessageSignalAdapter::OnBountyEnemyDied(const BountyEnemyDiedMessage& message)
{
    _signals.Publish(SignalBountyKilled);
    _signals.Publish(fmt::format("{}.{}", SignalBountyKilled, message.BountyId));
}

void TutorialMessageSignalAdapter::OnUnitSummoned(const UnitSummonedMessage& message)
{
    // The message also reports summons that did not happen; those give no signal.
    if (!message.IsSummoned)
        return;
    _signals.Publish(SignalUnitSummoned);
    _signals.Publish(fmt::format("{}.{}", SignalUnitSummoned, message.UnitConfigId));
}

void TutorialMessageSignalAdapter::OnElementUpgradeChanged(const SkillElementUpgradeChangedMessage& message)
{
    // The element's name stands between the prefix and ".Done". There is no general form, so a
    // listener has to know the element.
    _signals.Publish(fmt::format("{}{}.Done", SignalUpgradePrefix, Engine::EnumToString(message.Element)));
}

void TutorialMessageSignalAdapter::OnEnemyDied(const EnemyDiedMessage& message)
{
    // Names are built once per enemy kind: the first death of id 42 stores
    // "Tutorial.Enemy.42.Died" and later ones reuse it.
    auto found = _enemyDiedSignals.find(message.ConfigId);
    if (found == _enemyDiedSignals.end())
        found = _enemyDiedSignals
                    .emplace(message.ConfigId, fmt::format("{}{}.Died", SignalEnemyDiedPrefix, message.ConfigId))
                    .first;
    // Publishing may reach code that adds to the cache; the name is copied first.
    const auto signal = found->second;
    _signals.Publish(signal);
    // A boss gives both signals, its own first and then the one shared by all bosses.
    if (message.IsBoss)
        _signals.Publish(SignalAnyBossDied);
}

void TutorialMessageSignalAdapter::OnBountyPanelOpened(const BountyPanelOpenedMessage&)
{
    _signals.Publish(SignalBountyPanelOpened);
}

void TutorialMessageSignalAdapter::OnUpgradePanelOpened(const UpgradePanelOpenedMessage&)
{
    _signals.Publish(SignalUpgradePanelOpened);
}

void TutorialMessageSignalAdapter::OnUnitPanelOpened(const UnitPanelOpenedMessage&)
{
    _signals.Publish(SignalUnitPanelOpened);
}

} // namespace Quellmark
