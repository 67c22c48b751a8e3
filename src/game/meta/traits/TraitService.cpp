/*
 * Opens trait slots as the total unit level rises, draws traits into them, and lets the player
 * lock slots and pay tickets to reroll the rest. The state sits in the saved TraitData behind
 * _data: each change edits it in place, saves it, publishes TraitSlotsChangedMessage and then
 * brings the red dots up to date. Unit messages lead to EvaluateUnlocks, wallet changes to the
 * reroll dots and account level changes to the mute of the trait node. New slots and rerolls share
 * DrawIntoSlot, which keeps a slot from repeating what the others hold.
 */
#include "game/meta/traits/TraitService.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/IRngService.h"
#include "game/contracts/DungeonUnlockGate.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ProgressRecords.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>
#include <fmt/format.h>

namespace Quellmark {

namespace {

constexpr float ToastSeconds = 1.0f;
constexpr std::string_view ToastRerollInsufficientKey = LocalizationKeys::ToastTraitRerollInsufficient;
constexpr std::string_view ToastRerollPremiumInsufficientKey = LocalizationKeys::ToastTraitRerollPremiumInsufficient;
constexpr std::string_view ToastLockLimitKey = LocalizationKeys::ToastTraitLockLimitFormat;
constexpr std::string_view ToastSlotLockedKey = LocalizationKeys::ToastTraitSlotLockedFormat;
constexpr std::string_view ToastRerollAllLockedKey = LocalizationKeys::ToastTraitRerollAllLocked;

namespace Paths = Contracts::RedDotPaths;

// A table that is not registered reads as empty and not loaded; any other failure passes on.
template <typename T>
std::vector<T> LoadConfigs(const Tavrik::DataExtensions::IConfigsProvider& configs, bool& loaded)
{
    try
    {
        auto rows = configs.GetConfigsList<T>();
        loaded = true;
        return rows;
    }
    catch (const Engine::KeyNotFoundError&)
    {
        loaded = false;
        return {};
    }
}

} // namespace

// Carries the loaded tables from the public constructor to the private one. Several members are
// built from them in the initializer list, so the tables must be there before the first member is.
struct TraitService::Tables
{
    std::vector<TraitConfig> Traits;
    std::vector<TraitSlotUnlockConfig> SlotUnlocks;
    std::vector<TraitRerollCostConfig> Costs;
    std::vector<TraitGradeWeightConfig> GradeWeights;
    bool TraitsLoaded = false;
    bool SlotUnlocksLoaded = false;
    bool CostsLoaded = false;
    bool GradeWeightsLoaded = false;

    static Tables Load(const Tavrik::DataExtensions::IConfigsProvider& configs)
    {
        // A registered table without rows still counts as loaded; the flags tell that apart from a
        // table that is not registered.
        Tables tables;
        tables.Traits = LoadConfigs<TraitConfig>(configs, tables.TraitsLoaded);
        tables.SlotUnlocks = LoadConfigs<TraitSlotUnlockConfig>(configs, tables.SlotUnlocksLoaded);
        tables.Costs = LoadConfigs<TraitRerollCostConfig>(configs, tables.CostsLoaded);
        tables.GradeWeights = LoadConfigs<TraitGradeWeightConfig>(configs, tables.GradeWeightsLoaded);
        return tables;
    }
};

TraitService::TraitService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                           Tavrik::Services::IDataService& data, Tavrik::Services::IMessageBrokerService& broker,
                           const IUnitCollectionService& unitCollection, IUserProfileModel& userProfile,
                           IWalletModel& wallet,
                           Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                           Contracts::IToastService& toasts, const ILocalizationService& localization,
                           Contracts::IRedDotService& redDots, std::shared_ptr<Tavrik::Services::IRngService> rng)
    : TraitService(Tables::Load(configs), configs, data, broker, unitCollection, userProfile, wallet, walletCommands,
                   toasts, localization, redDots, std::move(rng))
{}

