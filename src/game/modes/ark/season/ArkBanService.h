#pragma once

#include "framework/FrameworkForward.h"
#include "game/modes/ark/season/IArkBanService.h"

namespace Quellmark::Modes {

// The season's bans: unit 3 and the configuration's forced unit bans always, from the first entry
// attempt on, and the module bans of the season's answer.
class ArkBanService final : public IArkBanService
{
public:
    static constexpr std::int32_t ForcedBannedUnitId = 3;

    explicit ArkBanService(const Tavrik::DataExtensions::IConfigsProvider* configsProvider);

    bool DevReleaseUnitBans() const override { return _devReleaseUnitBans; }
    void SetDevReleaseUnitBans(bool released) override { _devReleaseUnitBans = released; }
    const std::vector<std::int32_t>& BannedUnitIds() const override;
    const std::vector<std::int32_t>& BannedModuleIds() const override { return _bannedModules; }
    bool IsUnitBanned(std::int32_t unitId) const override;
    bool IsModuleBanned(std::int32_t moduleId) const override;
    void SetBans(const Server::ArkSeasonData& seasonData) override;
    void Clear() override;

private:
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    bool _devReleaseUnitBans = false;
    std::vector<std::int32_t> _bannedUnits;
    std::vector<std::int32_t> _bannedModules;
    std::vector<std::int32_t> _none;
};

} // namespace Quellmark::Modes
