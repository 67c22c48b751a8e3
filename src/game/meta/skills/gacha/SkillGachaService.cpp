/*
 * Sells skill pulls for unidentified-skill tickets: it checks and spends the cost, gathers the
 * rewards of all pulls, grants them together and returns a sorted result. Each pull either takes a
 * forced result or draws skill counts per grade, currency items and then pity. Pity counters live
 * in a saved record that drawing changes in place and that is written once after the rewards are
 * granted. Prices, odds and items come from config tables, with built-in defaults for empty ones.
 * Ticket changes also drive the red dots of both pull buttons.
 */
#include "game/meta/skills/gacha/SkillGachaService.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/IRngService.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/tutorial/ISkillGachaForceResultService.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ShopRecords.h"
#include "game/data/types/ElementTypeExtensions.h"
#include "game/data/types/SkillId.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>
#include <array>

namespace Quellmark {

namespace {

using Tavrik::Services::RngServiceExtensions;

constexpr std::int32_t ElementCount = 3;
// Fixes the order of currencies in the result, whatever order they were drawn in. A kind left out
// here would be granted but not listed.
constexpr std::array CurrencyOrder{SkillGachaRewardKind::Gold, SkillGachaRewardKind::Gem,
                                   SkillGachaRewardKind::UnidentifiedSkill, SkillGachaRewardKind::ReinforcementStone};

template <typename Map, typename Key>
void Accumulate(Map& map, Key key, std::int32_t amount)
{
    // try_emplace stores the amount for a new key and leaves an existing entry untouched, so the
    // addition must run only for the latter. Amounts of 10 and 100 for one key end as 110.
    auto [entry, added] = map.try_emplace(key, amount);
    if (!added)
        entry.value() += amount;
}

// A table that the store does not hold reads as empty; any other failure passes on.
template <typename Row>
std::vector<Row> TryGetRegisteredConfigs(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    try
    {
        return configs.GetConfigsList<Row>();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return {};
    }
}

// By grade, then by element.
bool CompareSkillConfigIds(std::int32_t left, std::int32_t right)
{
    // The last two digits of an id are its grade and the digits before them its element, so 301
    // (grade 1) sorts before 102 (grade 2), and 102 before 202.
    if (left % 100 != right % 100)
        return left % 100 < right % 100;
    return left / 100 < right / 100;
}

} // namespace

// Used when the cost table is empty. The ten-pull button gives 10 pulls for 9 tickets, one ticket
// less than ten single pulls. Each pity threshold is a number of pulls, and its MaxCount is how
// many skills of that grade end the pity for good.
SkillGachaCostConfig SkillGachaService::DefaultCost()
{
    return {.Id = 1,
            .SinglePullCost = 1,
            .TenPullCost = 9,
            .PullsPerTenButton = 10,
            .PityGrade4Threshold = 4,
            .PityGrade4MaxCount = 1,
            .PityGrade5Threshold = 30,
            .PityGrade5MaxCount = 2,
            .PityGrade6Threshold = 60,
            .PityGrade6MaxCount = 1};
}

// Each row is the distribution of how many skills of its grade one pull yields, and its six
// weights add up to 1,000,000. For grade 5 that means one skill in 3.5% of pulls and none in the
// rest. Grades are drawn separately, so a pull can give several grades or no skill at all.
std::vector<SkillGachaGradeCountConfig> SkillGachaService::DefaultGradeCounts()
{
    return {
        {.Id = 1,
         .Grade = 1,
         .Count0Weight = 2431,
         .Count1Weight = 28350,
         .Count2Weight = 132300,
         .Count3Weight = 308700,
         .Count4Weight = 360150,
         .Count5Weight = 168069},
        {.Id = 2,
         .Grade = 2,
         .Count0Weight = 268741,
         .Count1Weight = 418037,
         .Count2Weight = 243855,
         .Count3Weight = 63221,
         .Count4Weight = 6146,
         .Count5Weight = 0},
        {.Id = 3,
         .Grade = 3,
         .Count0Weight = 493041,
         .Count1Weight = 393183,
         .Count2Weight = 104516,
         .Count3Weight = 9260,
         .Count4Weight = 0,
         .Count5Weight = 0},
        {.Id = 4,
         .Grade = 4,
         .Count0Weight = 739600,
         .Count1Weight = 240800,
         .Count2Weight = 19600,
         .Count3Weight = 0,
         .Count4Weight = 0,
         .Count5Weight = 0},
        {.Id = 5,
         .Grade = 5,
         .Count0Weight = 965000,
         .Count1Weight = 35000,
         .Count2Weight = 0,
         .Count3Weight = 0,
         .Count4Weight = 0,
         .Count5Weight = 0},
        {.Id = 6,
         .Grade = 6,
         .Count0Weight = 980000,
         .Count1Weight = 20000,
         .Count2Weight = 0,
         .Count3Weight = 0,
         .Count4Weight = 0,
         .Count5Weight = 0},
    };
}

// The rows are rolled one by one and do not exclude each other. If both gem rows hit in one pull,
// their amounts add up to 110.
std::vector<SkillGachaItemConfig> SkillGachaService::DefaultItems()
{
    return {
        {.Id = 1, .RewardKind = SkillGachaRewardKind::Gold, .RewardId = 0, .Amount = 3000, .Probability = 55},
        {.Id = 2, .RewardKind = SkillGachaRewardKind::Gem, .RewardId = 0, .Amount = 10, .Probability = 15},
        {.Id = 3, .RewardKind = SkillGachaRewardKind::Gem, .RewardId = 0, .Amount = 100, .Probability = 5},
        {.Id = 4,
         .RewardKind = SkillGachaRewardKind::ReinforcementStone,
         .RewardId = 0,
         .Amount = 2,
         .Probability = 0.75f},
    };
}

SkillGachaService::SkillGachaService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                     Tavrik::Services::IRngService& rng, Tavrik::Services::IDataService& data,
                                     Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                                     WalletModel& wallet, ISkillCollectionService& collection,
                                     Contracts::IToastService& toasts, const ILocalizationService& localization,
                                     Contracts::IRedDotService* redDots,
                                     Tavrik::Services::IMessageBrokerService& broker,
                                     Contracts::ISkillGachaForceResultService* forcedResults)
    : _configs(configs)
    , _rng(rng)
    , _data(data)
    , _walletCommands(walletCommands)
    , _wallet(wallet)
    , _collection(collection)
    , _toasts(toasts)
    , _localization(localization)
    , _redDots(redDots)
    , _broker(broker)
    , _forcedResults(forcedResults)
{
    // Room for the six count weights of a row, so that refilling the buffer in each draw needs no
    // new allocation.
    _gradeWeightBuffer.reserve(6);
    // The cost has to be loaded before the red dots are refreshed, because they compare the ticket
    // balance with it.
    LoadCostConfig();
    LoadGradeCountConfigs();
    LoadItemConfigs();
    _pityData = _data.LoadData<SkillGachaPityData>();
    _wallet.UnidentifiedSkill().Observe({this, &SkillGachaService::OnTicketsChanged});
    RefreshRedDot(_wallet.UnidentifiedSkill().Value());
}

