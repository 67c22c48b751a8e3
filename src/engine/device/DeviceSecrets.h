#pragma once

#include <string>
#include <string_view>

namespace Engine {

class DataFolder;

// Values that are made once per install and then kept, owner-only, in the data folder. A file whose
// content is not of the expected form is set aside and the value made anew.
namespace DeviceSecrets {

// A random identifier of this install: 32 lower-case hex digits.
std::string LoadOrCreateInstallId(DataFolder& folder);

// The configured passphrase when there is one; otherwise the one generated on first start: 16
// random letters and digits. The value is never logged.
std::string LoadOrCreatePassphrase(DataFolder& folder, std::string_view configured);

} // namespace DeviceSecrets
} // namespace Engine
