/*
 * Gathers the device's facts once, at construction, so the getters only return stored strings.
 */
#include "engine/device/DeviceInfo.h"

#include "engine/device/DeviceSecrets.h"

#include <fmt/format.h>

#include <sys/utsname.h>

namespace Engine {

DesktopDeviceInfo::DesktopDeviceInfo(DataFolder& folder, std::string appVersion)
    : _uniqueId(DeviceSecrets::LoadOrCreateInstallId(folder))
    , _model("Desktop")
    , _operatingSystem("Linux")
    , _appVersion(std::move(appVersion))
{
    utsname names{};
    // If uname fails, the plain "Desktop" and "Linux" set above remain.
    if (::uname(&names) == 0)
    {
        _model = fmt::format("Desktop {0}", names.machine);
        _operatingSystem = fmt::format("{0} {1}", names.sysname, names.release);
    }
}

} // namespace Engine
