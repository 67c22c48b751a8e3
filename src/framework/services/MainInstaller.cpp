/*
 * Creates the shared table on first use and returns it.
 */
#include "framework/services/MainInstaller.h"

namespace Tavrik::Services {

Installer& MainInstaller::InstallerInstance()
{
    static Installer installer;
    return installer;
}

} // namespace Tavrik::Services
