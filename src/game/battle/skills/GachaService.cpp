/*
 * Turns minerals, gas and duplicate skills into new skills. GachaService keeps a weight for each
 * row of the skill pool, rebuilt when a skill unlocks or the grade odds change, and its draws pick
 * from those weights. Merges pick evenly among the next grade's usable elements, and both kinds of
 * pick can be lifted a grade by a relic. CraftService sells a random unlocked skill of a chosen
 * grade. Both services check first and then change the session through commands, so a refused
 * request costs nothing.
 */
#include "game/battle/skills/GachaService.h"

#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/IRngService.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/battle/skills/IGachaForceResultService.h"
#include "game/battle/upgrades/ISummonProbabilityUpgradeService.h"
#include "game/battle/upgrades/RelicBattleBonusServices.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/contracts/TutorialActionKeys.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/commands/SkillCommands.h"
#include "game/data/contracts/AlwaysUnlockedCollection.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <numeric>
#include <string>

namespace Quellmark {

namespace {

constexpr std::int32_t FreeDrawRelicId = 17;
constexpr std::int32_t CapacityRelicId = 13;
// Grades 3, 4 and 5 are lifted by the relics 14, 15 and 16.
constexpr std::int32_t GradeUpRelicBase = 11;
constexpr float ToastSeconds = 1.0f;
// One skill per element and grade is considered, so a merge or craft has at most three candidates.
constexpr std::array<ElementType, 3> SkillElements{ElementType::Fire, ElementType::Ice, ElementType::Thunder};

// When two rows share a skill id the first one wins, since emplace leaves an existing entry alone.
std::unordered_map<SkillId, SkillConfig> IndexBySkillId(const std::vector<SkillConfig>& rows)
{
    std::unordered_map<SkillId, SkillConfig> index;
    for (const auto& row : rows)
        index.emplace(row.ToSkillId(), row);
    return index;
}

// Without a toast service nothing is shown; without localization the raw key is shown instead of
// its text.
void ShowToast(Contracts::IToastService* toastService, const ILocalizationService* localization, std::string_view key)
{
    if (!toastService)
        return;
    toastService->Show(localization ? localization->Get(key) : std::string(key), ToastSeconds);
}

} // namespace

// The objects taken by reference must outlive the service. The pointers may be null, and each null
// switches its feature off: no toasts, no relic effects, no forced results, no tutorial limits, no
// sale. A null skill collection means that the always-unlocked one is used.
GachaService::GachaService(const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                           Tavrik::Services::Commands::ICommandService<GameSessionModel>& commandService,
                           Tavrik::Services::IRngService& rngService, Contracts::IToastService* toastService,
                           const ILocalizationService* localizationService, GameSessionModel& gameSession,
                           const Contracts::IRelicService* relicService,
                           Tavrik::Services::IMessageBrokerService* messageBroker,
                           const ISummonProbabilityUpgradeService* summonProbability,
                           IGachaForceResultService* forceResultService,
                           Contracts::ITutorialGuardService* tutorialGuard,
                           const ISkillCollectionService* skillCollection, const IHalfCostSaleService* halfCostSale)
    : _configsProvider(configsProvider)
    , _commandService(commandService)
    , _rngService(rngService)
    , _toastService(toastService)
    , _localizationService(localizationService)
    , _gameSession(gameSession)
    , _relicService(relicService)
    , _messageBroker(messageBroker)
    , _summonProbability(summonProbability)
    , _forceResultService(forceResultService)
    , _tutorialGuard(tutorialGuard)
    , _skillCollection(skillCollection ? *skillCollection : AlwaysUnlockedCollection::Instance())
    , _halfCostSale(halfCostSale)
{
    _gachaConfig = _configsProvider.GetConfig<GachaConfig>();
    _gachaPool = _configsProvider.GetConfigsList<SkillConfig>();
    for (const auto& row : _gachaPool)
        SkillId::Create(row.ToSkillId().Element, row.Grade);
    _skillConfigBySkillId = IndexBySkillId(_gachaPool);
    _mergeResultCandidates.reserve(SkillElements.size());
    // Needs the pool loaded above. Without a broker no message will refresh these weights later.
    RecomputeGachaWeights();
    if (_messageBroker)
    {
        _messageBroker->Subscribe<SkillTrailArrivedMessage>({this, &GachaService::OnSkillTrailArrived});
        _messageBroker->Subscribe<SkillUnlockedMessage>({this, &GachaService::OnSkillUnlocked});
        _messageBroker->Subscribe<SummonProbabilityUpgradeChangedMessage>(
            {this, &GachaService::OnSummonProbabilityChanged});
    }
}

GachaService::~GachaService()
{
    // Screens that hold this service may outlive the broker at shutdown; ending the lifetime is enough,
    // since the broker passes over a subscriber whose owner has ended.
    _lifetime.End();
}

// The price grows with the number of draws made: a base cost of 20 and a rate of 2 give 30 after 5
// draws, before any sale discount. Both steps saturate, so a huge count cannot wrap round to a
// negative price. A pending free draw answers 0 without consulting the sale.
std::int32_t GachaService::GetCurrentCost() const
{
    if (_nextDrawFree)
        return 0;
    const auto increase = Engine::ToInt32Saturating(static_cast<double>(
        _gachaConfig.CostIncreaseRate * static_cast<float>(_gameSession.SkillInventory().GachaCount)));
    const auto cost = Engine::SaturatingAdd(_gachaConfig.BaseCost, increase);
    return _halfCostSale ? _halfCostSale->ApplyDiscount(cost) : cost;
}

// Looks at the price alone. DrawSkill can still refuse because of the tutorial, an empty pool or a
// full inventory.
bool GachaService::CanDraw() const
{
    return _nextDrawFree || _gameSession.Player().Mineral.Value() >= GetCurrentCost();
}

std::optional<SkillId> GachaService::DrawSkill()
{
    if (!Allows(Contracts::TutorialActionKeys::GachaDraw))
        return std::nullopt;
    // Flag and price are read before anything changes, because the flag is cleared and the draw
    // count is raised further down.
    const bool free = _nextDrawFree;
    const auto cost = GetCurrentCost();
    if (!free && _gameSession.Player().Mineral.Value() < cost)
    {
        Toast(LocalizationKeys::ToastMineralInsufficient);
        return std::nullopt;
    }
    // PickWeighted needs at least one row with a positive weight. This refusal shows no toast.
    if (_gachaPool.empty() || _totalWeight <= 0)
        return std::nullopt;
    // The relic bonus must be current before HasCapacity is asked, or a changed capacity relic
    // would be missed.
    SyncCapacityBonus();
    if (!_gameSession.SkillInventory().HasCapacity())
    {
        Toast(LocalizationKeys::ToastSkillInventoryFull);
        return std::nullopt;
    }

    // The free draw is used up only here, past the refusals, so a draw turned away for a full
    // inventory keeps it.
    if (free)
    {
        _nextDrawFree = false;
        Toast(LocalizationKeys::ToastGachaFreeCraftApplied);
    }
    else
        _commandService.ExecuteCommand(SpendMineralCommand{.Amount = cost});

    // A scripted result skips the weights, the unlock check and the relic upgrade. One without a
    // config row has already left the queue, and the draw falls back to a weighted pick.
    std::optional<SkillId> result;
    if (_forceResultService)
        if (const auto forced = _forceResultService->TryDequeueDrawResult(); forced && FindConfig(*forced))
            result = forced;
    if (!result)
        result = PickWeighted();

    // The lookup cannot fail: a forced result was checked above, and a weighted one comes from the
    // pool or from an upgrade that was checked for a row.
    const auto& row = *FindConfig(*result);
    _commandService.ExecuteCommand(AcquireSkillCommand{.SkillId = *result,
                                                       .SkillConfigId = row.Id,
                                                       .MaxCooldown = row.BaseCooldown,
                                                       .Source = SkillAcquireSource::Gacha,
                                                       .WorldOrigin = Engine::Vector2::Zero()});
    _commandService.ExecuteCommand(IncrementGachaCountCommand{});

    // Arms the next draw, not this one. A draw that was itself free can arm another.
    if (RollPercent(RelicEffect(FreeDrawRelicId)))
    {
        _nextDrawFree = true;
        if (_messageBroker)
            _messageBroker->Publish(RelicProcMessage{.RelicId = FreeDrawRelicId});
    }
    return result;
}

// Grants a skill outside the paid flow: no price, tutorial check, toast or scripted result. It
// neither uses up a pending free draw nor raises the draw count, so it leaves the next price
// alone. The caller supplies the source and the world position that go into the command.
std::optional<SkillId> GachaService::DrawSkillFree(SkillAcquireSource source, Engine::Vector2 worldOrigin)
{
    if (_gachaPool.empty() || _totalWeight <= 0)
        return std::nullopt;
    SyncCapacityBonus();
    if (!_gameSession.SkillInventory().HasCapacity())
        return std::nullopt;
    const auto result = PickWeighted();
    const auto& row = *FindConfig(result);
    _commandService.ExecuteCommand(AcquireSkillCommand{.SkillId = result,
                                                       .SkillConfigId = row.Id,
                                                       .MaxCooldown = row.BaseCooldown,
                                                       .Source = source,
                                                       .WorldOrigin = worldOrigin});
    return result;
}

bool GachaService::CanMerge(SkillId skillId) const
{
    return ValidateMerge(skillId) == MergeValidation::Ok;
}

// Below the top grade, one element with a usable skill a grade higher is enough. At the top grade
// there is nothing higher, so the session's MaxGradeMergeEnabled switch decides.
bool GachaService::CanSynthesizeFurther(SkillId skillId) const
{
    if (skillId.Grade >= SkillId::MaxGrade)
        return _gameSession.SkillInventory().MaxGradeMergeEnabled;
    for (const auto element : SkillElements)
        if (IsValidCandidate(SkillId{element, skillId.Grade + 1}))
            return true;
    return false;
}

GachaService::MergeValidation GachaService::ValidateMerge(SkillId skillId) const
{
    const auto& inventory = _gameSession.SkillInventory();
    // The count is tested first, so a top-grade stack that is too small reports InsufficientCount
    // and not MaxGrade. With 3 required, a stack of 2 stops here.
    if (inventory.GetSlot(skillId).Count < _gachaConfig.MergeRequiredCount)
        return MergeValidation::InsufficientCount;
    if (skillId.Grade >= SkillId::MaxGrade)
        return inventory.MaxGradeMergeEnabled ? MergeValidation::Ok : MergeValidation::MaxGrade;
    return CanSynthesizeFurther(skillId) ? MergeValidation::Ok : MergeValidation::NoConfig;
}

// Returns the new skill, or nothing when the merge was refused. A top-grade merge also returns
// nothing although it went through, so an empty result does not prove a refusal.
std::optional<SkillId> GachaService::MergeSkill(SkillId skillId)
{
    if (!Allows(Contracts::TutorialActionKeys::GachaMerge(skillId.ToConfigId())))
        return std::nullopt;
    switch (ValidateMerge(skillId))
    {
    case MergeValidation::Ok: break;
    case MergeValidation::InsufficientCount: Toast(LocalizationKeys::ToastSkillMergeInsufficient); return std::nullopt;
    case MergeValidation::MaxGrade: Toast(LocalizationKeys::ToastSkillMaxGrade); return std::nullopt;
    case MergeValidation::NoConfig: return std::nullopt;
    }

    // Leaves before the scripted merge result is consumed, so that result stays waiting for a
    // merge of a lower grade.
    if (skillId.Grade >= SkillId::MaxGrade)
    {
        _commandService.ExecuteCommand(
            OmegaStackMergeCommand{.SkillId = skillId, .MergeCount = _gachaConfig.MergeRequiredCount});
        return std::nullopt;
    }

    // A scripted result only needs a config row; its grade is not compared with the source's.
    std::optional<SkillId> result;
    if (_forceResultService)
        if (const auto forced = _forceResultService->TryConsumeMergeResult(); forced && FindConfig(*forced))
            result = forced;
    if (!result)
    {
        // The list is a reused member, so it must be emptied first. ValidateMerge applied the same
        // test to the same elements, so at least one candidate is found and the index below is
        // valid.
        _mergeResultCandidates.clear();
        for (const auto element : SkillElements)
            if (const SkillId candidate{element, skillId.Grade + 1}; IsValidCandidate(candidate))
                _mergeResultCandidates.push_back(candidate);
        const auto count = static_cast<std::int32_t>(_mergeResultCandidates.size());
        // A single candidate takes no random number, which leaves the generator's sequence
        // untouched.
        const auto index = count == 1 ? 0 : _rngService.Range(0, count, false);
        // The relic can add one more grade: merging grade 3 gives grade 4, which relic 15 may lift
        // to 5.
        result = TryAutoUpgrade(_mergeResultCandidates[static_cast<std::size_t>(index)]);
    }
    // This command names the result but carries no cooldown. OnSkillTrailArrived sends that with
    // AddMergedSkillCommand once the merge trail lands.
    _commandService.ExecuteCommand(MergeSkillCommand{.SourceSkillId = skillId,
                                                     .ResultSkillId = *result,
                                                     .ResultSkillConfigId = FindConfig(*result)->Id,
                                                     .MergeCount = _gachaConfig.MergeRequiredCount});
    return result;
}

void GachaService::SyncCapacityBonus()
{
    // Assigned rather than added, so repeated calls do not stack the bonus. Without relics it
    // becomes 0.
    _gameSession.SkillInventory().BonusCapacity =
        Engine::ToInt32Saturating(static_cast<double>(RelicEffect(CapacityRelicId)));
}

void GachaService::RecomputeGachaWeights()
{
    // Each unlocked skill of a grade gets an equal whole share of its grade's weight; L keeps the
    // shares whole.
    _cachedGradeProbabilities.fill(0);
    _unlockedCountByGrade.fill(0);
    for (const auto& row : _gachaPool)
        if (row.Grade >= SkillId::MinGrade && row.Grade <= SkillId::MaxGrade &&
            _skillCollection.IsUnlocked(row.ToSkillId()))
            ++_unlockedCountByGrade[static_cast<std::size_t>(row.Grade - 1)];

    // Suppose two grades weigh 60 and 40 and have 2 and 3 unlocked skills. The multiple is 6, so
    // each skill gets 60 * 6 / 2 = 180 or 40 * 6 / 3 = 80, and the totals of 360 and 240 keep the
    // 60 to 40 split. Unscaled, 40 / 3 would round to 13 and lose weight.
    std::int64_t lcm = 1;
    // Counts of 0 must be skipped, since they would turn the multiple into 0 and wipe out the
    // weights. Dividing before multiplying keeps the intermediate value small.
    for (const auto count : _unlockedCountByGrade)
        if (count > 1)
            lcm = lcm / std::gcd(lcm, static_cast<std::int64_t>(count)) * count;

    static const std::vector<float> none;
    // Without a summon-probability track the rows' own weights stand.
    const auto& gradeWeights = _summonProbability ? _summonProbability->GetGradeWeights() : none;
    _gachaWeights.assign(_gachaPool.size(), 0);
    _totalWeight = 0;
    for (std::size_t i = 0; i < _gachaPool.size(); ++i)
    {
        const auto& row = _gachaPool[i];
        // A grade below 1 wraps to a huge index, fails both bounds tests below, and so keeps its
        // row's own weight and stays out of the grade probabilities.
        const auto gradeIndex = static_cast<std::size_t>(row.Grade - 1);
        auto weight = static_cast<float>(row.GachaWeight);
        if (!gradeWeights.empty() && gradeIndex < gradeWeights.size())
        {
            weight = 0;
            if (const auto count = _unlockedCountByGrade[gradeIndex]; count >= 1)
                weight = gradeWeights[gradeIndex] * static_cast<float>(lcm) / static_cast<float>(count);
        }
        // Locked skills and negative weights become 0, which takes them out of the draw.
        auto share = Engine::RoundToInt(weight);
        if (share < 0 || !_skillCollection.IsUnlocked(row.ToSkillId()))
            share = 0;
        // Weights stay in step with the pool by index, so a locked row keeps its place with 0.
        // PickWeighted relies on this to turn an index back into a row.
        _gachaWeights[i] = share;
        _totalWeight = Engine::SaturatingAdd(_totalWeight, share);
        if (gradeIndex < _cachedGradeProbabilities.size())
            _cachedGradeProbabilities[gradeIndex] += static_cast<float>(share);
    }
    // Turns the summed shares into percentages: 360 of 600 becomes 60. With no weight at all the
    // entries stay 0 and the division is avoided.
    if (_totalWeight >= 1)
        for (auto& probability : _cachedGradeProbabilities)
            probability = probability / static_cast<float>(_totalWeight) * 100.0f;
}

void GachaService::OnSkillTrailArrived(const SkillTrailArrivedMessage& message)
{
    // Drawn and crafted skills were already handed over by AcquireSkillCommand, so only merge
    // trails matter here.
    if (!message.IsMerge)
        return;
    if (const auto* row = FindConfig(message.SkillId))
        _commandService.ExecuteCommand(
            AddMergedSkillCommand{.ResultSkillId = message.SkillId, .ResultMaxCooldown = row->BaseCooldown});
}

void GachaService::OnSkillUnlocked(const SkillUnlockedMessage&)
{
    // One unlock changes the count of its grade and perhaps the common multiple, so the whole
    // table is rebuilt.
    RecomputeGachaWeights();
}

void GachaService::OnSummonProbabilityChanged(const SummonProbabilityUpgradeChangedMessage&)
{
    RecomputeGachaWeights();
}

// Callers must first make sure that the pool is not empty and the total weight is positive, as
// both draw methods do.
SkillId GachaService::PickWeighted()
{
    const auto index = Tavrik::Services::RngServiceExtensions::WeightedIndex(_rngService, _gachaWeights, _totalWeight);
    return TryAutoUpgrade(_gachaPool[static_cast<std::size_t>(index)].ToSkillId());
}

// Tries to lift a skill of grade 3, 4 or 5 by a single grade, using relic 14, 15 or 16. The lifted
// skill is not tried again, so a grade 3 ends at 4 at most.
SkillId GachaService::TryAutoUpgrade(SkillId skillId)
{
    if (skillId.Grade < 3 || skillId.Grade > 5)
        return skillId;
    const auto relicId = GradeUpRelicBase + skillId.Grade;
    const auto chance = RelicEffect(relicId);
    // A chance of 0 returns before the roll, so players without the relic take no random number
    // here.
    if (chance <= 0 || !RollPercent(chance))
        return skillId;
    // Checked after the roll: a lucky roll whose next grade is missing or locked changes nothing
    // and announces no relic.
    const auto next = skillId.NextGrade();
    if (!next || !IsValidCandidate(*next))
        return skillId;
    if (_messageBroker)
        _messageBroker->Publish(RelicProcMessage{.RelicId = relicId});
    return *next;
}

bool GachaService::IsValidCandidate(SkillId skillId) const
{
    return FindConfig(skillId) && _skillCollection.IsUnlocked(skillId);
}

// The pointer refers into the index built by the constructor, so it must not be kept beyond the
// service's life.
const SkillConfig* GachaService::FindConfig(SkillId skillId) const
{
    const auto found = _skillConfigBySkillId.find(skillId);
    return found == _skillConfigBySkillId.end() ? nullptr : &found->second;
}

// Asked only when a draw or merge is attempted. CanDraw and CanMerge do not consult the guard, so
// they can answer true for an action it then blocks.
bool GachaService::Allows(std::string_view actionKey) const
{
    return !_tutorialGuard || _tutorialGuard->TryEnterAction(actionKey);
}

float GachaService::RelicEffect(std::int32_t effectId) const
{
    return _relicService ? _relicService->GetEffectValue(effectId) : 0.0f;
}

bool GachaService::RollPercent(float chance)
{
    return Tavrik::Services::RngServiceExtensions::CheckChance(_rngService, chance);
}

void GachaService::Toast(std::string_view key)
{
    ShowToast(_toastService, _localizationService, key);
}

CraftService::CraftService(const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                           Tavrik::Services::Commands::ICommandService<GameSessionModel>& commandService,
                           Tavrik::Services::IRngService& rngService, Contracts::IToastService* toastService,
                           const ILocalizationService* localizationService, GameSessionModel& gameSession,
                           Contracts::ITutorialGuardService* tutorialGuard,
                           const ISkillCollectionService* skillCollection)
    : _commandService(commandService)
    , _rngService(rngService)
    , _toastService(toastService)
    , _localizationService(localizationService)
    , _gameSession(gameSession)
    , _tutorialGuard(tutorialGuard)
    , _skillCollection(skillCollection ? *skillCollection : AlwaysUnlockedCollection::Instance())
    , _skillConfigBySkillId(IndexBySkillId(configsProvider.GetConfigsList<SkillConfig>()))
{
    _craftCandidates.reserve(SkillElements.size());
}

// Answers -1 for a grade that cannot be crafted, so callers must not treat the result as a price
// unchecked. The cost table starts at grade 3, which reads entry 0.
std::int32_t CraftService::GetCost(std::int32_t grade) const
{
    if (grade < MinCraftGrade() || grade > MaxCraftGrade())
        return -1;
    return CraftGasCosts[static_cast<std::size_t>(grade - 3)];
}

// Gas is spent only after the tutorial, grade, capacity, gas and candidate checks have passed.
// Unlike a draw, a craft uses no scripted results and no relic upgrade, so the skill has exactly
// the grade asked for.
std::optional<SkillId> CraftService::Craft(std::int32_t grade)
{
    if (_tutorialGuard && !_tutorialGuard->TryEnterAction(Contracts::TutorialActionKeys::CraftGrade(grade)))
        return std::nullopt;
    if (grade < MinCraftGrade() || grade > MaxCraftGrade())
        return std::nullopt;
    if (!_gameSession.SkillInventory().HasCapacity())
    {
        Toast(LocalizationKeys::ToastSkillInventoryFull);
        return std::nullopt;
    }
    // The range check above rules out the -1 answer, which any amount of gas would otherwise
    // satisfy.
    const auto cost = GetCost(grade);
    if (_gameSession.Player().Gas.Value() < cost)
    {
        Toast(LocalizationKeys::ToastGasInsufficient);
        return std::nullopt;
    }
    // Rebuilt on each craft, so skills unlocked since the last one are included without listening
    // for messages.
    _craftCandidates.clear();
    for (const auto element : SkillElements)
        if (const SkillId candidate{element, grade};
            _skillConfigBySkillId.contains(candidate) && _skillCollection.IsUnlocked(candidate))
            _craftCandidates.push_back(candidate);
    if (_craftCandidates.empty())
    {
        Toast(LocalizationKeys::ToastSkillNoneUnlocked);
        return std::nullopt;
    }

    _commandService.ExecuteCommand(SpendGasCommand{.Amount = cost});
    const auto count = static_cast<std::int32_t>(_craftCandidates.size());
    // As with merges, a lone candidate is taken without a random number.
    const auto pick = _craftCandidates[static_cast<std::size_t>(count == 1 ? 0 : _rngService.Range(0, count, false))];
    // Cannot throw, since only skills found in this index became candidates.
    const auto& row = _skillConfigBySkillId.at(pick);
    _commandService.ExecuteCommand(AcquireSkillCommand{.SkillId = pick,
                                                       .SkillConfigId = row.Id,
                                                       .MaxCooldown = row.BaseCooldown,
                                                       .Source = SkillAcquireSource::Craft,
                                                       .WorldOrigin = Engine::Vector2::Zero()});
    return pick;
}

void CraftService::Toast(std::string_view key)
{
    ShowToast(_toastService, _localizationService, key);
}

} // namespace Quellmark
