/*
 * Keeps the banned unit and module lists and answers lookups against them. Clear rebuilds the unit
 * list from the fixed id and the configuration and empties the module list; SetBans runs it first,
 * then adds the answer's module ids, so bans do not pile up across calls. Both lists stay empty
 * until one of the two has run.
 */
#include "game/modes/ark/season/ArkBanService.h"

#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/modes/ark/ArkProgressStore.h"
#include "game/server/wire/ArkRecords.h"

#include <algorithm>

namespace Quellmark::Modes {
namespace {

bool Holds(const std::vector<std::int32_t>& ids, std::int32_t id)
{
    return std::ranges::find(ids, id) != ids.end();
}

} // namespace

ArkBanService::ArkBanService(const Tavrik::DataExtensions::IConfigsProvider* configsProvider)
    : _configs(ArkRequired(configsProvider, "configsProvider"))
{}

// The release switch hides the unit bans without dropping them, so switching it off brings them
// back.
const std::vector<std::int32_t>& ArkBanService::BannedUnitIds() const
{
    return _devReleaseUnitBans ? _none : _bannedUnits;
}

bool ArkBanService::IsUnitBanned(std::int32_t unitId) const
{
    return unitId >= 1 && !_devReleaseUnitBans && Holds(_bannedUnits, unitId);
}

bool ArkBanService::IsModuleBanned(std::int32_t moduleId) const
{
    return moduleId >= 1 && Holds(_bannedModules, moduleId);
}

void ArkBanService::SetBans(const Server::ArkSeasonData& seasonData)
{
    Clear();
    if (!seasonData.BannedModuleIds)
        return;
    for (auto id : *seasonData.BannedModuleIds)
        if (id > 0)
            _bannedModules.push_back(id);
}

void ArkBanService::Clear()
{
    _bannedUnits.clear();
    _bannedModules.clear();
    _bannedUnits.push_back(ForcedBannedUnitId);
    // The Holds check keeps one entry per unit, even when a row repeats the fixed id.
    for (const auto& row : ArkRows<ArkUnitBanConfig>(_configs))
        if (row.ForcedBan >= 1 && row.UnitId > 0 && !Holds(_bannedUnits, row.UnitId))
            _bannedUnits.push_back(row.UnitId);
}

} // namespace Quellmark::Modes
