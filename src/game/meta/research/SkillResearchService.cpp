/*
 * Keeps a tree of research nodes bought with points and turns the bought ones into skill bonuses.
 * Points are never stored: the total comes from the skill collection and the used part from the
 * acquired nodes. A single purchase, a bulk purchase and a reset each check first, change the
 * saved record and the _acquired set together inside a persist batch, and then end in AfterChange.
 * At construction a hash of the tree is compared with the saved one, and a changed tree clears
 * what was acquired.
 */
#include "game/meta/research/SkillResearchService.h"

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/SkillEffectComposer.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ProgressRecords.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/localization/TextTokens.h"

#include <cmath>
#include <fmt/format.h>

namespace Quellmark {

namespace {

constexpr float ToastSeconds = 1.0f;

} // namespace

SkillResearchService::SkillResearchService(std::vector<SkillResearchNodeConfig> nodes,
                                           std::vector<SkillResearchSettingsConfig> settings,
                                           Tavrik::Services::IDataService& data,
                                           Tavrik::Services::IMessageBrokerService& broker,
                                           const ISkillCollectionService& skillCollection, WalletModel& wallet,
                                           Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                                           Contracts::IToastService& toasts, const ILocalizationService& localization,
                                           IDataPersistGate* persistGate, Contracts::IRedDotService* redDots)
    : _nodes(std::move(nodes))
    , _data(data)
    , _broker(broker)
    , _skillCollection(skillCollection)
    , _wallet(wallet)
    , _walletCommands(walletCommands)
    , _toasts(toasts)
    , _localization(localization)
    , _persistGate(persistGate)
    , _redDots(redDots)
{
    // Maps ids to positions in _nodes, so _nodes must not be reordered afterwards. If an id occurs
    // twice, the later row is the one FindRow returns.
    for (std::size_t i = 0; i < _nodes.size(); ++i)
        _rowById.insert_or_assign(_nodes[i].Id, i);
    // Only the first settings row counts; without one, _resetCost keeps its initial value.
    if (!settings.empty())
        _resetCost = settings.front().ResetCost;
    _record = _data.LoadData<SkillResearchData>();
    // A lookup copy of the saved list. It is filled before the fingerprint check, which may clear
    // both, and before the red dots, which read it through CanResearch.
    _acquired.insert(_record->AcquiredNodeIds.begin(), _record->AcquiredNodeIds.end());
    EnforceTreeFingerprint();
    RefreshRedDot();
    // The points are the skills' levels added up: an unlocked skill brings its first level, a level-up
    // one more.
    _broker.Subscribe<SkillLevelUpMessage>({this, &SkillResearchService::OnSkillLevelUp});
    _broker.Subscribe<SkillUnlockedMessage>({this, &SkillResearchService::OnSkillUnlocked});
}

// Uses the broker, which therefore has to outlive this service.
SkillResearchService::~SkillResearchService()
{
    _broker.UnsubscribeAll(this);
    _lifetime.End();
}

// A 64-bit FNV-1a hash over the fields that shape the tree, written as 16 hex digits. Row order
// matters, because each step builds on the last. Effect values, multipliers and texts are left
// out, so rebalancing those does not reset players, while adding a field here changes every
// fingerprint and does.
std::string SkillResearchService::ComputeTreeFingerprint(const std::vector<SkillResearchNodeConfig>& nodes)
{
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](std::int32_t value) {
        auto bits = static_cast<std::uint32_t>(value);
        // Feeds the bytes lowest first by shifting, so the result does not depend on the machine's
        // byte order.
        for (int i = 0; i < 4; ++i)
        {
            hash ^= (bits >> (8 * i)) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    for (const auto& row : nodes)
    {
        mix(row.Id);
        mix(static_cast<std::int32_t>(row.Branch));
        mix(row.Tier);
        mix(row.PrerequisiteId);
        mix(row.TargetSkillId);
        mix(static_cast<std::int32_t>(row.EffectParam));
        mix(static_cast<std::int32_t>(row.EffectOp));
        mix(row.RequiredPoints);
    }
    return fmt::format("{:016x}", hash);
}

// Drops the decimals of a value within 0.0001 of a whole number, so 3.00005 gives "3", and
// otherwise shows up to two: 12.5 gives "12.5". The invariant culture keeps the point as separator
// in every language.
std::string SkillResearchService::FormatValue(float value)
{
    const auto whole = Engine::RoundHalfEven(value);
    if (std::fabs(value - whole) < 0.0001f)
        return fmt::format("{}", static_cast<std::int64_t>(whole));
    return Engine::FormatValue(value, "0.##", Engine::InvariantCulture);
}

std::int32_t SkillResearchService::MaxPoints() const
{
    return _skillCollection.GetTotalSkillLevel();
}

// An acquired id without a row in the table costs nothing.
std::int32_t SkillResearchService::UsedPoints() const
{
    std::int32_t used = 0;
    for (auto id : _acquired)
        if (const auto* row = FindRow(id))
            used = Engine::SaturatingAdd(used, row->RequiredPoints);
    return used;
}

// Not floored at zero: a total of 10 with 12 used gives -2, which blocks any node that costs 0 or
// more.
std::int32_t SkillResearchService::RemainingPoints() const
{
    return Engine::SaturatingSub(MaxPoints(), UsedPoints());
}

bool SkillResearchService::IsAcquired(std::int32_t nodeId) const
{
    return _acquired.contains(nodeId);
}

bool SkillResearchService::HasAnyAcquired() const
{
    return !_acquired.empty();
}

// The prerequisite is tested before the points, so a node failing both reports PrerequisiteLocked.
// None is given on success, but also for an unknown or already acquired node, so callers must go
// by the returned bool. A PrerequisiteId of 0 marks a root.
bool SkillResearchService::CanResearch(std::int32_t nodeId, SkillResearchBlockReason* reason) const
{
    auto answer = [reason](bool can, SkillResearchBlockReason why) {
        if (reason)
            *reason = why;
        return can;
    };
    const auto* row = FindRow(nodeId);
    if (!row || IsAcquired(nodeId))
        return answer(false, SkillResearchBlockReason::None);
    if (row->PrerequisiteId != 0 && !IsAcquired(row->PrerequisiteId))
        return answer(false, SkillResearchBlockReason::PrerequisiteLocked);
    if (RemainingPoints() < row->RequiredPoints)
        return answer(false, SkillResearchBlockReason::InsufficientPoints);
    return answer(true, SkillResearchBlockReason::None);
}

bool SkillResearchService::TryResearch(std::int32_t nodeId)
{
    auto reason = SkillResearchBlockReason::None;
    if (!CanResearch(nodeId, &reason))
    {
        if (reason == SkillResearchBlockReason::InsufficientPoints)
            ShowToast(LocalizationKeys::ToastResearchPoints);
        else if (reason == SkillResearchBlockReason::PrerequisiteLocked)
            ShowToast(LocalizationKeys::ToastResearchPrerequisite);
        // An unknown or already acquired node ends here without a toast.
        return false;
    }
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        // The record is what gets saved and the set is what gets asked, so both must change
        // together.
        _record->AcquiredNodeIds.push_back(nodeId);
        _acquired.insert(nodeId);
        _data.SaveData<SkillResearchData>();
    }
    // Called after the batch's scope has closed, so listeners run outside it.
    AfterChange(true, LocalizationKeys::ToastResearchSuccess);
    return true;
}

// Prices the target together with its missing prerequisites, without checking that the points
// suffice. An empty plan means there is no path to buy. It overwrites _bulkPath, as
// TryResearchBulk does.
Contracts::SkillResearchBulkPlan SkillResearchService::GetBulkPlan(std::int32_t nodeId)
{
    auto reason = SkillResearchBlockReason::None;
    if (!TryCollectBulkPath(nodeId, reason))
        return {};
    Contracts::SkillResearchBulkPlan plan{.NodeCount = static_cast<std::int32_t>(_bulkPath.size())};
    // FindRow cannot be null here, since the walk fails at the first id without a row.
    for (auto id : _bulkPath)
        plan.TotalPoints = Engine::SaturatingAdd(plan.TotalPoints, FindRow(id)->RequiredPoints);
    return plan;
}

// Buys the whole path or nothing: the sum is compared with the remaining points before any node is
// added. With costs 2 and 3 and 4 points left, neither is bought.
bool SkillResearchService::TryResearchBulk(std::int32_t nodeId)
{
    auto reason = SkillResearchBlockReason::None;
    if (!TryCollectBulkPath(nodeId, reason))
    {
        if (reason == SkillResearchBlockReason::PrerequisiteLocked)
            ShowToast(LocalizationKeys::ToastResearchPrerequisite);
        return false;
    }
    std::int32_t points = 0;
    for (auto id : _bulkPath)
        points = Engine::SaturatingAdd(points, FindRow(id)->RequiredPoints);
    if (RemainingPoints() < points)
    {
        ShowToast(LocalizationKeys::ToastResearchPoints);
        return false;
    }
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        // The root-most node first, the target last: the order a player would have bought them in.
        for (auto id = _bulkPath.rbegin(); id != _bulkPath.rend(); ++id)
        {
            _record->AcquiredNodeIds.push_back(*id);
            _acquired.insert(*id);
        }
        _data.SaveData<SkillResearchData>();
    }
    AfterChange(true, LocalizationKeys::ToastResearchSuccess);
    return true;
}

