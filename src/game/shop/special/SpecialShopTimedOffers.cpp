// The special shop's timed offers: their instances, the lobby's push queue, the unit-growth, unlock
// and one-shot unit offers.
#include "game/shop/special/SpecialShopService.h"

#include "engine/core/Crypto.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/IRngService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/records/SpecialShopProgressData.h"

#include <algorithm>

namespace Quellmark::Shop {

namespace {

constexpr std::string_view UnlockTriggerPendingReason = "SproutUnitGrowth";
constexpr std::string_view RocketmanPendingReason = "RocketmanPackage";

// Writes 16 random bytes as 32 lowercase hex digits, high half first, so the byte 0xA7 becomes
// "a7". ConsumeTimedInstance finds an offer by this id.
std::string NewInstanceId()
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string id;
    for (const auto byte : Engine::Crypto::RandomBytes(16))
    {
        id.push_back(Digits[(byte >> 4) & 0xF]);
        id.push_back(Digits[byte & 0xF]);
    }
    return id;
}

} // namespace

// Saves only when something was removed. Erasing moves the remaining offers, so an instance
// pointer taken before this call must not be used after it.
void SpecialShopService::PurgeExpiredTimedPackages()
{
    if (!_progress)
        return;
    const auto now = Now();
    const auto removed = std::erase_if(_progress->ActiveTimedPackages, [&](const TimedPackageInstance& instance) {
        const auto expires = TryParseTimestamp(instance.ExpiresUtc);
        // An offer ends at its expiry instant, not after it: one that expires at 10:00:00 is
        // already gone at 10:00:00.
        return !expires || *expires <= now;
    });
    if (removed > 0)
        Save();
}

TimedPackageInstance* SpecialShopService::FindActiveInstanceByProductId(std::string_view productId)
{
    if (!_progress)
        return nullptr;
    for (auto& instance : _progress->ActiveTimedPackages)
        if (instance.ProductId == productId)
            return &instance;
    return nullptr;
}

// Does not look for a running offer of the same product; callers that want only one check first. A
// 24-hour row added at 10:00 expires at 10:00 the next day.
Engine::DateTime SpecialShopService::AppendInstance(const SpecialShopPackageConfig& row,
                                                    std::int32_t triggerUnitConfigId)
{
    const auto expires = Now().AddHours(row.TimedOfferHours);
    TimedPackageInstance instance;
    instance.InstanceId = NewInstanceId();
    instance.ProductId = row.ProductId;
    instance.ExpiresUtc = FormatTimestamp(expires);
    instance.TriggerUnitConfigId = triggerUnitConfigId;
    instance.RemainingPurchaseCount = 1;
    _progress->ActiveTimedPackages.push_back(std::move(instance));
    return expires;
}

Engine::DateTime SpecialShopService::AddTimedOfferInstance(const SpecialShopPackageConfig& row)
{
    const auto expires = AppendInstance(row, 0);
    _progress->AddPendingLobbyTimedForced(row.ProductId);
    return expires;
}

void SpecialShopService::RemoveInstancesOf(std::string_view productId)
{
    if (_progress)
        std::erase_if(_progress->ActiveTimedPackages,
                      [&](const TimedPackageInstance& instance) { return instance.ProductId == productId; });
}

std::optional<Contracts::SpecialShopTimedEntry>
SpecialShopService::ToTimedEntry(const TimedPackageInstance& instance) const
{
    const auto* row = TryGetPackageByProductId(instance.ProductId);
    const auto expires = TryParseTimestamp(instance.ExpiresUtc);
    if (!row || !expires)
        return std::nullopt;
    // The count is raised to at least 1, so a stored 0 is still shown as one purchase left.
    return Contracts::SpecialShopTimedEntry{
        .PackageId = row->Id,
        .InstanceId = instance.InstanceId,
        .ExpiresUtc = *expires,
        .RemainingPurchaseCount = std::max(1, instance.RemainingPurchaseCount),
    };
}

std::vector<Contracts::SpecialShopTimedEntry> SpecialShopService::GetActiveTimedEntries()
{
    std::vector<Contracts::SpecialShopTimedEntry> entries;
    if (!_progress)
        return entries;
    PurgeExpiredTimedPackages();
    for (const auto& instance : _progress->ActiveTimedPackages)
        if (auto entry = ToTimedEntry(instance))
            entries.push_back(std::move(*entry));
    return entries;
}

