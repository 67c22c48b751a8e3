/*
 * Applies the combat effects of the active Ark modules during a battle. Start clears the progress
 * of the last run, picks the module service and subscribes to enemy deaths; Update then runs each
 * effect against the wave clock, and Stop ends both paths. Periodic effects compare the whole
 * periods elapsed with a stored count, so they need no timers of their own. Module values are read
 * again at each use, and a missing value means the effect does nothing. Healing on a kill is
 * driven by the death message and shares its heal step with regeneration.
 */
#include "game/modes/ark/battle/ArkModuleCombatEffectService.h"

#include "engine/core/Numbers.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/PrivateSeeds.h"
#include "game/contracts/battle/IBattleArena.h"
#include "game/contracts/modes/IArkEnemySlowdownState.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/types/DamagePayload.h"
#include "game/modes/ark/battle/IArkTempCardService.h"

#include <algorithm>
#include <cmath>

namespace Quellmark::Modes {

namespace {

using Kind = ArkModuleEffectType;

// A whole amount of at least 1 and at most the largest 32-bit value. The module values are single
// floats and every share of health is taken in single precision with them: 3.3 percent of 1000 is 33,
// where the double product of the float 3.3 lies just under it and would truncate to 32.
std::int32_t CappedAmount(float amount)
{
    // The lower bound is applied after the conversion, so a share of 0.3 becomes 1 and not 0.
    return std::max(1, Engine::ToInt32Saturating(std::min(amount, 2147483647.0f)));
}

} // namespace

ArkModuleCombatEffectService::ArkModuleCombatEffectService(const Services& services)
    : _session(services.Session)
    , _givenModules(services.Modules)
    , _gameSession(services.GameSession)
    , _commands(services.Commands)
    , _messageBroker(services.MessageBroker)
    , _slowdown(services.Slowdown)
    , _arena(services.Arena)
    , _tempCards(services.TempCards)
    , _killHealRandom(Tavrik::Services::PrivateSeeds::For("ArkModuleCombatEffectService"))
{
    // The pulse and the slowdown visuals share this buffer, and each clears it when done.
    _enemies.reserve(64);
}

ArkModuleCombatEffectService::~ArkModuleCombatEffectService()
{
    // Takes the death subscription back while the object is still whole.
    Stop();
    _lifetime.End();
}

void ArkModuleCombatEffectService::Start()
{
    if (_isRunning)
        return;
    // All progress must return to zero here, because Stop leaves it as it was and an old count
    // would hold back the first periods of a new run.
    _pulseCount = _regenCount = _shieldCount = _slowdownCount = 0;
    _manaBonusApplied = false;
    _manaRestoreSteps = 0;
    _stageStartChoiceDone = false;
    _lowHealthChoiceDone = false;
    _periodicChoiceCount = _periodicChoicesGranted = 0;
    if (!_givenModules)
    {
        auto found = Tavrik::Services::MainInstaller::TryResolve<Contracts::IArkModuleService>();
        // The shared pointer is kept as a member so that the raw pointer taken from it below stays
        // valid while the effects run.
        _boundModules = found ? *found : nullptr;
    }
    _modules = _givenModules ? _givenModules : _boundModules.get();
    _isRunning = true;
    _slowdown.Reset();
    _messageBroker.Subscribe<EnemyDiedMessage>({this, &ArkModuleCombatEffectService::OnEnemyDied});
}

void ArkModuleCombatEffectService::Stop()
{
    if (!_isRunning)
        return;
    _isRunning = false;
    _slowdown.Reset();
    _messageBroker.Unsubscribe<EnemyDiedMessage>(this);
}

// Gives no value both without a module service and when the service has none for this effect, so
// callers test once for both.
std::optional<float> ArkModuleCombatEffectService::Value(ArkModuleEffectType type, std::int32_t index) const
{
    return _modules ? _modules->TryGetActiveModuleEffectValue(type, index) : std::nullopt;
}

// Counts whole periods since the wave clock's zero: 25 seconds with a period of 10 give 2. A
// period of zero or less counts as no effect, which also keeps it out of the division.
std::optional<std::int32_t> ArkModuleCombatEffectService::DuePeriods(ArkModuleEffectType type, float seconds) const
{
    const auto period = Value(type, PeriodIndex);
    if (!period || *period <= 0.0f)
        return std::nullopt;
    return Engine::ToInt32Saturating(seconds / *period);
}

// Fires at most once per call. If a long frame takes the count from 1 to 3, the effect runs once
// and the skipped period is not made up. The period is also used up when the caller then finds no
// usable amount.
bool ArkModuleCombatEffectService::TakeNewPeriod(ArkModuleEffectType type, float seconds,
                                                 std::int32_t& firedCount) const
{
    const auto due = DuePeriods(type, seconds);
    if (!due || *due <= firedCount)
        return false;
    firedCount = *due;
    return true;
}

void ArkModuleCombatEffectService::Update(float)
{
    if (!_isRunning || !_session.IsActive())
        return;
    const float seconds = _gameSession.Wave().WaveElapsedSeconds;
    // A pulse may kill the last enemy and end the run inside this frame; the steps after it stop then.
    RunPulse(seconds);
    if (!_isRunning)
        return;
    RunRegeneration(seconds);
    RunShield(seconds);
    RunSlowdown(seconds);
    RunManaBonus(seconds);
    RunManaRestore();
    RunStageStartChoice();
    RunLowHealthChoice();
    RunPeriodicChoice(seconds);
}

void ArkModuleCombatEffectService::RunPulse(float seconds)
{
    if (!TakeNewPeriod(Kind::PeriodicEnemyDamage, seconds, _pulseCount))
        return;
    const auto percent = Value(Kind::PeriodicEnemyDamage, PulseDamagePercentIndex);
    if (!percent || *percent <= 0.0f)
        return;
    _arena.Effects().SpawnEffect(_arena.BunkerPosition(), PulseVfxAddressable);
    _arena.CollectLiveEnemies(_enemies);
    // Damage can end the run in the middle of the loop, so the running flag is tested before each
    // enemy. The index and the copied entry do not depend on the buffer staying in place during
    // the damage call.
    for (std::size_t i = 0; i < _enemies.size() && _isRunning; ++i)
    {
        const auto enemy = _enemies[i];
        // The list was taken before the first hit, so an enemy on it may have died since.
        if (!enemy.Model->IsAlive.Value())
            continue;
        // The share is taken from maximum health, not from what is left: 5 percent of 240 is 12 on
        // each pulse.
        const auto damage = CappedAmount(static_cast<float>(enemy.Model->MaxHp) * *percent / 100.0f);
        const auto payload =
            DamagePayload::BypassingPlayerBonuses(static_cast<float>(damage), ElementType::None, false, 0, true, true);
        const auto dealt = _arena.ApplyDirectDamage(enemy.Model, payload);
        if (dealt > 0)
            _arena.ShowDamageNumber(dealt, enemy.Position, ElementType::Thunder);
    }
    _enemies.clear();
}

void ArkModuleCombatEffectService::RunRegeneration(float seconds)
{
    if (!TakeNewPeriod(Kind::PeriodicHealthRegen, seconds, _regenCount))
        return;
    if (const auto percent = Value(Kind::PeriodicHealthRegen, RegenPercentIndex); percent && *percent > 0.0f)
        HealBunker(*percent);
}

void ArkModuleCombatEffectService::RunShield(float seconds)
{
    if (!TakeNewPeriod(Kind::TimedImmunityBonus, seconds, _shieldCount))
        return;
    // The period has already been taken, so a shield that comes due while the bunker is dead is
    // not granted later.
    const auto layers = Value(Kind::TimedImmunityBonus, ImmunityCountIndex);
    if (_gameSession.Player().IsAlive.Value() && layers && *layers > 0.0f)
        _arena.GrantBunkerShield(Engine::ToInt32Saturating(*layers));
}

void ArkModuleCombatEffectService::RunSlowdown(float seconds)
{
    const auto due = DuePeriods(Kind::PeriodicEnemySlowdown, seconds);
    const auto rate = Value(Kind::PeriodicEnemySlowdown, SlowdownRateIndex);
    // Checked on each update, so the enemies return to full speed as soon as the module no longer
    // gives a period or a rate.
    if (!due || *due < 1 || !rate || *rate <= 0.0f)
    {
        _slowdown.Reset();
        return;
    }
    // The slowdown grows with each period: a rate of 5 after three periods is 15 percent, a factor
    // of 0.85.
    _slowdown.SetReductionPercent(*rate * static_cast<float>(*due));
    // From here on there are only visuals, which play when a further period is reached and not on
    // every frame.
    if (*due <= _slowdownCount)
        return;
    _slowdownCount = *due;
    auto& effects = _arena.Effects();
    float duration = SlowdownVfxFallbackDurationSec;
    // The effect's registered lifetime is preferred, and the fixed duration serves when none is
    // found.
    if (float registered = 0; effects.TryGetEffectLifetime(std::string(SlowdownVfxAddressable), registered))
        duration = registered;
    _arena.CollectLiveEnemies(_enemies);
    for (const auto& enemy : _enemies)
        if (const auto transform = _arena.EnemyTransform(enemy.InstanceId))
            effects.SpawnAttached(transform, SlowdownVfxAddressable, duration, 0, false);
    _enemies.clear();
}

void ArkModuleCombatEffectService::RunManaBonus(float seconds)
{
    if (_manaBonusApplied)
        return;
    const auto time = Value(Kind::TimedRandomUnitManaBonus, ManaBonusTriggerTimeIndex);
    if (!time || seconds < *time)
        return;
    // Marked before the rate is read, so the bonus gets one attempt per run even when the rate
    // turns out missing or zero.
    _manaBonusApplied = true;
    if (const auto rate = Value(Kind::TimedRandomUnitManaBonus, ManaBonusRateIndex); rate && *rate > 0.0f)
        _arena.BoostRandomUnitManaRecovery(1.0f + *rate / 100.0f);
}

void ArkModuleCombatEffectService::RunManaRestore()
{
    const auto step = Value(Kind::HealthThresholdManaRestore, ManaRestoreLossStepIndex);
    const auto& player = _gameSession.Player();
    if (!step || *step <= 0.0f || player.MaxHp() < 1)
        return;
    // Widened to 64 bits because the loss times 100 can pass the 32-bit range.
    const std::int64_t lost = static_cast<std::int64_t>(player.MaxHp()) - player.CurrentHp.Value();
    // Counts the whole steps of lost health: with 1000 maximum health, 350 lost and a step of 10
    // percent, 35000 / 10000 is 3.5, which makes 3 steps.
    const auto steps =
        Engine::ToInt32Saturating(static_cast<float>(lost * 100) / (static_cast<float>(player.MaxHp()) * *step));
    // The stored count is the highest reached and never drops within a run, so health that is
    // healed and lost again gives no second refill. Losing several steps at once fills the mana
    // once.
    if (steps <= _manaRestoreSteps)
        return;
    _manaRestoreSteps = steps;
    _arena.FillAllUnitsMana();
}

void ArkModuleCombatEffectService::RunStageStartChoice()
{
    if (_stageStartChoiceDone)
        return;
    // Settled on the first update whatever the modules say, so a module that becomes active later
    // in the run gives no opening choice.
    _stageStartChoiceDone = true;
    if (const auto count = Value(Kind::StageStartCardSelection, StageStartCardCountIndex); count && *count >= 1.0f)
        _tempCards.EnqueueSelection(Engine::ToInt32Saturating(*count));
}

void ArkModuleCombatEffectService::RunLowHealthChoice()
{
    if (_lowHealthChoiceDone)
        return;
    const auto threshold = Value(Kind::LowHealthCardSelection, LowHealthCardThresholdIndex);
    const auto& player = _gameSession.Player();
    // Compares without dividing: 300 of 1000 health at a threshold of 30 is 30000 against 30000,
    // which is not greater, so the choice is due exactly at the threshold.
    if (!player.IsAlive.Value() || player.MaxHp() <= 0 || !threshold || *threshold <= 0.0f ||
        static_cast<float>(static_cast<std::int64_t>(player.CurrentHp.Value()) * 100) >
            *threshold * static_cast<float>(player.MaxHp()))
        return;
    // Set only once the threshold is met, and then kept, so healing and falling again offers
    // nothing more.
    _lowHealthChoiceDone = true;
    if (const auto count = Value(Kind::LowHealthCardSelection, LowHealthCardCountIndex); count && *count >= 1.0f)
        _tempCards.EnqueueSelection(Engine::ToInt32Saturating(*count));
}

void ArkModuleCombatEffectService::RunPeriodicChoice(float seconds)
{
    if (!TakeNewPeriod(Kind::PeriodicCardSelection, seconds, _periodicChoiceCount))
        return;
    const auto perPeriod = Value(Kind::PeriodicCardSelection, PeriodicCardPerTriggerIndex);
    const auto most = Value(Kind::PeriodicCardSelection, PeriodicCardMaxTotalIndex);
    if (!perPeriod || *perPeriod < 1.0f || !most || *most < 1.0f)
        return;
    // The total limits the last grant: with 2 per period and at most 5, the grants are 2, 2 and 1,
    // and later periods give nothing.
    const auto left = Engine::ToInt32Saturating(*most) - _periodicChoicesGranted;
    if (left < 1)
        return;
    const auto count = std::min(Engine::ToInt32Saturating(*perPeriod), left);
    _periodicChoicesGranted += count;
    _tempCards.EnqueueSelection(count);
}

void ArkModuleCombatEffectService::HealBunker(float percent)
{
    const auto& player = _gameSession.Player();
    // A heal must not reach a dead bunker, for instance from a kill reported after its death.
    if (!player.IsAlive.Value() || player.MaxHp() <= 0)
        return;
    _commands.ExecuteCommand(
        HealPlayerCommand{.Amount = CappedAmount(percent * static_cast<float>(player.MaxHp()) / 100.0f)});
}

void ArkModuleCombatEffectService::OnEnemyDied(const EnemyDiedMessage& message)
{
    // Enemies that are removed without being killed carry no actual kill and give no heal.
    if (!_isRunning || !_session.IsActive() || !message.IsActualKill)
        return;
    const auto chance = Value(Kind::HealOnKillChance, KillHealChanceIndex);
    if (!chance || *chance <= 0.0f)
        return;
    // The roll lies from 0 up to but not including 1, so a chance of 100 always passes, and one of
    // 25 passes for rolls below 0.25.
    const double roll = static_cast<double>(_killHealRandom() >> 8) / 16777216.0;
    if (roll * 100.0 >= *chance)
        return;
    if (const auto percent = Value(Kind::HealOnKillChance, KillHealPercentIndex); percent && *percent > 0.0f)
        HealBunker(*percent);
}

} // namespace Quellmark::Modes
