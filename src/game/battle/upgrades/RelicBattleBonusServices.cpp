/*
 * Waits for the triggers of three relic effects, rolls for them and pays out those that succeed. A
 * wave phase message, a change of hit points or an elapsed tick delay leads to a handler, which
 * reads the relic's value and rolls only if it is above 0. The gas services limit themselves to
 * one roll a run with a consumed flag, while the sale uses its remaining time as both clock and
 * state. The handlers are bound to the object, so Dispose or the destructor must detach them
 * before it goes away.
 */
#include "game/battle/upgrades/RelicBattleBonusServices.h"

#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITickService.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/contracts/IRelicService.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"

#include <algorithm>

namespace Quellmark {
namespace {

// A missing service reads as 0, which the callers take as no relic, skipping the roll.
float RelicValue(const Contracts::IRelicService* relics, std::int32_t relicId)
{
    return relics ? relics->GetEffectValue(relicId) : 0.0f;
}

// For wave 21, 20 leaves no remainder by 10, so it counts. The lower bound is needed because -9
// would leave none either, and the upper one cuts off 81.
bool IsJudgmentWave(std::int32_t waveIndex)
{
    return waveIndex >= 1 && waveIndex <= HalfCostSaleService::MaxJudgmentWaveIndex &&
           (waveIndex - 1) % HalfCostSaleService::JudgmentWaveInterval == 0;
}

} // namespace

HalfCostSaleService::HalfCostSaleService(Contracts::IRelicService* relicService, Tavrik::Services::IRngService& rng,
                                         Tavrik::Services::IMessageBrokerService& messageBroker)
    : _relicService(relicService)
    , _rng(rng)
    , _messageBroker(messageBroker)
{
    _messageBroker.Subscribe<WavePhaseChangedMessage>({this, &HalfCostSaleService::OnWavePhaseChanged});
}

HalfCostSaleService::~HalfCostSaleService()
{
    _lifetime.End();
    Dispose();
}

void HalfCostSaleService::Dispose()
{
    // The destructor calls Dispose too, so after an explicit call the second one must do nothing.
    if (_disposed)
        return;
    _disposed = true;
    _messageBroker.Unsubscribe<WavePhaseChangedMessage>(this);
}

std::int32_t HalfCostSaleService::ApplyDiscount(std::int32_t cost) const
{
    // Whole-number halving rounds down: 5 becomes 2, and 1 would become 0 but is held at 1.
    return IsActive() ? std::max(1, cost / 2) : cost;
}

void HalfCostSaleService::Update(float deltaTime)
{
    if (!IsActive())
        return;
    _remainingSeconds -= deltaTime;
    if (_remainingSeconds > 0.0f)
        return;
    // Set to exactly 0 before the message, so a listener that asks for a price gets the full one.
    // Later updates return at the top, so the end is announced once.
    _remainingSeconds = 0.0f;
    _messageBroker.Publish(HalfCostSaleChangedMessage{.IsActive = false});
}

void HalfCostSaleService::ResetSession()
{
    _remainingSeconds = 0.0f;
}

void HalfCostSaleService::OnWavePhaseChanged(const WavePhaseChangedMessage& message)
{
    // A running sale is neither prolonged nor rolled for again.
    if (message.NewPhase != GamePhase::Spawning || IsActive() || !IsJudgmentWave(message.WaveIndex))
        return;
    const float chance = RelicValue(_relicService, RelicIds::HalfCostSale);
    if (chance <= 0.0f || !Tavrik::Services::RngServiceExtensions::CheckChance(_rng, chance))
        return;
    // The time is set before the messages, so ApplyDiscount already halves prices while listeners
    // handle them.
    _remainingSeconds = DurationSeconds;
    _messageBroker.Publish(RelicProcMessage{.RelicId = RelicIds::HalfCostSale});
    _messageBroker.Publish(HalfCostSaleChangedMessage{.IsActive = true});
}

LowHpGasBonusService::LowHpGasBonusService(Contracts::IRelicService* relicService, Tavrik::Services::IRngService& rng,
                                           Tavrik::Services::IMessageBrokerService& messageBroker,
                                           Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands,
                                           PlayerModel& player)
    : _relicService(relicService)
    , _rng(rng)
    , _messageBroker(messageBroker)
    , _commands(commands)
    , _player(player)
{
    _player.CurrentHp.Observe({this, &LowHpGasBonusService::OnHpChanged});
}

LowHpGasBonusService::~LowHpGasBonusService()
{
    _lifetime.End();
    Dispose();
}

void LowHpGasBonusService::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _player.CurrentHp.StopObserving({this, &LowHpGasBonusService::OnHpChanged});
}

