/*
 * Runs the mode's stored progress: the theme of the day, difficulties, reward slots, challenge
 * counts with their purchase, and the scores sent to the server. An entry spends a challenge and
 * notes its theme; the run-ended message then raises the stage's records and, for a run that
 * counts, keeps the score as pending and starts its submission. The best progress opens reward
 * slots, whose claim pays out and may open the next difficulty. These methods share the one
 * progress record behind _records, and a helper that changes it without saving leaves the save to
 * its caller.
 */
#include "game/modes/horde/HordeService.h"

#include "engine/core/DateTime.h"
#include "engine/core/Error.h"
#include "engine/core/Numbers.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IPassService.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/ISkinEquipService.h"
#include "game/contracts/IToastService.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/HordeProgressData.h"
#include "game/data/rewards/WalletRewardCommandDispatcher.h"
#include "game/modes/horde/HordeConfigRows.h"
#include "game/modes/horde/HordeRewardMerge.h"
#include "game/modes/horde/HordeSettings.h"
#include "game/modes/horde/IHordeSeasonService.h"
#include "game/modes/horde/IHordeServerGateway.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/PendingOperation.h"

#include <algorithm>

namespace Quellmark::Modes {
namespace {

// Gives the first entry that matches, or null. The pointer goes into the vector itself, so it must
// not be used after something is added to that vector.
template <typename Entry, typename Match>
Entry* FindEntry(std::vector<Entry>& entries, Match match)
{
    auto found = std::find_if(entries.begin(), entries.end(), match);
    return found == entries.end() ? nullptr : &*found;
}

// The server took nothing only when it refused the score itself, beyond what a run can make; a score
// refused so is refused again however often it goes. Any other failure may have followed a score it took.
bool ScoreNotTaken(const Server::ServerResponse<Engine::JsonValue>& answer)
{
    return answer.ErrorKind == Server::ServerErrorKind::Server && answer.Code == HordeService::ServerCodeScoreRefused;
}

} // namespace

// The persist gate and the save sync are stored as plain pointers without the RequiredArgument
// check, and are handed as they are to the helpers that batch writes and store the record first.
HordeService::HordeService(const HordeServiceDependencies& d)
    : _configs(RequiredArgument(d.ConfigsProvider, "configsProvider"))
    , _records(d.DataService, d.ToastService, d.LocalizationService)
    , _time(RequiredArgument(d.TimeService, "timeService"))
    , _broker(RequiredArgument(d.MessageBroker, "messageBroker"))
    , _wallet(RequiredArgument(d.WalletModel, "walletModel"))
    , _walletCommands(RequiredArgument(d.WalletCommandService, "walletCommandService"))
    , _arkWalletCommands(RequiredArgument(d.ArkWalletCommandService, "arkWalletCommandService"))
    , _userProfile(RequiredArgument(d.UserProfile, "userProfile"))
    , _pass(RequiredArgument(d.PassService, "passService"))
    , _season(RequiredArgument(d.SeasonService, "seasonService"))
    , _gateway(RequiredArgument(d.ServerGateway, "serverGateway"))
    , _redDots(RequiredArgument(d.RedDotService, "redDotService"))
    , _cosmetics(RequiredArgument(d.ProfileCosmeticService, "profileCosmeticService"))
    , _skins(RequiredArgument(d.SkinEquipService, "skinEquipService"))
    , _skillCollection(RequiredArgument(d.SkillCollectionService, "skillCollectionService"))
    , _persistGate(d.PersistGate)
    , _sync(d.SaveSync)
{
    _broker.Subscribe<HordeRunEndedMessage>({this, &HordeService::OnRunEnded});
    _broker.Subscribe<LevelUpMessage>({this, &HordeService::OnLevelUp});
    // Comes last because it already reads the configs, the record and the pass service, which must
    // all be set by then.
    RefreshRedDots();
}

HordeService::~HordeService()
{
    _lifetime.End();
}

void HordeService::Dispose()
{
    // The flag is set and tested in one step, so a second call returns before it touches the
    // broker again.
    if (std::exchange(_disposed, true))
        return;
    _broker.Unsubscribe<HordeRunEndedMessage>(this);
    _broker.Unsubscribe<LevelUpMessage>(this);
}

bool HordeService::IsUnlocked() const
{
    // A condition below 1 means the mode is open from the start; otherwise the player's level must
    // have reached it, so a condition of 10 opens at level 10 itself.
    const auto needed = ReadHordeSettings(_configs).UnlockCondition;
    return needed < 1 || _userProfile.Level().Value() >= needed;
}

HordeThemeConfig HordeService::GetTodayTheme() const
{
    const auto themes = HordeRows<HordeThemeConfig>(_configs);
    if (themes.empty())
        return {};
    // Rotation orders count from 0. With 3 themes and 7 whole days since the base date, 7 % 3
    // gives order 1. A base date that cannot be parsed or still lies ahead leaves order 0.
    std::int64_t order = 0;
    const auto base = Engine::DateTime::TryParseExact(ReadHordeSettings(_configs).ThemeRotationBaseDateUtc,
                                                      UtcDateFormat, Engine::DateTimeKind::Utc);
    if (base)
    {
        const auto days = (_time.DateTimeUtcNow().Date() - base->Date()).Ticks() / Engine::TimeSpan::TicksPerDay;
        if (days >= 0)
            order = days % static_cast<std::int64_t>(themes.size());
    }
    for (const auto& theme : themes)
        if (theme.RotationOrder == order)
            return theme;
    // When no row has the wanted order, for example through a gap in the table, the first row
    // stands in, so a table with rows always yields a theme.
    return themes.front();
}

bool HordeService::IsTodayTheme(std::int32_t themeId) const
{
    // The check above 0 keeps a missing theme from matching a caller that passes 0.
    const auto today = GetTodayTheme().ThemeId;
    return today > 0 && today == themeId;
}

std::int32_t HordeService::GetSecondsUntilNextTheme() const
{
    // The clock is read once, so both ends of the subtraction belong to the same day. At 23:59:30
    // UTC this gives 30, at midnight exactly 86400, and a part of a second is cut off.
    const auto now = _time.DateTimeUtcNow();
    const auto midnight = now.Date().AddDays(1);
    return static_cast<std::int32_t>((midnight - now).Ticks() / Engine::TimeSpan::TicksPerSecond);
}

std::int32_t HordeService::GetCurrentDifficulty(std::int32_t themeId) const
{
    auto& progress = _records.Progress().ThemeProgresses;
    const auto* entry = FindEntry(progress, [&](const auto& e) { return e.ThemeId == themeId; });
    // The difficulty is worked out from the stored one, which is taken as at least 1 and may lie
    // past the last stage, since a claim of the clear slot stores the next number without looking
    // whether such a stage exists.
    const auto saved = entry ? std::max(1, entry->HighestDifficulty) : 1;
    return ClampToExistingStage(themeId, saved);
}

std::int32_t HordeService::ClampToExistingStage(std::int32_t themeId, std::int32_t saved) const
{
    // Finds the highest existing difficulty that is not above the saved one. With stages 1, 2 and
    // 5, a saved 5 stays 5 and a saved 4 becomes 2. If the theme has no stage at or below it, the
    // saved number comes back unchanged.
    std::optional<std::int32_t> below;
    for (const auto& row : HordeRows<HordeStageConfig>(_configs))
    {
        if (row.ThemeId != themeId)
            continue;
        if (row.Difficulty == saved)
            return saved;
        if (row.Difficulty < saved && (!below || row.Difficulty > *below))
            below = row.Difficulty;
    }
    return below.value_or(saved);
}

std::int32_t HordeService::GetMaxProgress(std::int32_t themeId, std::int32_t difficulty) const
{
    auto& entries = _records.Progress().ThemeMaxProgress;
    const auto* entry =
        FindEntry(entries, [&](const auto& e) { return e.ThemeId == themeId && e.Difficulty == difficulty; });
    return entry ? entry->MaxProgress : 0;
}

std::int64_t HordeService::GetHighScore(std::int32_t themeId, std::int32_t difficulty) const
{
    auto& entries = _records.Progress().StageHighScores;
    const auto* entry =
        FindEntry(entries, [&](const auto& e) { return e.ThemeId == themeId && e.Difficulty == difficulty; });
    return entry ? entry->HighScore : 0;
}

bool HordeService::IsNewRecord(std::int32_t themeId, std::int32_t difficulty, std::int64_t score) const
{
    // An equal score is no record. OnRunEnded writes the score into the same entry, so this must
    // be asked before that message is handled: afterwards the run's own score is already the high
    // score.
    return GetHighScore(themeId, difficulty) < score;
}

std::vector<HordeWaveRewardConfig> HordeService::SelectRewardRows(std::int32_t themeId, std::int32_t difficulty) const
{
    // Rows made for the theme replace the generic rows of theme 0 as a whole; the two are not
    // mixed. A theme with a single row of its own at this difficulty therefore shows just that one
    // slot.
    std::vector<HordeWaveRewardConfig> own;
    std::vector<HordeWaveRewardConfig> generic;
    for (const auto& row : HordeRows<HordeWaveRewardConfig>(_configs))
    {
        if (row.Difficulty != difficulty)
            continue;
        if (row.ThemeId == themeId)
            own.push_back(row);
        else if (row.ThemeId == 0)
            generic.push_back(row);
    }
    auto chosen = own.empty() ? std::move(generic) : std::move(own);
    // By slot, rows of one slot in table order.
    for (std::size_t i = 1; i < chosen.size(); ++i)
        for (std::size_t j = i; j > 0 && chosen[j].SlotIndex < chosen[j - 1].SlotIndex; --j)
            std::swap(chosen[j], chosen[j - 1]);
    return chosen;
}

std::vector<HordeRewardSlotStatus> HordeService::GetRewardSlotStatuses(std::int32_t themeId,
                                                                       std::int32_t difficulty) const
{
    // States are worked out anew on each call from the best progress and the claimed slots; only
    // the claims are stored. Changed config rows therefore take effect at once, while a slot
    // already claimed stays claimed.
    const auto maxProgress = GetMaxProgress(themeId, difficulty);
    const auto clearProgress = ReadHordeSettings(_configs).ClearProgress;
    auto& claims = _records.Progress().ClaimedRewards;
    const auto* claimed =
        FindEntry(claims, [&](const auto& e) { return e.ThemeId == themeId && e.Difficulty == difficulty; });
    std::vector<HordeRewardSlotStatus> statuses;
    for (const auto& row : SelectRewardRows(themeId, difficulty))
    {
        // A negative requirement marks the clear slot, which needs the settings' ClearProgress,
        // and stays locked while that is not above 0. With ClearProgress 20 and a best of 12, a
        // slot needing 10 is claimable, while one needing 15 and the clear slot are locked. The
        // claimed check goes first so that a paid slot cannot become claimable again.
        auto state = HordeRewardSlotState::Locked;
        if (claimed &&
            std::ranges::find(claimed->ClaimedSlotIndices, row.SlotIndex) != claimed->ClaimedSlotIndices.end())
            state = HordeRewardSlotState::Claimed;
        else if (row.RequiredProgress < 0 ? clearProgress > 0 && maxProgress >= clearProgress
                                          : maxProgress >= row.RequiredProgress)
            state = HordeRewardSlotState::Claimable;
        statuses.push_back({.SlotIndex = row.SlotIndex,
                            .RequiredProgress = row.RequiredProgress,
                            .RewardType = row.RewardType,
                            .RewardAmount = row.RewardAmount,
                            .RandomBoxId = row.RandomBoxId,
                            .State = state});
    }
    return statuses;
}

bool HordeService::HasClaimableReward(std::int32_t themeId, std::int32_t difficulty) const
{
    return std::ranges::any_of(GetRewardSlotStatuses(themeId, difficulty),
                               [](const auto& slot) { return slot.State == HordeRewardSlotState::Claimable; });
}

bool HordeService::GrantCurrency(StageRewardType type, std::int32_t amount)
{
    // The wallet dispatcher is tried first, and tickets, which live in this mode's own record, are
    // added here when it declines them. False means that nothing was granted, so callers must not
    // count the amount.
    if (WalletRewardCommandDispatcher::TryGrant(_walletCommands, &_arkWalletCommands, type, amount))
        return true;
    if (type != StageRewardType::HordeTicket)
        return false;
    AddTickets(amount);
    return true;
}

HordeClaimResult HordeService::TryClaimAvailableRewards(std::int32_t themeId, std::int32_t difficulty)
{
    HordeClaimResult result;
    std::vector<HordeRewardSlotStatus> kept;
    // The slots to pay are copied out before anything is granted, and the same list is used for
    // the payment and for the marks, so both cover exactly the same slots.
    for (const auto& slot : GetRewardSlotStatuses(themeId, difficulty))
        if (slot.State == HordeRewardSlotState::Claimable)
            kept.push_back(slot);
    if (kept.empty())
    {
        _records.Toast(LocalizationKeys::HordeToastNoClaimableReward);
        return result;
    }
    // The rewards and the slots' marks land together: a quit between them would pay the slots twice.
    const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
    HordeRewardMerge merged;
    bool clearSlot = false;
    for (const auto& slot : kept)
    {
        merged.Add(slot.RewardType, slot.RewardAmount, slot.RandomBoxId);
        clearSlot = clearSlot || slot.RequiredProgress < 0;
    }
    merged.Grant([this](StageRewardType type, std::int32_t amount) { return GrantCurrency(type, amount); },
                 result.GrantedItems, result.BoxResults);

    auto& claims = _records.Progress().ClaimedRewards;
    auto* claimed =
        FindEntry(claims, [&](const auto& e) { return e.ThemeId == themeId && e.Difficulty == difficulty; });
    if (!claimed)
        claimed = &claims.emplace_back(
            HordeClaimedRewardEntry{.ThemeId = themeId, .Difficulty = difficulty, .ClaimedSlotIndices = {}});
    // Two rows may share a slot index. Both are paid in this claim, but the index is stored once,
    // and that one mark closes both from then on.
    for (const auto& slot : kept)
        if (std::ranges::find(claimed->ClaimedSlotIndices, slot.SlotIndex) == claimed->ClaimedSlotIndices.end())
            claimed->ClaimedSlotIndices.push_back(slot.SlotIndex);
    // The next difficulty opens with the claim of the clear slot, not with the clear itself.
    if (clearSlot)
        PromoteDifficulty(themeId, difficulty);
    // One save covers the marks and the raised difficulty. The red dot is refreshed after them,
    // because it reads both.
    _records.Save();
    RefreshRedDots();
    result.Claimed = true;
    return result;
}

void HordeService::PromoteDifficulty(std::int32_t themeId, std::int32_t difficulty)
{
    // Does not save; the caller does. The larger number wins, so claiming the clear slot of
    // difficulty 2 when 5 is already open gives max(5, 3) and leaves 5.
    auto& progress = _records.Progress().ThemeProgresses;
    if (auto* entry = FindEntry(progress, [&](const auto& e) { return e.ThemeId == themeId; }))
        entry->HighestDifficulty = std::max(entry->HighestDifficulty, difficulty + 1);
    else
        progress.push_back({.ThemeId = themeId, .HighestDifficulty = difficulty + 1});
}

RewardAmounts HordeService::GrantRunEndRewards(std::int32_t difficulty, std::int32_t clearedWaves)
{
    // The totals hold what was really granted, for display: a currency that no one took or a box
    // that could not be opened is left out. Several rows of one type add up and stop at the
    // largest number instead of wrapping.
    RewardAmounts totals;
    if (difficulty < 1 || clearedWaves < 1)
        return totals;
    auto add = [&totals](StageRewardType type, std::int32_t amount) {
        totals[type] = Engine::SaturatingAdd(totals[type], amount);
    };
    for (const auto& row : HordeRows<HordeRunRewardConfig>(_configs))
    {
        if (row.Difficulty != difficulty || row.RewardAmountPerWave <= 0)
            continue;
        // The amount grows with the waves cleared: 3 per wave over 12 waves makes 36. For a row
        // with a box id the same number is how many boxes are opened.
        const auto amount = Engine::SaturatingMul(row.RewardAmountPerWave, clearedWaves);
        if (row.RandomBoxId < 1)
        {
            if (row.RewardType != StageRewardType::None && GrantCurrency(row.RewardType, amount))
                add(row.RewardType, amount);
            continue;
        }
        std::vector<RandomBoxOpenResult> opened;
        if (!WalletRewardCommandDispatcher::TryGrantRandomBox(row.RandomBoxId, amount, opened))
            continue;
        for (const auto& draw : opened)
        {
            // A draw that was converted counts under the type it was turned into, since that is
            // what the player received.
            const auto type = draw.ConvertedToRankUpStone ? draw.ConvertedRewardType : draw.RewardType;
            if (type != StageRewardType::None)
                add(type, draw.Amount);
        }
    }
    return totals;
}

HordeProgressData& HordeService::GetFreshDailyState()
{
    // Call this before reading or changing a daily count, as it may reset the record. Dates are
    // compared as text for equality, so any other stored date, even a later one after the clock
    // was moved back, starts a new day.
    auto& progress = _records.Progress();
    auto& daily = progress.DailyChallenge;
    const auto today = _time.DateTimeUtcNow().ToString(UtcDateFormat);
    if (daily.LastResetUtcDate == today)
        return progress;
    // Extra challenges survive the day; a lower count is filled up to the daily number.
    const auto dailyCount = ReadHordeSettings(_configs).DailyChallengeCount;
    // The daily number is a floor, not an addition. With a daily count of 3, a leftover of 1
    // becomes 3 and a leftover of 7 stays 7.
    daily.Current = std::max(daily.Current, dailyCount);
    daily.UsedToday = 0;
    daily.PurchasedToday = 0;
    daily.LastResetUtcDate = today;
    _records.Save();
    return progress;
}

std::int32_t HordeService::GetRemainingChallengeCount()
{
    return std::max(0, GetFreshDailyState().DailyChallenge.Current);
}

std::int32_t HordeService::AddTickets(std::int32_t amount)
{
    auto& daily = GetFreshDailyState().DailyChallenge;
    if (amount < 1)
        return std::max(0, daily.Current);
    // A stored count below 0 is raised to 0 first, so the player gets the full amount. An amount
    // below 1 adds nothing, though the call may still have started a new day.
    daily.Current = Engine::SaturatingAdd(std::max(0, daily.Current), amount);
    _records.Save();
    return daily.Current;
}

std::int32_t HordeService::GetTodayPurchasedCount()
{
    return GetFreshDailyState().DailyChallenge.PurchasedToday;
}

std::int32_t HordeService::GetNextChallengePurchaseGemCost()
{
    return GetChallengePurchaseGemCost(1);
}

std::int32_t HordeService::GetChallengePurchaseGemCost(std::int32_t quantity)
{
    if (quantity < 1)
        return 0;
    // The n-th challenge of a day costs n times the base: this is the sum of the next `quantity` prices.
    // It is taken in 64 bits: a sum past the 32-bit range would wrap to a price below zero, which would
    // pay the buyer; it stands at the largest price instead.
    const std::int64_t bought = GetFreshDailyState().DailyChallenge.PurchasedToday;
    const std::int64_t base = ReadHordeSettings(_configs).ChallengePurchaseGemBase;
    // With a base of 10 and 2 bought today, the next 3 cost 30, 40 and 50: 3 * (3 + 4 + 1) * 10 /
    // 2 = 120. The halving is exact, because quantity and quantity + 2 * bought + 1 are one odd
    // and one even.
    const std::int64_t cost = quantity * (quantity + 2 * bought + 1) * base / 2;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(cost, 0, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t HordeService::GetMaxPurchasableChallengeCount()
{
    const auto gems = _wallet.Gem().Value();
    // Tries one more at a time until the total is too dear or the cap is reached. With 100 gems, a
    // base of 10 and none bought, the totals 10, 30, 60 and 100 give 4.
    std::int32_t count = 0;
    while (count < MaxPurchaseQuantity && GetChallengePurchaseGemCost(count + 1) <= gems)
        ++count;
    // The quantity popup always offers one.
    return std::max(1, count);
}

bool HordeService::TryPurchaseChallenge(std::int32_t quantity)
{
    if (quantity <= 0)
        return false;
    // The price is taken before PurchasedToday grows; worked out after it, the same quantity would
    // cost more.
    const auto price = GetChallengePurchaseGemCost(quantity);
    if (_wallet.Gem().Value() < price)
    {
        _records.Toast(LocalizationKeys::HordeToastNotEnoughGem);
        return false;
    }
    // The gems and the challenges they buy land together: a quit between them would lose the gems.
    const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
    _walletCommands.ExecuteCommand(SpendGemCommand{.Amount = price});
    auto& daily = GetFreshDailyState().DailyChallenge;
    daily.Current = Engine::SaturatingAdd(daily.Current, quantity);
    daily.PurchasedToday = Engine::SaturatingAdd(daily.PurchasedToday, quantity);
    _records.Save();
    return true;
}

bool HordeService::TryConfirmEntry()
{
    auto& daily = GetFreshDailyState().DailyChallenge;
    if (daily.Current < 1)
    {
        _records.Toast(LocalizationKeys::HordeToastNoChallengeCount);
        return false;
    }
    // The challenge is spent and saved here, at the entry, so a run that is left early or cut off
    // has still used it.
    --daily.Current;
    ++daily.UsedToday;
    _records.Save();
    // A run that started before midnight still submits under the theme it was entered with.
    _runStartedThemeId = GetTodayTheme().ThemeId;
    const auto settings = ReadHordeSettings(_configs);
    if (settings.EntryPassXp > 0)
        _pass.AddSeasonProgress(settings.PassId, settings.EntryPassXp);
    return true;
}

void HordeService::OnRunEnded(const HordeRunEndedMessage& message)
{
    // Ids and difficulties start at 1; a message without them belongs to no stage and must not
    // create entries.
    if (message.ThemeId < 1 || message.Difficulty < 1)
        return;
    auto& progress = _records.Progress();
    if (!FindEntry(progress.ThemeProgresses, [&](const auto& e) { return e.ThemeId == message.ThemeId; }))
        progress.ThemeProgresses.push_back({.ThemeId = message.ThemeId, .HighestDifficulty = 1});
    // Records are kept by theme and difficulty together, and each only rises: a best of 15 stays
    // 15 after a run that reached 9. A value below 1 creates no entry, which reads back as 0
    // anyway.
    const auto sameStage = [&](const auto& e) {
        return e.ThemeId == message.ThemeId && e.Difficulty == message.Difficulty;
    };
    if (message.ReachedProgress >= 1)
    {
        if (auto* entry = FindEntry(progress.ThemeMaxProgress, sameStage))
            entry->MaxProgress = std::max(entry->MaxProgress, message.ReachedProgress);
        else
            progress.ThemeMaxProgress.push_back(
                {.ThemeId = message.ThemeId, .Difficulty = message.Difficulty, .MaxProgress = message.ReachedProgress});
    }
    if (message.Score >= 1)
    {
        if (auto* entry = FindEntry(progress.StageHighScores, sameStage))
            entry->HighScore = std::max(entry->HighScore, message.Score);
        else
            progress.StageHighScores.push_back(
                {.ThemeId = message.ThemeId, .Difficulty = message.Difficulty, .HighScore = message.Score});
    }

    // With an entry noted, the run counts if its theme is the one noted, even when midnight has
    // changed the theme since. Without one, as after a restart, today's theme decides.
    const bool submits =
        _runStartedThemeId >= 1 ? _runStartedThemeId == message.ThemeId : IsTodayTheme(message.ThemeId);
    // The noted theme serves one run; left standing, it would decide for a later run that was not
    // entered with it.
    _runStartedThemeId = 0;
    // The score to send is kept in the run's own write, so that a game cut off before its answer sends it
    // again at the next lobby.
    if (submits)
        StorePendingScore(message.Score);
    _records.Save();
    if (submits)
        (void)SubmitRunScoreAsync(false);
    // The new best progress may have made a slot claimable, so this must follow the changes above.
    RefreshRedDots();
}

void HordeService::OnLevelUp(const LevelUpMessage&)
{
    RefreshRedDots();
}

bool HordeService::HasPendingScore() const
{
    // Either sign is enough: a score of 0 waits by its id alone, and one stored without an id
    // waits by being above 0.
    const auto& progress = _records.Progress();
    return !progress.PendingScoreOpId.empty() || progress.PendingScoreSubmit > 0;
}

void HordeService::StorePendingScore(std::int64_t score)
{
    // Does not save; OnRunEnded saves afterwards.
    auto& progress = _records.Progress();
    // The server keeps the week's best score alone: a lower one than the one waiting adds nothing to it.
    if (HasPendingScore() && score <= progress.PendingScoreSubmit)
        return;
    // A higher score gets a new id, which marks it as a different submission. If 500 waits and a
    // run makes 620, the 620 replaces it under its own id; a run of 450 changes nothing.
    progress.PendingScoreSubmit = score;
    progress.PendingScoreOpId = Server::PendingOperation::NewId();
}

Engine::Task<> HordeService::SubmitRunScoreAsync(bool isRetry)
{
    // One submission at a time: a score kept meanwhile waits for the next lobby.
    if (_isSubmittingScore || !HasPendingScore())
        co_return;
    _isSubmittingScore = true;
    auto& progress = _records.Progress();
    if (progress.PendingScoreOpId.empty())
    {
        // A score kept by an older game goes out under an id of its own from now on.
        progress.PendingScoreOpId = Server::PendingOperation::NewId();
        _records.Save();
    }
    // The request holds its own copy of the score and the id. A higher score stored during the
    // waits below changes the record but not what is being sent, and the copied id later tells the
    // two apart.
    Server::InfinityStageClearRequest request;
    request.ProfileBorder = _cosmetics.EquippedFrameId();
    request.ProfileIcon = _cosmetics.EquippedIconId();
    request.AppliedPassType = 0;
    request.EquipWeapon = _skins.GetEquipped(Data::Skins::SkinSlotType::Weapon);
    request.EquipBody = _skins.GetEquipped(Data::Skins::SkinSlotType::Body);
    request.Score = progress.PendingScoreSubmit;
    request.Atk = _skillCollection.GetTotalSkillLevel();
    request.OpId = progress.PendingScoreOpId;
    std::optional<Server::ServerResponse<Engine::JsonValue>> answer;
    try
    {
        // The pending score reaches the server's copy of the record before it goes out; one that cannot be
        // stored waits in the record.
        if (co_await Server::PendingOperation::StoreFirstAsync(_sync,
                                                               Tavrik::Services::TypeKey::Of<HordeProgressData>(), {}))
            answer = co_await _gateway.SubmitClearAsync(request, {});
    }
    catch (...)
    {
        // A thrown submission is a failed one: nobody waits on this task, so the score would be lost.
        answer.reset();
    }
    // Reached after success, failure and a thrown error alike. Left set, the flag would hold back
    // every later submission of this object.
    _isSubmittingScore = false;
    const bool accepted = answer && answer->IsSuccess();
    if (accepted || (answer && ScoreNotTaken(*answer)))
    {
        // The answer settles its own submission: a higher score kept meanwhile, under another id, waits on.
        const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        // The record is asked for again because it may have changed while the answer was awaited.
        // If its id is no longer the one sent, a newer score waits there and must stay.
        auto& kept = _records.Progress();
        if (kept.PendingScoreOpId == request.OpId)
        {
            kept.PendingScoreSubmit = 0;
            kept.PendingScoreOpId.clear();
            _records.Save();
        }
        // Only an accepted score marks the week as played; a refused one is dropped without the
        // mark. The mark is made inside the batch, so it is written along with the drop of the
        // score.
        if (accepted)
            _season.MarkPlayedThisWeek();
    }
    // A retry fails silently, since the player did nothing just now to cause it. The first try
    // shows the toast also when the score could not be stored and was never sent.
    if (!accepted && !isRetry)
        _records.Toast(LocalizationKeys::HordeToastScoreSubmitFailed);
}

void HordeService::RetryPendingScoreSubmit()
{
    (void)SubmitRunScoreAsync(true);
}

void HordeService::RefreshRedDots()
{
    // One claimable slot in any theme lights the dot, so the search stops at the first. Each theme
    // is checked at its current difficulty alone; slots left unclaimed at a lower one do not light
    // it.
    bool claimable = false;
    for (const auto& theme : HordeRows<HordeThemeConfig>(_configs))
        if (HasClaimableReward(theme.ThemeId, GetCurrentDifficulty(theme.ThemeId)))
        {
            claimable = true;
            break;
        }
    _redDots.SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_Horde_Reward), claimable ? 1 : 0);
    _pass.RefreshRedDot(ReadHordeSettings(_configs).PassId);
}

} // namespace Quellmark::Modes
