/*
 * Puts a finished Horde run's score on the result screen when it opens, from the result it was
 * given at construction.
 */
#include "game/modes/horde/ui/HordeResultScreenSteps.h"

#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark::Modes {

HordeResultScreenSteps::HordeResultScreenSteps(Contracts::GameOverData result)
    : _result(std::move(result))
{}

void HordeResultScreenSteps::Open(std::shared_ptr<Contracts::IGameOverScreen> screen)
{
    const auto localization = Tavrik::Services::MainInstaller::Resolve<ILocalizationService>();
    // The title goes over as a localisation key, while the score is already formatted text.
    screen->Layout()->ApplyHordeLayout(
        std::string(LocalizationKeys::HordeResultScore),
        LocalizationServiceExtensions::FormatNumber(*localization, _result.HordeScore, "N0"));
}

} // namespace Quellmark::Modes
