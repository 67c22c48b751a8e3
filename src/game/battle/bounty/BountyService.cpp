/*
 * Runs the bounty cycle of a battle: a summon puts an enemy on the board and starts the cooldown,
 * the enemy's death pays its reward and opens the next bounty in sort order. Cooldown, readiness
 * and the active enemies live in the session's bounty model, where the marker service reads the
 * same list; unlocked ids and the best wave live in the saved player progress. StartSession must
 * run before TrySummon or Update has any effect and before deaths are heard, and StopSession ends
 * all of that.
 */
#include "game/battle/bounty/BountyService.h"

#include "engine/core/Format.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/contracts/TutorialActionKeys.h"
#include "game/contracts/tutorial/ITutorialTargetRegistry.h"
#include "game/contracts/tutorial/ITutorialWorldFollowService.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/records/ProgressRecords.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {

namespace {

constexpr float ToastSeconds = 1.0f;

// The first of the rows with the smallest sort index above `after`, in table order among equals.
const BountyConfig* NextBySortIndex(const std::vector<BountyConfig>& rows, std::optional<std::int32_t> after)
{
    // The result points into `rows` and is valid only while that vector stays unchanged. For sort
    // indexes 10, 30, 20 and `after` 10 it is the row with 20; past the highest index, or with no
    // rows, it is null.
    const BountyConfig* next = nullptr;
    for (const auto& row : rows)
        if ((!after || row.SortIndex > *after) && (!next || row.SortIndex < next->SortIndex))
            next = &row;
    return next;
}

// Rows of one sort index stay in table order, the order in which the unlock chain takes them.
std::vector<BountyConfig> SortedBySortIndex(const std::vector<BountyConfig>& rows)
{
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // std::ranges::sort doesn't keep equal elements in order, so the original position breaks
    // ties.
    std::ranges::sort(order, [&rows](std::size_t a, std::size_t b) {
        return rows[a].SortIndex != rows[b].SortIndex ? rows[a].SortIndex < rows[b].SortIndex : a < b;
    });
    std::vector<BountyConfig> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t index : order)
        sorted.push_back(rows[index]);
    return sorted;
}

} // namespace

BountyService::BountyService(Services services)
    : _services(services)
{
    _allConfigs = _services.Configs.GetConfigsList<BountyConfig>();
    // If two rows share an id, emplace keeps the first.
    for (const auto& row : _allConfigs)
        _configById.emplace(row.Id, row);
    // Must be loaded before the check below, as IsBountyUnlocked reads it.
    _progressData = DataServiceExtensions::GetOrLoadData<PlayerProgressData>(_services.Data);
    // The first bounty is open to everyone from the start.
    if (const auto* first = NextBySortIndex(_allConfigs, std::nullopt); first && !IsBountyUnlocked(first->Id))
    {
        _progressData->UnlockedBountyIds.push_back(first->Id);
        _services.Data.SaveData<PlayerProgressData>();
    }
}

BountyService::~BountyService()
{
    Unsubscribe();
}

bool BountyService::IsSummonReady() const
{
    return _services.Session.Bounty().IsSummonReady.Value();
}

float BountyService::CooldownRemaining() const
{
    return _services.Session.Bounty().CooldownRemaining.Value();
}

std::vector<BountyConfig> BountyService::GetUnlockedBounties() const
{
    std::vector<BountyConfig> unlocked;
    // Goes through the table rather than the saved ids, so a saved id that no longer has a row is
    // left out.
    for (const auto& row : _allConfigs)
        if (IsBountyUnlocked(row.Id))
            unlocked.push_back(row);
    return SortedBySortIndex(unlocked);
}

std::vector<BountyConfig> BountyService::GetAllBounties() const
{
    return SortedBySortIndex(_allConfigs);
}

bool BountyService::IsBountyUnlocked(std::int32_t bountyId) const
{
    const auto& ids = _progressData->UnlockedBountyIds;
    return std::find(ids.begin(), ids.end(), bountyId) != ids.end();
}

float BountyService::CooldownLength() const
{
    // The relic effect is a percentage: 25 leaves three quarters of the default cooldown.
    const float reduction = _services.Relics ? _services.Relics->GetEffectValue(CooldownReductionRelicEffect) : 0.0f;
    return DefaultCooldown * (1.0f - reduction / 100.0f);
}

std::int32_t BountyService::RewardOf(const BountyConfig& row) const
{
    const float bonus = _services.Relics ? _services.Relics->GetEffectValue(RewardBonusRelicEffect) : 0.0f;
    if (bonus <= 0.0f)
        return row.RewardAmount;
    // Fractions are cut off, not rounded: 15 with a bonus of 10 percent is 16.5 and pays 16.
    return static_cast<std::int32_t>(std::trunc(static_cast<float>(row.RewardAmount) * (1.0f + bonus / 100.0f)));
}

