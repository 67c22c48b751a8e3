#include "game/platform/localization/BootLocalization.h"

#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark {

std::string BootLocalization::Resolve(std::string_view key, std::string_view fallback)
{
    auto service = Tavrik::Services::MainInstaller::TryResolve<ILocalizationService>();
    if (!service || !*service)
        return std::string(fallback);
    std::string text = (*service)->Get(key);
    if (text.empty() || text.starts_with(MissingMarker))
        return std::string(fallback);
    return text;
}

} // namespace Quellmark