// The service and the draw pipeline share one generator. _rng takes its copy before the pointer is
// moved into _drawPipeline, which holds because the header declares _rng first.
TraitService::TraitService(Tables tables, const Tavrik::DataExtensions::IConfigsProvider& configs,
                           Tavrik::Services::IDataService& data, Tavrik::Services::IMessageBrokerService& broker,
                           const IUnitCollectionService& unitCollection, IUserProfileModel& userProfile,
                           IWalletModel& wallet,
                           Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                           Contracts::IToastService& toasts, const ILocalizationService& localization,
                           Contracts::IRedDotService& redDots, std::shared_ptr<Tavrik::Services::IRngService> rng)
    : _configs(configs)
    , _dataService(data)
    , _messageBroker(broker)
    , _unitCollectionService(unitCollection)
    , _userProfileModel(userProfile)
    , _walletModel(wallet)
    , _walletCommandService(walletCommands)
    , _toastService(toasts)
    , _localizationService(localization)
    , _redDotService(redDots)
    , _rng(rng)
    , _slotUnlockConfigs(std::move(tables.SlotUnlocks))
    , _gradeWeightTable(tables.GradeWeightsLoaded ? &tables.GradeWeights : nullptr)
    , _drawPipeline(&tables.Traits, &_gradeWeightTable, std::move(rng))
    , _costResolver(tables.Costs)
{
    // An empty slot table shuts the system as a missing one does. A missing grade weight table
    // does not, because its fallback weights step in. The slot rows are checked through the
    // member, since they have been moved out of tables by now.
    _configsLoaded =
        tables.TraitsLoaded && tables.SlotUnlocksLoaded && tables.CostsLoaded && !_slotUnlockConfigs.empty();
    if (!_configsLoaded)
        DevLog::LogError("[Trait] 특성 Config 로드 실패 - 특성 화면 진입을 차단한다");
    // On a repeated id the last row wins.
    for (const auto& row : tables.Traits)
        _traitById.insert_or_assign(row.Id, row);
    // Ids are a table's keys, so no two rows tie.
    std::ranges::sort(_slotUnlockConfigs, {}, &TraitSlotUnlockConfig::Id);

    // Changes are made through this pointer for as long as the service lives, and SaveData is
    // called without an object, so _data must stay the data service's own copy.
    _data = _dataService.HasData<TraitData>() ? _dataService.GetData<TraitData>() : _dataService.LoadData<TraitData>();
    // Must come after the trait map and the sorted slot rows, which it reads, and before the
    // handlers and EvaluateUnlocks, which rely on the slot list being long enough.
    NormalizeData();

    _messageBroker.Subscribe<UnitLevelUpMessage>({this, &TraitService::OnUnitLevelUp});
    _messageBroker.Subscribe<UnitUnlockedMessage>({this, &TraitService::OnUnitUnlocked});
    _walletModel.TraitReroll().Observe({this, &TraitService::OnTicketsChanged});
    _walletModel.TraitRerollPremium().Observe({this, &TraitService::OnTicketsChanged});
    _userProfileModel.Level().Observe({this, &TraitService::OnAccountLevelChanged});

    // Messages tell only of later changes, so the level total as it stands now is applied here.
    // The reroll dots are refreshed on their own because EvaluateUnlocks returns early when the
    // slot count has not moved.
    EvaluateUnlocks();
    RefreshRerollRedDots();
    RefreshRedDotGate();
}

TraitService::~TraitService()
{
    _messageBroker.UnsubscribeAll(this);
    // The wallet and the profile pass over observers whose owner has ended.
    _lifetime.End();
}

std::int32_t TraitService::TotalSlotCount() const
{
    return static_cast<std::int32_t>(_slotUnlockConfigs.size());
}

std::int32_t TraitService::UnlockedSlotCount() const
{
    return _data->UnlockedSlotCount;
}

// Counts within the opened slots only, so a lock flag left on a closed slot raises neither the
// cost nor the count.
std::int32_t TraitService::LockedCount() const
{
    auto end = UnlockedRangeEnd();
    return static_cast<std::int32_t>(std::count_if(_data->Slots.begin(), _data->Slots.begin() + end,
                                                   [](const auto& slot) { return slot.IsLocked; }));
}

// The limit equals the opened slots: with 3 opened, all 3 may be locked, and a reroll then finds
// no target.
std::int32_t TraitService::MaxLockCount() const
{
    return std::max(0, _data->UnlockedSlotCount);
}

// Within this class just the red dot gate asks this; unlocks, rerolls and locks check
// _configsLoaded alone.
bool TraitService::IsSystemUnlocked() const
{
    return _configsLoaded && _userProfileModel.Level().Value() >= SystemUnlockLevel();
}

std::int32_t TraitService::SystemUnlockLevel() const
{
    return Contracts::DungeonUnlockGate::GetMinUnlockLevel(&_configs);
}

