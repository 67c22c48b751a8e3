/*
 * Tracks which profile icons and frames a player owns, has viewed and has equipped, and how long
 * frame effects last. All of it lives in one loaded record, which the mutating methods change in
 * place and then save. Calls that find nothing to change mostly return early without saving.
 * Ownership comes from the record's list or from a config row that is unlocked by default, whereas
 * the "new" mark looks at the list alone.
 */
#include "game/data/models/ProfileCosmeticModel.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/ITimeService.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/records/ProfileCosmeticData.h"

#include <algorithm>

namespace Quellmark {
namespace {

bool Holds(const std::vector<std::int32_t>& ids, std::int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Without the table there is no row, and only the owned list counts.
template <typename Row>
bool IsOwned(const Tavrik::DataExtensions::IConfigsProvider& configs, const std::vector<std::int32_t>& owned,
             std::int32_t id)
{
    if (Holds(owned, id))
        return true;
    // Checked before the lookup, so that TryGetConfig is asked only for a table that is present.
    if (configs.GetAllConfigs().count(Tavrik::Services::TypeKey::Of<Row>()) == 0)
        return false;
    const auto row = configs.TryGetConfig<Row>(id);
    // Items unlocked by default count as owned without ever being written to the owned list.
    return row && row->UnlockType == ProfileCosmeticUnlockType::Default;
}

// Times without a zone are taken as UTC, as they were written.
Engine::DateTime AsUtc(Engine::DateTime time)
{
    return time.Kind() == Engine::DateTimeKind::Unspecified ? time.WithKind(Engine::DateTimeKind::Utc)
                                                            : time.ToUniversalTime();
}

Engine::DateTime FromUtcBinary(std::int64_t binary)
{
    return AsUtc(Engine::DateTime::FromBinary(binary));
}

} // namespace

ProfileCosmeticModel::ProfileCosmeticModel(Tavrik::Services::IDataService& dataService,
                                           const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                                           const Tavrik::Services::ITimeService& timeService)
    : _dataService(dataService)
    , _configsProvider(configsProvider)
    , _timeService(timeService)
    , _data(dataService.LoadData<ProfileCosmeticData>())
    , _equippedIconId(_data->EquippedIconId)
    , _equippedFrameId(_data->EquippedFrameId)
{}

bool ProfileCosmeticModel::IsIconOwned(std::int32_t id) const
{
    return IsOwned<ProfileIconConfig>(_configsProvider, _data->OwnedIconIds, id);
}

bool ProfileCosmeticModel::IsFrameOwned(std::int32_t id) const
{
    return IsOwned<ProfileFrameConfig>(_configsProvider, _data->OwnedFrameIds, id);
}

bool ProfileCosmeticModel::IsIconNew(std::int32_t id) const
{
    // Only listed ids can be new. An icon that is owned by default alone is therefore never new,
    // and MarkIconViewed returns false for it.
    return Holds(_data->OwnedIconIds, id) && !Holds(_data->ViewedIconIds, id);
}

bool ProfileCosmeticModel::IsFrameNew(std::int32_t id) const
{
    return Holds(_data->OwnedFrameIds, id) && !Holds(_data->ViewedFrameIds, id);
}

bool ProfileCosmeticModel::IsFrameEffectActive(std::int32_t id) const
{
    const auto expiry = TryGetFrameEffectExpiry(id);
    // The comparison is strict, so an effect is over at the very moment of its expiry.
    // RemoveExpiredFrameEffects uses the matching test, which leaves no instant where an entry is
    // both active and removable.
    return expiry && *expiry > _timeService.DateTimeUtcNow();
}

// Returns the stored time even when it has passed, until the entry is removed; an empty result
// means that the frame has no entry at all.
std::optional<Engine::DateTime> ProfileCosmeticModel::TryGetFrameEffectExpiry(std::int32_t id) const
{
    for (const auto& entry : _data->FrameEffectExpiries)
    {
        if (entry.FrameId == id)
            return FromUtcBinary(entry.ExpiryUtcBinary);
    }
    return std::nullopt;
}

bool ProfileCosmeticModel::MarkIconViewed(std::int32_t id)
{
    if (!IsIconNew(id))
        return false;
    _data->ViewedIconIds.push_back(id);
    _dataService.SaveData<ProfileCosmeticData>();
    return true;
}

bool ProfileCosmeticModel::MarkFrameViewed(std::int32_t id)
{
    if (!IsFrameNew(id))
        return false;
    _data->ViewedFrameIds.push_back(id);
    _dataService.SaveData<ProfileCosmeticData>();
    return true;
}

bool ProfileCosmeticModel::AddOwnedIcon(std::int32_t id)
{
    // This also turns away icons unlocked by default, so they do not enter the list and the call
    // returns false.
    if (IsIconOwned(id))
        return false;
    _data->OwnedIconIds.push_back(id);
    // Clears any old viewed mark, because an icon that has just been added would otherwise not
    // show as new.
    std::erase(_data->ViewedIconIds, id);
    _dataService.SaveData<ProfileCosmeticData>();
    return true;
}

bool ProfileCosmeticModel::AddOwnedFrame(std::int32_t id)
{
    if (IsFrameOwned(id))
        return false;
    _data->OwnedFrameIds.push_back(id);
    std::erase(_data->ViewedFrameIds, id);
    _dataService.SaveData<ProfileCosmeticData>();
    return true;
}

// Ownership is not looked at here, so a caller that cares asks IsIconOwned first. The record is
// written before the observable, so that code run by an observer already finds the new id in it.
// Setting the same id again still saves.
void ProfileCosmeticModel::SetEquippedIcon(std::int32_t id)
{
    _data->EquippedIconId = id;
    _equippedIconId.SetValue(id);
    _dataService.SaveData<ProfileCosmeticData>();
}

void ProfileCosmeticModel::SetEquippedFrame(std::int32_t id)
{
    _data->EquippedFrameId = id;
    _equippedFrameId.SetValue(id);
    _dataService.SaveData<ProfileCosmeticData>();
}

// A grant can only lengthen an effect. If the entry runs until 12:00, a grant until 11:00 or 12:00
// returns false and saves nothing, while one until 13:00 replaces the time. Durations are not
// added together. An entry that has expired but is still listed is reused, which keeps one entry
// per frame.
bool ProfileCosmeticModel::GrantFrameEffect(std::int32_t id, Engine::DateTime expiryUtc)
{
    const Engine::DateTime expiry = AsUtc(expiryUtc);
    auto& entries = _data->FrameEffectExpiries;
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [id](const FrameEffectEntry& entry) { return entry.FrameId == id; });
    if (found != entries.end())
    {
        if (FromUtcBinary(found->ExpiryUtcBinary) >= expiry)
            return false;
        found->ExpiryUtcBinary = expiry.ToBinary();
    }
    else
    {
        entries.push_back(FrameEffectEntry{.FrameId = id, .ExpiryUtcBinary = expiry.ToBinary()});
    }
    _dataService.SaveData<ProfileCosmeticData>();
    return true;
}

// Removes the effect entries only; the frames stay owned and equipped as they were. The returned
// ids tell the caller which effects ended.
std::vector<std::int32_t> ProfileCosmeticModel::RemoveExpiredFrameEffects()
{
    // Read once, so that all entries are judged against the same moment.
    const Engine::DateTime now = _timeService.DateTimeUtcNow();
    auto& entries = _data->FrameEffectExpiries;
    std::vector<std::int32_t> removed;
    // Walks from the back because erasing shifts only the later entries, which were already
    // checked. With frames 7, 8 and 9 where 7 and 9 have expired, it removes 9, keeps 8, removes 7
    // and returns 9, 7. An empty list skips the loop.
    for (std::size_t i = entries.size(); i-- > 0;)
    {
        if (FromUtcBinary(entries[i].ExpiryUtcBinary) <= now)
        {
            removed.push_back(entries[i].FrameId);
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (!removed.empty())
        _dataService.SaveData<ProfileCosmeticData>();
    return removed;
}

} // namespace Quellmark
