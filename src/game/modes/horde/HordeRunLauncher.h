#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/modes/IHordeRunLauncher.h"

namespace Quellmark {
class IHordeService;
namespace Contracts {
class IHordeSessionState;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Modes {

// Starts a Horde battle: today's theme at its current difficulty, on the first stage row of both, for
// one daily challenge. The challenge is spent only once the stage and the game flow are known to be
// there (a stage without its first wave counts as missing), and the session begins before the start event, since
// entering the battle reads it.
class HordeRunLauncher final : public Contracts::IHordeRunLauncher
{
public:
    static constexpr float ToastDuration = 1.0f;

    HordeRunLauncher(IHordeService* hordeService, Contracts::IHordeSessionState* sessionState,
                     const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                     Contracts::IToastService* toastService, const ILocalizationService* localizationService);

    bool TryStartRun() override;

private:
    bool HasFirstWave(std::int32_t stageConfigId) const;
    bool RefuseMissingStage();

    IHordeService& _hordeService;
    Contracts::IHordeSessionState& _sessionState;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Contracts::IToastService& _toastService;
    const ILocalizationService& _localization;
};

} // namespace Quellmark::Modes