// Gives one snapshot per configured slot, closed ones included. The result is a reference to a
// shared buffer that the next call clears and refills, so a caller that holds on to it across
// other calls has to copy it.
const std::vector<TraitSlotSnapshot>& TraitService::GetSlots()
{
    _snapshotBuffer.clear();
    for (std::int32_t i = 0; i < TotalSlotCount(); ++i)
    {
        TraitSlotSnapshot snapshot{.SlotIndex = i, .IsUnlocked = i < _data->UnlockedSlotCount};
        if (i < static_cast<std::int32_t>(_data->Slots.size()))
        {
            const auto& slot = _data->Slots[i];
            snapshot.TraitId = slot.TraitId;
            snapshot.Value = slot.Value;
            snapshot.IsLocked = slot.IsLocked;
        }
        _snapshotBuffer.push_back(snapshot);
    }
    return _snapshotBuffer;
}

// Row ids count from 1 and slot indexes from 0: slot 2 reads the row with id 3. An index without a
// row gives 0.
std::int32_t TraitService::GetSlotUnlockRequirement(std::int32_t slotIndex) const
{
    for (const auto& row : _slotUnlockConfigs)
        if (row.Id == slotIndex + 1)
            return row.RequiredTotalUnitLevel;
    return 0;
}

// The price follows the number of locked slots, so a toggled lock can change it without a ticket
// being spent.
std::int32_t TraitService::GetNormalRerollCost() const
{
    return _costResolver.GetNormalCost(LockedCount());
}

std::int32_t TraitService::GetPremiumRerollCost() const
{
    return _costResolver.GetPremiumCost(LockedCount());
}

// Recounts the opened slots from the total unit level and applies the difference in either
// direction. True means that slots were opened; an unchanged or a lower count gives false, though
// a lower one is still saved and announced.
bool TraitService::EvaluateUnlocks()
{
    if (!_configsLoaded)
        return false;
    auto totalLevel = _unitCollectionService.GetTotalUnitLevel();
    // The rows are sorted by id. With requirements of 0, 50 and 100 and a total level of 60, the
    // count stops at 2.
    std::int32_t unlocked = 0;
    // A row that is not met ends the count, whatever the rows after it ask.
    for (const auto& row : _slotUnlockConfigs)
    {
        if (row.RequiredTotalUnitLevel > totalLevel)
            break;
        ++unlocked;
    }
    auto old = _data->UnlockedSlotCount;
    if (unlocked == old)
        return false;
    // Going from 2 to 4 draws into slots 2 and 3 from the normal weights, the second draw already
    // excluding what the first one gave. Going down resets each closed slot, its trait and lock
    // included, so it draws afresh when it opens again.
    if (unlocked > old)
        for (auto slot = old; slot < unlocked; ++slot)
            DrawIntoSlot(slot, false);
    else
        for (auto slot = static_cast<std::size_t>(std::max(0, unlocked)); slot < _data->Slots.size(); ++slot)
            _data->Slots[slot] = TraitSlot{};
    // Set before the lock limit, which reads the new count, and before the announcement, so that a
    // handler calling back in here finds the count already met and returns.
    _data->UnlockedSlotCount = unlocked;
    EnforceLockLimit();
    SaveAndAnnounce();
    _redDotService.SetLeafValue(std::string(Paths::Lobby_UnitTab_Trait_Unlock), unlocked > old ? 1 : 0);
    RefreshRerollRedDots();
    return unlocked > old;
}

// A normal reroll that succeeds carries -1, so success is read from the optional having a value,
// not from the value.
bool TraitService::TryNormalReroll()
{
    return TryReroll(false).has_value();
}

std::optional<std::int32_t> TraitService::TryPremiumReroll()
{
    auto premiumSlot = TryReroll(true);
    if (!premiumSlot)
        return std::nullopt;
    return *premiumSlot;
}

