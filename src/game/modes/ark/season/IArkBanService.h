#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <vector>

namespace Quellmark::Server {
struct ArkSeasonData;
}

namespace Quellmark::Modes {

// The units and modules that the running Ark season bans. Unit bans come from the configuration, with
// unit 3 always among them; module bans from the season's answer.
class IArkBanService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkBanService> Declared{"Quellmark.Ark", "IArkBanService"};

    virtual ~IArkBanService() = default;

    // Lifts every unit ban while set; for the developer tools.
    virtual bool DevReleaseUnitBans() const = 0;
    virtual void SetDevReleaseUnitBans(bool released) = 0;
    virtual const std::vector<std::int32_t>& BannedUnitIds() const = 0;
    virtual const std::vector<std::int32_t>& BannedModuleIds() const = 0;
    virtual bool IsUnitBanned(std::int32_t unitId) const = 0;
    virtual bool IsModuleBanned(std::int32_t moduleId) const = 0;
    // The forced unit bans and the season's module bans.
    virtual void SetBans(const Server::ArkSeasonData& seasonData) = 0;
    // Only the forced unit bans.
    virtual void Clear() = 0;
};

} // namespace Quellmark::Modes