SkillGachaService::~SkillGachaService()
{
    // The wallet passes over an observer whose owner has ended.
    _lifetime.End();
}

void SkillGachaService::LoadCostConfig()
{
    const auto rows = TryGetRegisteredConfigs<SkillGachaCostConfig>(_configs);
    // Only the first row of the table is used; further rows have no effect.
    _cost = rows.empty() ? DefaultCost() : rows.front();
}

void SkillGachaService::LoadGradeCountConfigs()
{
    _gradeCounts = TryGetRegisteredConfigs<SkillGachaGradeCountConfig>(_configs);
    // The defaults replace an empty table as a whole. A table that lists only some grades is used
    // as it stands, and the other grades are not drawn.
    if (_gradeCounts.empty())
        _gradeCounts = DefaultGradeCounts();
}

void SkillGachaService::LoadItemConfigs()
{
    _items = TryGetRegisteredConfigs<SkillGachaItemConfig>(_configs);
    if (_items.empty())
        _items = DefaultItems();
}

void SkillGachaService::OnTicketsChanged(const std::int32_t&, const std::int32_t& current)
{
    RefreshRedDot(current);
}

void SkillGachaService::RefreshRedDot(std::int32_t owned)
{
    if (!_redDots)
        return;
    // Each button has its own threshold. With the default costs, 5 tickets light only the single
    // pull, and 9 light both.
    _redDots->SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_SkillGacha_Single),
                           owned >= _cost.SinglePullCost ? 1 : 0);
    _redDots->SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_SkillGacha_Ten),
                           owned >= _cost.TenPullCost ? 1 : 0);
}

std::optional<Contracts::SkillGachaPullResult> SkillGachaService::TryPullSingle()
{
    return TryPullInternal(_cost.SinglePullCost, 1);
}

std::optional<Contracts::SkillGachaPullResult> SkillGachaService::TryPullTen()
{
    // The lower bound of 1 keeps a configured count of zero or less from taking tickets without
    // making a pull.
    return TryPullInternal(_cost.TenPullCost, std::max(1, _cost.PullsPerTenButton));
}