// Picks the targets, checks the price, spends the tickets, and only then draws, saves and
// announces. Nothing has changed when it refuses. A shut system, a reroll already under way and a
// service without opened slots refuse without a toast.
std::optional<std::int32_t> TraitService::TryReroll(bool premium)
{
    if (!_configsLoaded || _isProcessing)
        return std::nullopt;
    _rerollTargetBuffer.clear();
    for (std::int32_t i = 0; i < UnlockedRangeEnd(); ++i)
        if (!_data->Slots[i].IsLocked)
            _rerollTargetBuffer.push_back(i);
    if (_rerollTargetBuffer.empty())
    {
        if (_data->UnlockedSlotCount >= 1)
            ShowToast(ToastRerollAllLockedKey);
        return std::nullopt;
    }
    // A balance equal to the cost is enough. The red dots use the same comparison.
    auto cost = premium ? GetPremiumRerollCost() : GetNormalRerollCost();
    auto balance = premium ? _walletModel.TraitRerollPremium().Value() : _walletModel.TraitReroll().Value();
    if (balance < cost)
    {
        ShowToast(premium ? ToastRerollPremiumInsufficientKey : ToastRerollInsufficientKey);
        return std::nullopt;
    }

    // Spending and publishing can run handlers that call back into the service; while the flag is
    // set, a second reroll from there is refused and cannot refill the target buffer in mid-loop.
    _isProcessing = true;
    struct ProcessingScope
    {
        bool& Flag;
        // Clears the flag when the spending, a draw or the save throws as well; otherwise rerolls
        // would stay refused until the next start.
        ~ProcessingScope() { Flag = false; }
    } processing{_isProcessing};
    if (premium)
        _walletCommandService.ExecuteCommand(SpendTraitRerollPremiumCommand{.Amount = cost});
    else
        _walletCommandService.ExecuteCommand(SpendTraitRerollCommand{.Amount = cost});
    // -1 marks a normal reroll, in which no target draws from the premium weights.
    std::int32_t premiumSlot = -1;
    // The roll picks a place in the target list, not a slot index, so a locked slot cannot come
    // up: with targets 0, 2 and 3, a roll of 1 gives slot 2.
    if (premium)
        premiumSlot = _rerollTargetBuffer[_rng->Range(0, static_cast<std::int32_t>(_rerollTargetBuffer.size()))];
    // Each draw excludes what the other slots hold at that moment: the new traits of the targets
    // before it and the old ones of the targets after it. The tickets stay spent if a draw fails.
    for (std::size_t i = 0; i < _rerollTargetBuffer.size(); ++i)
        DrawIntoSlot(_rerollTargetBuffer[i], _rerollTargetBuffer[i] == premiumSlot);
    _dataService.SaveData<TraitData>();
    // Sent while the flag is still set, so a handler cannot start another reroll from inside this
    // one.
    _messageBroker.Publish(TraitSlotsChangedMessage{});
    _isProcessing = false;
    RefreshRerollRedDots();
    return premiumSlot;
}

// Flips the lock of an opened slot. An index outside the configured slots is refused silently, a
// closed slot with a toast that names the total unit level it needs.
bool TraitService::TryToggleLock(std::int32_t slotIndex)
{
    if (slotIndex < 0 || !_configsLoaded || slotIndex >= TotalSlotCount())
        return false;
    if (slotIndex >= _data->UnlockedSlotCount)
    {
        ShowToast(ToastSlotLockedKey, GetSlotUnlockRequirement(slotIndex));
        return false;
    }
    // In range because NormalizeData grew the list to the configured slots, and the opened count
    // does not exceed them.
    auto& slot = _data->Slots[slotIndex];
    // The limit is checked only for setting a lock; taking one off goes through at any count.
    if (!slot.IsLocked && LockedCount() >= MaxLockCount())
    {
        ShowToast(ToastLockLimitKey, MaxLockCount());
        return false;
    }
    slot.IsLocked = !slot.IsLocked;
    SaveAndAnnounce();
    // A lock moves the reroll cost and may take the last target away, so the dots can change with
    // the balances unchanged.
    RefreshRerollRedDots();
    return true;
}

// The order matters: EvaluateUnlocks may light the unlock dot, and entering the screen is what
// puts it out.
void TraitService::OnTraitScreenEntered()
{
    EvaluateUnlocks();
    _redDotService.SetLeafValue(std::string(Paths::Lobby_UnitTab_Trait_Unlock), 0);
}

// Fits saved data to the present tables. The slot list grows but is not cut, and a trait whose row
// is gone keeps its id and value. Nothing is saved here; the adjusted data goes out with the next
// save.
void TraitService::NormalizeData()
{
    auto& slots = _data->Slots;
    if (slots.size() < static_cast<std::size_t>(TotalSlotCount()))
        slots.resize(TotalSlotCount());
    // Skipped when no slot rows were loaded; a missing table would otherwise cut the saved count
    // to 0.
    if (TotalSlotCount() > 0 && _data->UnlockedSlotCount > TotalSlotCount())
        _data->UnlockedSlotCount = TotalSlotCount();
    if (_data->UnlockedSlotCount < 0)
        _data->UnlockedSlotCount = 0;
    for (auto& slot : slots)
    {
        if (slot.TraitId == 0)
            continue;
        auto row = _traitById.find(slot.TraitId);
        if (row == _traitById.end())
            continue;
        // A saved value of 12 in a range of 3 to 10 becomes 10. Were the minimum above the
        // maximum, this form would give the minimum, where std::clamp is undefined.
        slot.Value = std::max(row->second.MinValue, std::min(slot.Value, row->second.MaxValue));
    }
    EnforceLockLimit();
}

