/*
 * Turns game messages into progress and red dot updates for passes. Three binders pick their
 * target season passes once, at construction, by the kind of points they supply: kills, waves
 * reached or claimed milestones. Kills are gathered and paid out when a run ends, while the other
 * two add their points as soon as their message arrives. The fourth binder serves the Ark pass
 * alone, refreshing its dot or resetting it. All subscribe in their constructors and can be
 * detached by Dispose or by ending their lifetime in the destructor.
 */
#include "game/meta/passes/PassPointBinders.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IPassService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/configs/PassConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/EventMessages.h"

namespace Quellmark {

std::vector<std::int32_t> ResolveTargetPassIds(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                               PassProgressType kind)
{
    std::vector<std::int32_t> targets;
    // Both conditions must hold: a pass with the right kind of points but another reset type is
    // skipped.
    for (const auto& pass : Contracts::SafeConfigs<PassConfig>(configs))
        if (pass.ResetType == PassResetType::Season && pass.ProgressType == kind)
            targets.push_back(pass.PassId);
    return targets;
}

namespace {

void AddToEach(Contracts::IPassService& passes, const std::vector<std::int32_t>& targets, std::int32_t amount)
{
    for (auto passId : targets)
        passes.AddSeasonProgress(passId, amount);
}

} // namespace

PassKillPointBinder::PassKillPointBinder(Tavrik::Services::IMessageBrokerService& messageBroker,
                                         Contracts::IPassService& passService,
                                         const Tavrik::DataExtensions::IConfigsProvider& configs)
    : _messageBroker(messageBroker)
    , _passService(passService)
    , _targetPassIds(ResolveTargetPassIds(configs, PassProgressType::KillPoint))
{
    // Subscribing comes after the members are set, so a handler finds the target list already
    // filled.
    _messageBroker.Subscribe<EnemyDiedMessage>({this, &PassKillPointBinder::OnEnemyDied});
    _messageBroker.Subscribe<RunEndedMessage>({this, &PassKillPointBinder::OnRunEnded});
}

// The broker drops the subscriptions of an owner that has ended.
PassKillPointBinder::~PassKillPointBinder()
{
    _lifetime.End();
}

void PassKillPointBinder::Dispose()
{
    // Only detaches the handlers; kills still pending are not paid out here.
    _messageBroker.Unsubscribe<EnemyDiedMessage>(this);
    _messageBroker.Unsubscribe<RunEndedMessage>(this);
}

void PassKillPointBinder::OnEnemyDied(const EnemyDiedMessage& message)
{
    // With no target pass nothing is counted, so the total stays zero and OnRunEnded returns
    // early.
    if (message.IsActualKill && !_targetPassIds.empty())
        _pendingKills += POINTS_PER_KILL;
}

// Kills of Ark and Horde runs wait here for the next normal run's end, which alone publishes it.
void PassKillPointBinder::OnRunEnded(const RunEndedMessage&)
{
    if (_pendingKills == 0)
        return;
    const auto amount = _pendingKills;
    // Cleared before the passes are told, so a run end raised during those calls could not pay the
    // same kills twice. With 37 kills pending and two target passes, each pass gets the full 37;
    // they are not shared out.
    _pendingKills = 0;
    AddToEach(_passService, _targetPassIds, amount);
}

PassRunPointBinder::PassRunPointBinder(Tavrik::Services::IMessageBrokerService& messageBroker,
                                       Contracts::IPassService& passService,
                                       const Tavrik::DataExtensions::IConfigsProvider& configs)
    : _messageBroker(messageBroker)
    , _passService(passService)
    , _configs(configs)
    , _targetPassIds(ResolveTargetPassIds(configs, PassProgressType::WaveRunPoint))
{
    _messageBroker.Subscribe<RunEndedMessage>({this, &PassRunPointBinder::OnRunEnded});
}

PassRunPointBinder::~PassRunPointBinder()
{
    // Ended in the destructor's body, while the members are still alive, so the subscriptions stop
    // counting before anything they use is gone.
    _lifetime.End();
}

void PassRunPointBinder::Dispose()
{
    _messageBroker.Unsubscribe<RunEndedMessage>(this);
}

void PassRunPointBinder::OnRunEnded(const RunEndedMessage& message)
{
    // Points are looked up for each pass separately, since every row belongs to one pass; a result
    // of zero or less is not sent.
    for (auto passId : _targetPassIds)
        if (const auto points = ResolveWavePoints(passId, message.WaveReached); points > 0)
            _passService.AddSeasonProgress(passId, points);
}

// One row gives a run its points; rows below it add nothing more.
std::int32_t PassRunPointBinder::ResolveWavePoints(std::int32_t passId, std::int32_t waveReached) const
{
    const PassWavePointConfig* best = nullptr;
    // Kept in a named local because best points into it until the return.
    const auto rows = Contracts::SafeConfigs<PassWavePointConfig>(_configs);
    // Rows may come in any order. With minimum waves 1, 10 and 20 worth 5, 15 and 30 points,
    // reaching wave 14 gives 15, and reaching wave 0 matches no row and gives 0. Of two rows with
    // the same minimum the first wins, as the comparison is strict.
    for (const auto& row : rows)
        if (row.PassId == passId && row.MinWave <= waveReached && (!best || row.MinWave > best->MinWave))
            best = &row;
    return best ? best->Points : 0;
}

PassMissionProgressBinder::PassMissionProgressBinder(Tavrik::Services::IMessageBrokerService& messageBroker,
                                                     Contracts::IPassService& passService,
                                                     const Tavrik::DataExtensions::IConfigsProvider& configs)
    : _messageBroker(messageBroker)
    , _passService(passService)
    , _targetPassIds(ResolveTargetPassIds(configs, PassProgressType::MissionPoint))
{
    _messageBroker.Subscribe<DailyQuestMilestoneClaimedMessage>(
        {this, &PassMissionProgressBinder::OnMilestonesClaimed});
}

PassMissionProgressBinder::~PassMissionProgressBinder()
{
    _lifetime.End();
}

void PassMissionProgressBinder::Dispose()
{
    _messageBroker.Unsubscribe<DailyQuestMilestoneClaimedMessage>(this);
}

void PassMissionProgressBinder::OnMilestonesClaimed(const DailyQuestMilestoneClaimedMessage& message)
{
    // One message can carry several claims: three ids add 3 points to each target pass in a single
    // call. An empty list adds nothing.
    if (!message.ClaimedMilestoneIds.empty())
        AddToEach(_passService, _targetPassIds,
                  static_cast<std::int32_t>(message.ClaimedMilestoneIds.size()) * PointsPerMilestone);
}

ArkPassRedDotBinder::ArkPassRedDotBinder(Tavrik::Services::IMessageBrokerService& messageBroker,
                                         Contracts::IPassService& passService)
    : _messageBroker(messageBroker)
    , _passService(passService)
{
    _messageBroker.Subscribe<ArkStageClearedMessage>({this, &ArkPassRedDotBinder::OnArkStageCleared});
    _messageBroker.Subscribe<ArkSeasonStateChangedMessage>({this, &ArkPassRedDotBinder::OnArkSeasonStateChanged});
}

ArkPassRedDotBinder::~ArkPassRedDotBinder()
{
    _lifetime.End();
}

void ArkPassRedDotBinder::Dispose()
{
    _messageBroker.Unsubscribe<ArkStageClearedMessage>(this);
    _messageBroker.Unsubscribe<ArkSeasonStateChangedMessage>(this);
}

void ArkPassRedDotBinder::OnArkStageCleared(const ArkStageClearedMessage& message)
{
    // Clearing a stage without a new record leaves the dot as it is.
    if (message.IsNewRecord)
        _passService.RefreshRedDot(Contracts::ArkPassId);
}

void ArkPassRedDotBinder::OnArkSeasonStateChanged(const ArkSeasonStateChangedMessage& message)
{
    // A season change does one or the other: it resets the pass when the message asks for that,
    // and otherwise only refreshes the dot, leaving progress alone here.
    if (message.ShouldResetPass)
        _passService.ForceSeasonReset(Contracts::ArkPassId);
    else
        _passService.RefreshRedDot(Contracts::ArkPassId);
}

} // namespace Quellmark