void BountyService::ShowToast(std::string_view key) const
{
    if (!_services.Toasts)
        return;
    // Without localization the toast shows the key itself.
    _services.Toasts->Show(_services.Localization ? _services.Localization->Get(key) : std::string(key), ToastSeconds);
}

void BountyService::TrySummon(std::int32_t bountyId)
{
    // The guard comes first, so an action it refuses shows no toast. The locked toast can appear
    // outside a running session, the cooldown toast only within one.
    if (_services.TutorialGuard &&
        !_services.TutorialGuard->TryEnterAction(Contracts::TutorialActionKeys::BountySummon(bountyId)))
        return;
    const auto found = _configById.find(bountyId);
    if (found == _configById.end())
        return;
    if (!IsBountyUnlocked(bountyId))
    {
        ShowToast(LocalizationKeys::ToastBountyLocked);
        return;
    }
    if (!_isRunning)
        return;
    if (!IsSummonReady())
    {
        ShowToast(LocalizationKeys::ToastBountyCooldown);
        return;
    }
    const BountyConfig row = found->second;
    const auto monster = Spawn(row);
    // A failed spawn returns before the model is touched, so it costs no cooldown.
    if (!monster)
        return;
    auto& model = _services.Session.Bounty();
    // The death handler knows a bounty enemy only by this entry. The whole model is updated before
    // the message goes out, so subscribers see the cooldown already running.
    model.ActiveBountyEnemies[monster->InstanceId()] = bountyId;
    model.CooldownRemaining.SetValue(CooldownLength());
    model.IsSummonReady.SetValue(false);
    _services.MessageBroker.Publish(BountySummonedMessage{.BountyId = bountyId});
    AttachTutorialTarget(*monster);
}

// Skips the tutorial guard, the unlock, the running session and the cooldown, and leaves the
// cooldown as it was. The enemy is still entered as a bounty, so its death pays and unlocks like
// any other while deaths are being heard.
void BountyService::ForceSummon(std::int32_t bountyId)
{
    const auto found = _configById.find(bountyId);
    if (found == _configById.end())
        return;
    if (const auto monster = Spawn(found->second))
    {
        _services.Session.Bounty().ActiveBountyEnemies[monster->InstanceId()] = bountyId;
        _services.MessageBroker.Publish(BountySummonedMessage{.BountyId = bountyId});
    }
}

std::optional<ScaledEnemyData> BountyService::BuildSpawnData(const BountyConfig& row) const
{
    const auto enemy = _services.Configs.TryGetConfig<EnemyConfig>(row.EnemyConfigId);
    if (!enemy)
        return std::nullopt;
    auto data = EnemyConfigExtensions::ToScaledData(*enemy);
    // The stage's own multipliers only: a bounty is as strong in wave 1 as in wave 30.
    const auto stage = _services.Configs.TryGetConfig<StageConfig>(_services.Session.Wave().CurrentStageId.Value());
    // Without a stage row the speed and health from ToScaledData stand.
    if (stage)
    {
        data.MoveSpeed = enemy->MoveSpeed * stage->SpeedMultiplier;
        // Health is cut to a whole number: 25 times 1.5 is 37.5 and gives 37. A result below 1 is
        // dropped, and the value from ToScaledData stays.
        const auto hp = static_cast<std::int64_t>(
            std::trunc(static_cast<double>(static_cast<float>(enemy->BaseHp) * stage->HpMultiplier)));
        if (hp >= 1)
            data.Hp = hp;
    }
    // A bounty pays its bounty reward alone.
    data.MineralReward = 0;
    data.IsBounty = true;
    data.ShowHpBar = true;
    data.HpBarYOffset = row.HpBarYOffset;
    return data;
}

Engine::Handle<EnemyFacade> BountyService::Spawn(const BountyConfig& row)
{
    const auto data = BuildSpawnData(row);
    if (!data)
        return {};
    const auto position = _services.Board.GetSpawnPosition(_services.Rng);
    // Whether the spawn worked is read from the length of the active list: no growth means no
    // enemy. The new one is taken from the end, so this depends on the spawner appending there.
    const std::size_t before = _services.Spawner.ActiveEnemies().size();
    _services.Spawner.SpawnEnemy(*data, position, true);
    const auto& active = _services.Spawner.ActiveEnemies();
    if (active.size() <= before)
        return {};
    return active.back();
}

void BountyService::AttachTutorialTarget(const EnemyFacade& monster) const
{
    // The first monster keeps the placeholder while it lives; the spawner takes it off when it goes.
    if (!_services.TutorialFollow || !_services.TutorialTargets || _services.TutorialTargets->TryGet(TutorialTarget))
        return;
    _services.TutorialFollow->Attach(std::string(TutorialTarget), monster.OwnerHandle());
}

