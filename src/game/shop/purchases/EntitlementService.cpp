/*
 * Keeps timed and permanent rights in one saved record and answers whether a right runs and until
 * when. An entry's expiry text carries the state: empty means without end, a later time means
 * running, and a past or unreadable one means not active. GrantEntitlement is the only writer and
 * saves after each change; the queries compare with the UTC clock at each call, so a right lapses
 * without any write.
 */
#include "game/shop/purchases/EntitlementService.h"

#include "framework/services/IDataService.h"
#include "framework/services/ITimeService.h"

namespace Quellmark::Shop {

EntitlementService::EntitlementService(Tavrik::Services::IDataService& data, const Tavrik::Services::ITimeService& time)
    : _data(data)
    , _time(time)
    , _record(data.LoadData<EntitlementData>())
{}

std::string EntitlementService::FormatTime(const Engine::DateTime& time)
{
    return time.ToString(TimeLayout);
}

// Text that does not fit the layout gives no value, which the callers treat as expired.
std::optional<Engine::DateTime> EntitlementService::ParseTime(const std::string& text)
{
    return Engine::DateTime::TryParseExact(text, TimeLayout, Engine::DateTimeKind::Utc);
}

const ActiveMembershipData* EntitlementService::Find(const std::string& key) const
{
    for (const ActiveMembershipData& entry : _record->ActiveMemberships)
        if (entry.EntitlementKey == key)
            return &entry;
    return nullptr;
}

void EntitlementService::Save()
{
    _data.SaveData<EntitlementData>();
}

// Adds days to a right or makes it permanent; an empty key is ignored.
void EntitlementService::GrantEntitlement(const std::string& entitlementKey, std::int32_t durationDays)
{
    if (entitlementKey.empty())
        return;
    const Engine::DateTime now = _time.DateTimeUtcNow();
    ActiveMembershipData* entry = nullptr;
    for (ActiveMembershipData& candidate : _record->ActiveMemberships)
        if (candidate.EntitlementKey == entitlementKey)
        {
            entry = &candidate;
            break;
        }
    if (!entry)
    {
        // A new entry's empty expiry is not yet a right without end: the grant below sets it.
        entry = &_record->ActiveMemberships.emplace_back(
            ActiveMembershipData{entitlementKey, std::string(), FormatTime(now), std::string()});
    }
    else if (entry->ExpireAtUtc.empty())
    {
        // A permanent right stays permanent: a later grant of 30 days must not give it an end.
        Save();
        return;
    }
    if (durationDays >= PermanentDays)
    {
        entry->GrantedAtUtc = FormatTime(now);
        entry->ExpireAtUtc.clear();
        Save();
        return;
    }
    // Unused time is kept. On 1 March, 30 days on a right that ends on 10 March give 9 April; on
    // an expired or new one they give 31 March.
    Engine::DateTime base = now;
    if (auto expiry = ParseTime(entry->ExpireAtUtc); expiry && *expiry > now)
        base = *expiry;
    entry->ExpireAtUtc = FormatTime(base.AddDays(durationDays));
    Save();
}

bool EntitlementService::IsEntitlementActive(const std::string& entitlementKey) const
{
    const ActiveMembershipData* entry = Find(entitlementKey);
    if (!entry)
        return false;
    if (entry->ExpireAtUtc.empty())
        return true;
    auto expiry = ParseTime(entry->ExpireAtUtc);
    return expiry && *expiry > _time.DateTimeUtcNow();
}

// Has a value just when the right is active. A permanent one gives MaxValue, so callers can
// compare dates without a special case.
std::optional<Engine::DateTime> EntitlementService::GetExpireUtc(const std::string& entitlementKey) const
{
    const ActiveMembershipData* entry = Find(entitlementKey);
    if (!entry)
        return std::nullopt;
    if (entry->ExpireAtUtc.empty())
        return Engine::DateTime::MaxValue();
    auto expiry = ParseTime(entry->ExpireAtUtc);
    if (expiry && *expiry > _time.DateTimeUtcNow())
        return expiry;
    return std::nullopt;
}

bool EntitlementService::IsPermanent(const std::string& entitlementKey) const
{
    const ActiveMembershipData* entry = Find(entitlementKey);
    return entry && entry->ExpireAtUtc.empty();
}

} // namespace Quellmark::Shop