void SpecialShopService::ConsumeTimedInstance(const std::string& instanceId)
{
    if (!_progress || instanceId.empty())
        return;
    auto& instances = _progress->ActiveTimedPackages;
    auto found = std::find_if(instances.begin(), instances.end(),
                              [&](const TimedPackageInstance& instance) { return instance.InstanceId == instanceId; });
    if (found == instances.end())
        return;
    // A count of 2 drops to 1 and the offer stays; a count of 1 drops to 0 and the offer is
    // erased.
    if (--found->RemainingPurchaseCount < 1)
        instances.erase(found);
    Save();
    RaiseProductsUpdated();
}

std::optional<Contracts::SpecialShopTimedEntry> SpecialShopService::TryTakeLobbyTimedForcedPopup()
{
    if (!_progress)
        return std::nullopt;
    // These checks come before the emptiness test below; after it, an offer they queue would have
    // to wait for the next call.
    TryUnlockPendingSkillKeyPackage();
    TryUnlockPendingGoldPackageBySpend();
    TryUnlockPendingGoldPackageByRefresh();
    TryUnlockPendingResonanceStonePackage();
    RollPendingChains();
    TryEnqueueUnlockTriggerLobbyForcedPopup();
    if (_progress->PendingLobbyTimedForcedProductIds.empty())
        return std::nullopt;
    PurgeExpiredTimedPackages();

    std::optional<Contracts::SpecialShopTimedEntry> entry;
    auto& queue = _progress->PendingLobbyTimedForcedProductIds;
    // Entries whose offer has expired or whose row is missing are dropped on the way. With A
    // expired and B and C running, the call drops A, returns B and leaves C queued.
    while (!entry && !queue.empty())
    {
        // Copied, because the erase on the next line destroys the string at the front.
        const std::string productId = queue.front();
        queue.erase(queue.begin());
        const auto* instance = FindActiveInstanceByProductId(productId);
        const auto* row = TryGetPackageByProductId(productId);
        if (!instance || !row)
            continue;
        // Showing a growth offer here also settles its unit's mark, so TryTakeUnitGrowthTrigger
        // does not push the same offer again.
        if (IsUnitGrowthTriggerPackage(*row))
            _progress->RemovePendingUnitGrowth(instance->TriggerUnitConfigId);
        entry = ToTimedEntry(*instance);
    }
    // Needed even without an entry to return, since the loop has shortened the queue.
    Save();
    return entry;
}

void SpecialShopService::OnUnitLevelUp(const UnitLevelUpMessage& message)
{
    if (!_progress || message.NewLevel < 1)
        return;
    bool matched = false;
    for (const auto& row : _packages)
    {
        // The level must match exactly: a row with trigger level 5 answers a new level of 5, not
        // 6.
        if (row.TimedOfferHours < 1 || row.TriggerUnitLevel != message.NewLevel)
            continue;
        // Without this, an expired offer still in the list would be renewed with its old purchase
        // count instead of replaced by a new one.
        PurgeExpiredTimedPackages();
        CreateOrExtendTimedInstance(row, message.UnitConfigId);
        _progress->AddPendingLobbyTimedForced(row.ProductId);
        _progress->AddPendingUnitGrowth(message.UnitConfigId);
        matched = true;
    }
    if (!matched)
        return;
    Save();
    RaiseProductsUpdated();
}

void SpecialShopService::CreateOrExtendTimedInstance(const SpecialShopPackageConfig& row, std::int32_t unitConfigId)
{
    if (auto* instance = FindActiveInstanceByProductId(row.ProductId))
    {
        // The time starts over and is not added up: a 24-hour offer with 3 hours left has 24 hours
        // left again, not 27.
        instance->ExpiresUtc = FormatTimestamp(Now().AddHours(row.TimedOfferHours));
        instance->TriggerUnitConfigId = unitConfigId;
        // A count of 1 becomes 2. A stored 0 is first raised to 1, so it becomes 2 as well.
        instance->RemainingPurchaseCount = std::max(1, instance->RemainingPurchaseCount) + 1;
        return;
    }
    AppendInstance(row, unitConfigId);
}

std::optional<Contracts::SpecialShopTimedEntry> SpecialShopService::TryTakeUnitGrowthTrigger(std::int32_t unitConfigId)
{
    if (!_progress || !_progress->RemovePendingUnitGrowth(unitConfigId))
        return std::nullopt;
    PurgeExpiredTimedPackages();
    std::optional<Contracts::SpecialShopTimedEntry> entry;
    for (const auto& instance : _progress->ActiveTimedPackages)
    {
        const auto* row = TryGetPackageByProductId(instance.ProductId);
        if (instance.TriggerUnitConfigId != unitConfigId || !row || !IsUnitGrowthTriggerPackage(*row))
            continue;
        // Takes the product out of the lobby queue, since this call already shows it. The erase
        // touches the queue, not the vector being walked, so the loop's reference stays good.
        std::erase(_progress->PendingLobbyTimedForcedProductIds, instance.ProductId);
        entry = ToTimedEntry(instance);
        break;
    }
    // The growth mark is already gone at this point, so the record is saved even when no offer
    // matched.
    Save();
    return entry;
}