void BountyService::ResetCooldown()
{
    // Unlike the countdown in Update, this publishes no BountyCooldownReadyMessage.
    auto& model = _services.Session.Bounty();
    model.CooldownRemaining.SetValue(0.0f);
    model.IsSummonReady.SetValue(true);
}

void BountyService::StartSession(bool skipInitialCooldown)
{
    _isRunning = true;
    auto& model = _services.Session.Bounty();
    // Reset comes first so that it can't undo the cooldown set below.
    model.Reset();
    if (skipInitialCooldown)
    {
        model.CooldownRemaining.SetValue(0.0f);
        model.IsSummonReady.SetValue(true);
    }
    else
        model.CooldownRemaining.SetValue(CooldownLength());
    // Starting again without a stop in between must not subscribe a second time.
    if (!_subscribed)
    {
        _services.MessageBroker.Subscribe<EnemyDiedMessage>({this, &BountyService::OnEnemyDied});
        _subscribed = true;
    }
}

void BountyService::Unsubscribe()
{
    if (!_subscribed)
        return;
    _services.MessageBroker.Unsubscribe<EnemyDiedMessage>(this);
    _subscribed = false;
}

// Deaths after this pay nothing and unlock nothing. Clearing the list also makes the marker
// service drop its markers at its next late update.
void BountyService::StopSession()
{
    _isRunning = false;
    Unsubscribe();
    _services.Session.Bounty().ActiveBountyEnemies.clear();
}

void BountyService::Cleanup()
{
    _isRunning = false;
    _services.Session.Bounty().Reset();
}

void BountyService::Update(float deltaTime)
{
    auto& model = _services.Session.Bounty();
    if (!_isRunning || model.IsSummonReady.Value())
        return;
    // Time past the end isn't carried over: 0.02 left and a step of 0.05 store 0, not -0.03.
    const float remaining = model.CooldownRemaining.Value() - deltaTime;
    if (remaining > 0.0f)
    {
        model.CooldownRemaining.SetValue(remaining);
        return;
    }
    model.CooldownRemaining.SetValue(0.0f);
    // Set before publishing, so a subscriber may summon at once. It also stops the countdown
    // above, so the message goes out once per cooldown.
    model.IsSummonReady.SetValue(true);
    _services.MessageBroker.Publish(BountyCooldownReadyMessage{});
}

void BountyService::OnEnemyDied(const EnemyDiedMessage& message)
{
    // A conversion by mind control claims the reward as a kill does; either way it pays once.
    auto& active = _services.Session.Bounty().ActiveBountyEnemies;
    const auto entry = active.find(message.InstanceId);
    // Ordinary enemies end here, since only bounty enemies have an entry.
    if (entry == active.end())
        return;
    const std::int32_t bountyId = entry->second;
    // Removed before the payout, so a second message for the same enemy finds nothing to pay.
    active.erase(entry);
    const auto found = _configById.find(bountyId);
    if (found == _configById.end())
        return;
    const BountyConfig row = found->second;
    const std::int32_t reward = RewardOf(row);
    // Any reward type other than gas is paid in minerals.
    if (row.RewardType == WaveRewardType::Gas)
        _services.Commands.ExecuteCommand(AddGasCommand{.Amount = reward});
    else
        _services.Commands.ExecuteCommand(AddMineralCommand{.Amount = reward});
    _services.MessageBroker.Publish(BountyEnemyDiedMessage{.BountyId = bountyId, .RewardAmount = reward});
    // Comes last, so subscribers hear of the death before the unlock it causes.
    UnlockAfter(row);
}

// Opens one step at a time. With sort indexes 1, 2 and 3, the first kill of 1 opens 2; killing 1
// again finds 2 open and stops, without moving on to 3. The last bounty has no successor.
void BountyService::UnlockAfter(const BountyConfig& killed)
{
    const auto* next = NextBySortIndex(_allConfigs, killed.SortIndex);
    if (!next || IsBountyUnlocked(next->Id))
        return;
    Unlock(next->Id);
}

// Adds the id without looking for it, so the caller must have checked that it is still locked.
// Progress is saved before subscribers are told.
void BountyService::Unlock(std::int32_t bountyId)
{
    _progressData->UnlockedBountyIds.push_back(bountyId);
    _services.Data.SaveData<PlayerProgressData>();
    _services.MessageBroker.Publish(BountyUnlockedMessage{.NewlyUnlockedIds = {bountyId}});
}

bool BountyService::ProcessGameOver(std::int32_t waveReached)
{
    // Only a higher wave counts: with a best of 12, reaching 12 returns false and publishes
    // nothing, though the progress is saved either way.
    const bool rose = waveReached > _progressData->HighestWaveReached;
    if (rose)
        _progressData->HighestWaveReached = waveReached;
    _services.Data.SaveData<PlayerProgressData>();
    if (rose)
        _services.MessageBroker.Publish(MilestoneProgressChangedMessage{.HighestWaveReached = waveReached});
    return rose;
}

} // namespace Quellmark