bool SkillResearchService::TryResetAll()
{
    // Tested before the wallet, so an empty tree never costs a reset.
    if (_acquired.empty())
    {
        ShowToast(LocalizationKeys::ToastResearchResetNone);
        return false;
    }
    if (_wallet.ResearchReset().Value() < _resetCost)
    {
        ShowToast(LocalizationKeys::ToastResearchResetInsufficient);
        return false;
    }
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        // The payment and the clearing share one batch; a cost of 0 sends no command.
        if (_resetCost > 0)
            _walletCommands.ExecuteCommand(SpendResearchResetCommand{.Amount = _resetCost});
        _record->AcquiredNodeIds.clear();
        _acquired.clear();
        _data.SaveData<SkillResearchData>();
    }
    AfterChange(false, LocalizationKeys::ToastResearchResetSuccess);
    return true;
}

// Tells the player that a changed tree took the research back. The flag is saved, so the notice
// waits across sessions until this is called, and it is cleared before the toast so that it shows
// once.
void SkillResearchService::ConsumeForcedResetNotice()
{
    if (!_record->ForcedResetNoticePending)
        return;
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        _record->ForcedResetNoticePending = false;
        _data.SaveData<SkillResearchData>();
    }
    ShowToast(LocalizationKeys::ToastResearchForcedReset);
}