// The previous value is ignored, so a change that ends at or below the threshold counts even if
// the hit points were already there.
void LowHpGasBonusService::OnHpChanged(const std::int32_t&, const std::int32_t& hp)
{
    // Compares four times the hit points with the maximum: out of 10, 3 gives 12 and fails, 2
    // gives 8 and passes. In 32 bits the product would overflow from about 537 million hit points.
    const std::int64_t scaled = static_cast<std::int64_t>(hp) * ThresholdDenominator;
    if (_consumed || scaled > static_cast<std::int64_t>(_player.MaxHp()) * ThresholdNumerator)
        return;
    const float chance = RelicValue(_relicService, RelicIds::LowHpGasBonus);
    // Without the relic the bonus stays available.
    if (chance <= 0.0f)
        return;
    // Marked before the roll, so a failed roll also uses up the run's chance, and a change of hit
    // points during the command below cannot roll again.
    _consumed = true;
    if (!Tavrik::Services::RngServiceExtensions::CheckChance(_rng, chance))
        return;
    _commands.ExecuteCommand(AddGasCommand{.Amount = GasBonusAmount});
    _messageBroker.Publish(RelicProcMessage{.RelicId = RelicIds::LowHpGasBonus});
}

RunStartGasBonusService::RunStartGasBonusService(
    Contracts::IRelicService* relicService, Tavrik::Services::IRngService& rng,
    Tavrik::Services::IMessageBrokerService& messageBroker,
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands, Tavrik::Services::ITickService& tick)
    : _relicService(relicService)
    , _rng(rng)
    , _messageBroker(messageBroker)
    , _commands(commands)
    , _tick(tick)
{}

RunStartGasBonusService::~RunStartGasBonusService()
{
    _lifetime.End();
    Dispose();
}

void RunStartGasBonusService::StartSession()
{
    // A new run gets a new chance. The constructor subscribes to nothing, so without this call the
    // bonus never comes.
    _consumed = false;
    _tick.SubscribeOnUpdate({this, &RunStartGasBonusService::OnDelayElapsed}, TriggerDelaySeconds, false, false);
}

void RunStartGasBonusService::StopSession()
{
    // Also reached when the callback has already unsubscribed itself, as when a run ends after the
    // delay.
    _tick.UnsubscribeOnUpdate({this, &RunStartGasBonusService::OnDelayElapsed});
}

void RunStartGasBonusService::Dispose()
{
    StopSession();
}

void RunStartGasBonusService::OnDelayElapsed(float)
{
    // Unsubscribes first, so none of the returns below can leave the callback ticking. The relic's
    // value at this moment decides, not the one at the start of the run.
    _tick.UnsubscribeOnUpdate({this, &RunStartGasBonusService::OnDelayElapsed});
    const float chance = RelicValue(_relicService, RelicIds::RunStartGasBonus);
    // Without the relic the flag stays clear, but the subscription is gone, so there is no second
    // try until StartSession.
    if (_consumed || chance <= 0.0f)
        return;
    _consumed = true;
    if (!Tavrik::Services::RngServiceExtensions::CheckChance(_rng, chance))
        return;
    _commands.ExecuteCommand(AddGasCommand{.Amount = GasBonusAmount});
    _messageBroker.Publish(RelicProcMessage{.RelicId = RelicIds::RunStartGasBonus});
}

} // namespace Quellmark