std::optional<Contracts::SkillGachaPullResult> SkillGachaService::TryPullInternal(std::int32_t cost,
                                                                                  std::int32_t pullCount)
{
    // This is the sole refusal, and it comes before anything is spent or drawn, so an empty return
    // value means that nothing has changed.
    if (_wallet.UnidentifiedSkill().Value() < cost)
    {
        _toasts.Show(_localization.Get(LocalizationKeys::ToastResourceInsufficient), ToastSeconds);
        return std::nullopt;
    }
    // The cost is paid before any reward is granted, so tickets won in this pull cannot help to
    // pay for it.
    _walletCommands.ExecuteCommand(SpendUnidentifiedSkillCommand{.Amount = cost});

    SkillCounts skills;
    CurrencyAmounts currencies;
    // Taken before the loop because a draw can finish the last active pity. If grade 6 goes from 0
    // to its maximum of 1 here, a later check would find nothing active, and the final counters
    // would not be saved.
    const bool pityWasActive = IsAnyPityActive();
    bool anyDrawn = false;
    for (std::int32_t pull = 0; pull < pullCount; ++pull)
    {
        // One forced result replaces one pull. With a single result pending, a ten-pull takes it
        // first and draws the other nine.
        if (TryConsumeForcedResult(skills, currencies))
            continue;
        DrawOnePull(skills, currencies);
        anyDrawn = true;
    }
    // Granting the totals after the loop means each skill id is handled once, even when several
    // pulls produced it.
    const auto newlyUnlocked = ApplyAccumulatedRewards(skills, currencies);
    // A forced pull moves no counter, so only drawn pulls can have changed the record.
    if (anyDrawn && pityWasActive)
        _data.SaveData<SkillGachaPityData>();
    auto result = BuildResult(skills, currencies, newlyUnlocked);
    _broker.Publish(SkillGachaPulledMessage{.PullCount = pullCount});
    return result;
}

// The conditions mirror the early return in ApplyPity. When none holds, no counter can move and
// the record need not be saved.
bool SkillGachaService::IsAnyPityActive() const
{
    const auto& pity = *_pityData;
    return (_cost.PityGrade4Threshold > 0 && pity.Grade4AcquiredCount < _cost.PityGrade4MaxCount) ||
           (_cost.PityGrade5Threshold > 0 && pity.Grade5AcquiredCount < _cost.PityGrade5MaxCount) ||
           (_cost.PityGrade6Threshold > 0 && pity.Grade6AcquiredCount < _cost.PityGrade6MaxCount);
}

bool SkillGachaService::TryConsumeForcedResult(SkillCounts& skills, CurrencyAmounts& currencies)
{
    if (!_forcedResults)
        return false;
    const auto forced = _forcedResults->TryConsumeForced();
    if (!forced)
        return false;
    // An id listed twice counts as two copies. An empty result without gold still returns true and
    // so uses up the pull.
    for (auto id : forced->SkillConfigIds)
        Accumulate(skills, id, 1);
    if (forced->Gold > 0)
        Accumulate(currencies, SkillGachaRewardKind::Gold, forced->Gold);
    return true;
}

void SkillGachaService::DrawOnePull(SkillCounts& skills, CurrencyAmounts& currencies)
{
    // Indexed by the grade itself, hence seven slots for grades up to 6. It holds what the weights
    // gave, before pity adds anything, and the grade check below keeps other rows out of it.
    std::array<std::int32_t, 7> natural{};
    for (const auto& row : _gradeCounts)
    {
        _gradeWeightBuffer.clear();
        for (auto weight : {row.Count0Weight, row.Count1Weight, row.Count2Weight, row.Count3Weight, row.Count4Weight,
                            row.Count5Weight})
            _gradeWeightBuffer.push_back(weight);
        std::int32_t total = 0;
        for (auto weight : _gradeWeightBuffer)
            total += weight;
        // A row whose weights add up to nothing is skipped, since there is nothing to choose from.
        if (total < 1)
            continue;
        // The chosen index is itself the number of skills, because the weights were pushed in the
        // order Count0 to Count5. Index 2 therefore adds two skills of this grade.
        const auto count = RngServiceExtensions::WeightedIndex(_rng, _gradeWeightBuffer, total);
        for (std::int32_t i = 0; i < count; ++i)
            AddRandomElementSkill(row.Grade, skills);
        if (row.Grade >= PityGrade4 && row.Grade <= PityGrade6)
            natural[row.Grade] += count;
    }
    for (const auto& item : _items)
        if (RngServiceExtensions::CheckChance(_rng, item.Probability))
            Accumulate(currencies, item.RewardKind, item.Amount);

    // Pity runs after the natural draws, as it has to know whether the pull already gave the
    // grade. The counters are passed by reference into the saved record; writing it out is left to
    // TryPullInternal.
    auto& pity = *_pityData;
    ApplyPity(PityGrade4, _cost.PityGrade4Threshold, _cost.PityGrade4MaxCount, natural[PityGrade4],
              pity.Grade4PityCount, pity.Grade4AcquiredCount, skills);
    ApplyPity(PityGrade5, _cost.PityGrade5Threshold, _cost.PityGrade5MaxCount, natural[PityGrade5],
              pity.Grade5PityCount, pity.Grade5AcquiredCount, skills);
    ApplyPity(PityGrade6, _cost.PityGrade6Threshold, _cost.PityGrade6MaxCount, natural[PityGrade6],
              pity.Grade6PityCount, pity.Grade6AcquiredCount, skills);
}