// Combines the acquired nodes that concern one skill, in table order, and keeps the result until
// the next purchase or reset. Skill levels play no part in it, so the skill messages need not
// clear the cache.
Contracts::SkillResearchBonus SkillResearchService::GetBonus(std::int32_t skillConfigId) const
{
    if (auto cached = _bonusCache.find(skillConfigId); cached != _bonusCache.end())
        return cached->second;
    auto bonus = Contracts::SkillResearchBonus::Identity();
    for (const auto& row : _nodes)
    {
        // A node with a target applies to that skill alone. One with target 0 applies to its whole
        // branch, found from the id's hundreds: skill 305 gives 305 / 100 = 3 and matches the
        // branch whose value is 3.
        const bool targets = row.TargetSkillId != 0 ? row.TargetSkillId == skillConfigId
                                                    : skillConfigId / 100 == static_cast<std::int32_t>(row.Branch);
        if (targets && IsAcquired(row.Id))
            Contracts::SkillEffectComposer::Apply(bonus, row.EffectParam, row.EffectOp, row.ValueA, row.ValueB,
                                                  row.ValueC, row.SizeMultiplier, row.DamageMultiplier);
    }
    _bonusCache.insert_or_assign(skillConfigId, bonus);
    return bonus;
}

// Adds up only the branch-wide nodes that add damage percent: two acquired ones of 5 and 10 give
// 15. Nodes aimed at a single skill count in GetBonus alone.
float SkillResearchService::GetElementDamagePercent(ElementType element) const
{
    if (auto cached = _elementPercentCache.find(element); cached != _elementPercentCache.end())
        return cached->second;
    float percent = 0;
    for (const auto& row : _nodes)
        if (row.TargetSkillId == 0 && row.Branch == element &&
            row.EffectParam == SkillResearchEffectParam::DamagePercent && row.EffectOp == SkillResearchEffectOp::Add &&
            IsAcquired(row.Id))
            percent += row.ValueA;
    _elementPercentCache.insert_or_assign(element, percent);
    return percent;
}