// Walks from the last slot down, taking locks off closed slots, and stops at the first opened slot
// where the count fits the limit. With 5 slots and 3 opened, slots 4 and 3 lose their locks and
// the walk ends at slot 2.
void TraitService::EnforceLockLimit()
{
    auto& slots = _data->Slots;
    auto end = UnlockedRangeEnd();
    for (auto i = static_cast<std::int32_t>(slots.size()) - 1; i >= 0; --i)
    {
        if (i < end && LockedCount() <= MaxLockCount())
            return;
        slots[i].IsLocked = false;
    }
}

// Replaces the trait and value of one slot and leaves its lock alone. The bounds are those of the
// slot list, not of the opened count, because EvaluateUnlocks draws before it raises that count.
void TraitService::DrawIntoSlot(std::int32_t slotIndex, bool usePremiumTable)
{
    auto& slots = _data->Slots;
    if (slotIndex < 0 || slotIndex >= static_cast<std::int32_t>(slots.size()))
        return;
    // The keys are made of effect type and target unit, not trait id, so different traits with the
    // same effect and target exclude each other. The slot's own trait is left out, and a reroll
    // may bring it back.
    _exclusionBuffer.clear();
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(slots.size()); ++i)
    {
        if (i == slotIndex || slots[i].TraitId == 0)
            continue;
        if (auto row = _traitById.find(slots[i].TraitId); row != _traitById.end())
            _exclusionBuffer.insert(
                TraitDrawPipeline::MakeExclusionKey(row->second.EffectType, row->second.TargetUnitId));
    }
    auto drawn = _drawPipeline.TryDraw(usePremiumTable, &_exclusionBuffer);
    if (!drawn)
    {
        DevLog::LogError(fmt::format(
            "[Trait] 슬롯 {} 추첨 후보가 전 등급에 없어 기존 특성을 유지한다 - 시트 데이터 결함", slotIndex));
        return;
    }
    slots[slotIndex].TraitId = drawn->TraitId;
    slots[slotIndex].Value = drawn->Value;
}

// Clamped to the list, so that callers can use it as an iterator offset or index bound whatever
// count was saved.
std::int32_t TraitService::UnlockedRangeEnd() const
{
    return std::clamp(_data->UnlockedSlotCount, 0, static_cast<std::int32_t>(_data->Slots.size()));
}

void TraitService::SaveAndAnnounce()
{
    _dataService.SaveData<TraitData>();
    _messageBroker.Publish(TraitSlotsChangedMessage{});
}

// A dot lights under the conditions TryReroll checks: tables loaded, at least one opened slot
// without a lock, and enough tickets at the present cost.
void TraitService::RefreshRerollRedDots()
{
    std::int32_t normal = 0;
    std::int32_t premium = 0;
    if (_configsLoaded && LockedCount() < UnlockedRangeEnd())
    {
        normal = _walletModel.TraitReroll().Value() >= GetNormalRerollCost() ? 1 : 0;
        premium = _walletModel.TraitRerollPremium().Value() >= GetPremiumRerollCost() ? 1 : 0;
    }
    _redDotService.SetLeafValue(std::string(Paths::Lobby_UnitTab_Trait_RerollNormal), normal);
    _redDotService.SetLeafValue(std::string(Paths::Lobby_UnitTab_Trait_RerollPremium), premium);
}

// Mutes the parent node and leaves the leaf values as they are; those go on being written while it
// is muted.
void TraitService::RefreshRedDotGate()
{
    _redDotService.SetNodeMuted(std::string(Paths::Lobby_UnitTab_Trait), !IsSystemUnlocked());
}

// The message is not read: the total is asked for anew, so several level-ups in a row need no
// bookkeeping.
void TraitService::OnUnitLevelUp(const UnitLevelUpMessage&)
{
    EvaluateUnlocks();
}

void TraitService::OnUnitUnlocked(const UnitUnlockedMessage&)
{
    EvaluateUnlocks();
}

// Serves both ticket balances and reads both again, so it need not know which one changed.
void TraitService::OnTicketsChanged(const std::int32_t&, const std::int32_t&)
{
    RefreshRerollRedDots();
}

void TraitService::OnAccountLevelChanged(const std::int32_t&, const std::int32_t&)
{
    RefreshRedDotGate();
}

void TraitService::ShowToast(std::string_view key)
{
    _toastService.Show(_localizationService.Get(key), ToastSeconds);
}

void TraitService::ShowToast(std::string_view key, std::int32_t argument)
{
    const Engine::FormatArg args[] = {argument};
    _toastService.Show(_localizationService.Get(key, args), ToastSeconds);
}

} // namespace Quellmark