void SkillGachaService::ApplyPity(std::int32_t grade, std::int32_t threshold, std::int32_t maxCount,
                                  std::int32_t naturalCount, std::int32_t& pityCount, std::int32_t& acquiredCount,
                                  SkillCounts& skills)
{
    // A threshold of zero or less turns the pity off. Once enough skills of the grade were
    // acquired it stays off, and its counter stops as well.
    if (threshold <= 0 || acquiredCount >= maxCount)
        return;
    ++pityCount;
    if (naturalCount < 1)
    {
        // With a threshold of 4, three pulls without the grade raise the counter to 3 and return.
        // The fourth makes it 4 and adds a guaranteed skill.
        if (pityCount < threshold)
            return;
        AddRandomElementSkill(grade, skills);
        naturalCount = 1;
    }
    // Natural hits count towards the maximum just as guaranteed ones do, and either kind restarts
    // the counter. Two natural hits at once may pass a maximum of 1, which ends the pity all the
    // same.
    acquiredCount += naturalCount;
    pityCount = 0;
}

void SkillGachaService::AddRandomElementSkill(std::int32_t grade, SkillCounts& skills)
{
    // The element is rolled for each copy, so three skills of one grade may be three different
    // ones or copies of the same.
    const auto element = FromSkillIndex(_rng.Range(0, ElementCount));
    Accumulate(skills, SkillId::Create(element, grade).ToConfigId(), 1);
}

std::vector<std::int32_t> SkillGachaService::ApplyAccumulatedRewards(const SkillCounts& skills,
                                                                     const CurrencyAmounts& currencies)
{
    std::vector<std::int32_t> newlyUnlocked;
    for (const auto& [configId, count] : skills)
    {
        const auto skill = SkillId::FromConfigId(configId);
        if (_collection.IsUnlocked(skill))
        {
            _collection.AddMaterial(skill, count);
            continue;
        }
        _collection.UnlockSkill(skill);
        newlyUnlocked.push_back(configId);
        // The first copy is spent on the unlock and the rest become materials: three copies of a
        // locked skill give level 1 and 2 materials, while an owned skill gets all 3.
        if (count - 1 > 0)
            _collection.AddMaterial(skill, count - 1);
    }
    for (const auto& [kind, amount] : currencies)
    {
        if (amount < 1)
            continue;
        switch (kind)
        {
        case SkillGachaRewardKind::Gold: _walletCommands.ExecuteCommand(AddGoldCommand{.Amount = amount}); break;
        case SkillGachaRewardKind::Gem: _walletCommands.ExecuteCommand(AddGemCommand{.Amount = amount}); break;
        case SkillGachaRewardKind::ReinforcementStone:
            _walletCommands.ExecuteCommand(AddReinforcementStoneCommand{.Amount = amount});
            break;
        case SkillGachaRewardKind::UnidentifiedSkill:
            _walletCommands.ExecuteCommand(AddUnidentifiedSkillCommand{.Amount = amount});
            break;
        default: break;
        }
    }
    return newlyUnlocked;
}

// Lists skills first, by grade and then element, and currencies after them. Copies share one
// entry, so a skill pulled three times and unlocked by it appears once with an amount of 3 and the
// new mark.
Contracts::SkillGachaPullResult SkillGachaService::BuildResult(const SkillCounts& skills,
                                                               const CurrencyAmounts& currencies,
                                                               const std::vector<std::int32_t>& newlyUnlocked)
{
    std::vector<std::int32_t> ids;
    ids.reserve(skills.size());
    for (const auto& entry : skills)
        ids.push_back(entry.first);
    // The ids are distinct, so the order is total.
    std::sort(ids.begin(), ids.end(), CompareSkillConfigIds);

    Contracts::SkillGachaPullResult result;
    for (auto id : ids)
        result.Entries.push_back(
            {.Kind = SkillGachaRewardKind::Skill,
             .RewardId = id,
             .Amount = skills.at(id),
             .IsNewSkill = std::find(newlyUnlocked.begin(), newlyUnlocked.end(), id) != newlyUnlocked.end()});
    for (auto kind : CurrencyOrder)
        if (auto found = currencies.find(kind); found != currencies.end() && found->second >= 1)
            result.Entries.push_back({.Kind = kind, .RewardId = 0, .Amount = found->second, .IsNewSkill = false});
    return result;
}

} // namespace Quellmark