void SpecialShopService::OnUnitUnlocked(const UnitUnlockedMessage& message)
{
    if (!message.ByGemPurchase || !_progress || _progress->UnlockTriggerPackageTriggered ||
        IsProductPurchased(UnlockTriggerPackageProductId))
        return;
    const auto* row = FindTimedPackage(UnlockTriggerPackageProductId);
    if (!row)
        return;
    // Set only once the row is found, so a missing catalogue row does not use up the single
    // chance.
    _progress->UnlockTriggerPackageTriggered = true;
    PurgeExpiredTimedPackages();
    AppendInstance(*row, 0);
    // The product is not queued here; the next lobby check sees this flag and queues it.
    _unlockTriggerSessionForcedPending = true;
    Save();
    RaiseProductsUpdated();
    PublishLobbyForcedPopupPending(std::string(UnlockTriggerPendingReason));
}

// Pushed at the first lobby check of the session that made it, and once more within its last hours.
void SpecialShopService::TryEnqueueUnlockTriggerLobbyForcedPopup()
{
    PurgeExpiredTimedPackages();
    const auto* instance = FindActiveInstanceByProductId(UnlockTriggerPackageProductId);
    if (!instance)
    {
        _unlockTriggerSessionForcedPending = false;
        return;
    }
    // Returns after the first push, so the reminder can come at a later check at the earliest,
    // even if the offer is already in its last 12 hours.
    if (_unlockTriggerSessionForcedPending)
    {
        _unlockTriggerSessionForcedPending = false;
        _progress->AddPendingLobbyTimedForced(UnlockTriggerPackageProductId);
        return;
    }
    if (_progress->UnlockTriggerPackageReminderShown)
        return;
    const auto expires = TryParseTimestamp(instance->ExpiresUtc);
    if (expires && *expires - Now() <= Engine::TimeSpan::FromHours(UnlockTriggerReminderThresholdHours))
    {
        _progress->UnlockTriggerPackageReminderShown = true;
        _progress->AddPendingLobbyTimedForced(UnlockTriggerPackageProductId);
    }
}

bool SpecialShopService::TryUnlockDeathTriggeredOffer(std::string_view productId)
{
    if (!_progress || IsProductPurchased(productId))
        return false;
    const auto* row = FindTimedPackage(productId);
    if (!row)
        return false;
    PurgeExpiredTimedPackages();
    // A running offer is left as it is, with neither its time nor its count extended, unlike a
    // unit-growth offer.
    if (FindActiveInstanceByProductId(productId))
        return false;
    AddTimedOfferInstance(*row);
    return true;
}

void SpecialShopService::OnPlayerDied(const PlayerDiedMessage& message)
{
    bool created = false;
    if (message.KilledOnBossWave)
        created = TryUnlockDeathTriggeredOffer(BerserkerDeathProductId) || created;
    // The call stands left of the "or" so that it always runs; with created first, a successful
    // boss-wave offer would skip this one.
    if (message.KilledBySelfDestruct)
        created = TryUnlockDeathTriggeredOffer(GuardianDeathProductId) || created;
    if (!created)
        return;
    Save();
    RaiseProductsUpdated();
}

void SpecialShopService::OnSkillResearchChanged(const SkillResearchChangedMessage& message)
{
    if (!message.ByResearch || _unitCollectionService.IsUnitUnlocked(RocketmanUnitConfigId))
        return;
    // The "or" stops at a failed roll, so the offer is attempted only after a successful one.
    if (!RollPercent(RocketmanResearchUnlockPercent) || !TryUnlockDeathTriggeredOffer(RocketmanProductId))
        return;
    Save();
    RaiseProductsUpdated();
    PublishLobbyForcedPopupPending(std::string(RocketmanPendingReason));
}

void SpecialShopService::TryUnlockKeycatPackageOnRunEnd(const RunEndedMessage& message)
{
    if (!message.HasMaxGradeSkill || _unitCollectionService.IsUnitUnlocked(KeycatUnitConfigId))
        return;
    if (!RollPercent(KeycatRunEndUnlockPercent) || !TryUnlockDeathTriggeredOffer(KeycatProductId))
        return;
    // Reached only when an offer was added; it is already queued, so the next lobby check can push
    // it.
    Save();
    RaiseProductsUpdated();
}

} // namespace Quellmark::Shop