// The localized text replaces the row's own, which remains the fallback when the key is empty or
// not found. With ValueA 12.5, "+{a}%" becomes "+12.5%".
std::string SkillResearchService::BuildDescription(const SkillResearchNodeConfig& row) const
{
    auto text = row.Description;
    if (!row.DescriptionKey.empty())
        if (auto localized = _localization.TryGet(row.DescriptionKey))
            text = *localized;
    if (text.empty())
        return text;
    TextTokens::Fill(text, "{a}", FormatValue(row.ValueA));
    TextTokens::Fill(text, "{b}", FormatValue(row.ValueB));
    TextTokens::Fill(text, "{c}", FormatValue(row.ValueC));
    TextTokens::Fill(text, "{d}", FormatValue(row.ValueD));
    return text;
}

const SkillResearchNodeConfig* SkillResearchService::FindRow(std::int32_t nodeId) const
{
    auto found = _rowById.find(nodeId);
    return found == _rowById.end() ? nullptr : &_nodes[found->second];
}

void SkillResearchService::EnforceTreeFingerprint()
{
    // An empty table would otherwise look like a changed tree and wipe the player's research.
    if (_nodes.empty())
        return;
    auto fingerprint = ComputeTreeFingerprint(_nodes);
    if (fingerprint == _record->TreeFingerprint)
        return;
    auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
    // A save without a fingerprint has nothing to compare with, so its nodes are kept and only the
    // fingerprint is stored. The notice is raised only if nodes were really taken away.
    if (!_record->TreeFingerprint.empty() && !_record->AcquiredNodeIds.empty())
    {
        _record->AcquiredNodeIds.clear();
        _acquired.clear();
        _record->ForcedResetNoticePending = true;
    }
    _record->TreeFingerprint = std::move(fingerprint);
    _data.SaveData<SkillResearchData>();
}

// Walks from the target up its prerequisites and stops at a root or an acquired node. If 3 needs
// 2, 2 needs 1, and 1 is acquired, _bulkPath becomes 3, 2. After a failure it may hold part of a
// path, so it is to be read only when this returns true.
bool SkillResearchService::TryCollectBulkPath(std::int32_t nodeId, SkillResearchBlockReason& reason)
{
    reason = SkillResearchBlockReason::None;
    _bulkPath.clear();
    if (!FindRow(nodeId) || IsAcquired(nodeId))
        return false;
    for (auto id = nodeId; id != 0 && !IsAcquired(id);)
    {
        const auto* row = FindRow(id);
        if (!row)
        {
            // A prerequisite missing from the table can never be acquired, so the target counts as
            // locked.
            reason = SkillResearchBlockReason::PrerequisiteLocked;
            return false;
        }
        _bulkPath.push_back(id);
        // Longer than the tree itself: the prerequisites run in a circle.
        if (_bulkPath.size() > _nodes.size())
        {
            reason = SkillResearchBlockReason::PrerequisiteLocked;
            return false;
        }
        id = row->PrerequisiteId;
    }
    return !_bulkPath.empty();
}

// The caches are emptied before the message goes out, so a listener that asks for a bonus gets the
// new one.
void SkillResearchService::AfterChange(bool byResearch, std::string_view toastKey)
{
    _bonusCache.clear();
    _elementPercentCache.clear();
    _broker.Publish(SkillResearchChangedMessage{.ByResearch = byResearch});
    RefreshRedDot();
    ShowToast(toastKey);
}

void SkillResearchService::RefreshRedDot()
{
    if (!_redDots)
        return;
    // Every node is set again, because one purchase lowers the points left for all the others and
    // may open the nodes behind it.
    for (const auto& row : _nodes)
        _redDots->SetLeafValue(Contracts::RedDotPaths::SkillResearchNodeLeaf(row.Id), CanResearch(row.Id) ? 1 : 0);
}

// A level-up or an unlock raises the total points, which may bring further nodes within reach.
void SkillResearchService::OnSkillLevelUp(const SkillLevelUpMessage&)
{
    RefreshRedDot();
}

void SkillResearchService::OnSkillUnlocked(const SkillUnlockedMessage&)
{
    RefreshRedDot();
}

void SkillResearchService::ShowToast(std::string_view key)
{
    _toasts.Show(_localization.Get(key), ToastSeconds);
}

} // namespace Quellmark
