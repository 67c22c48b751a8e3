/*
 * Turns a start request into either a begun session and a start event, or a refusal that returns
 * false and leaves the session untouched. The Horde service names the theme and difficulty, and
 * the config rows turn them into a stage. TryConfirmEntry is the last step that may refuse, so a
 * new check belongs before it, or a challenge could be spent on a run that does not start.
 */
#include "game/modes/horde/HordeRunLauncher.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/flow/GameEvents.h"
#include "game/contracts/flow/IGameStatechart.h"
#include "game/contracts/modes/IHordeSessionState.h"
#include "game/data/contracts/IHordeService.h"
#include "game/modes/horde/HordeConfigRows.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark::Modes {
HordeRunLauncher::HordeRunLauncher(IHordeService* hordeService, Contracts::IHordeSessionState* sessionState,
                                   const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                                   Contracts::IToastService* toastService,
                                   const ILocalizationService* localizationService)
    : _hordeService(RequiredArgument(hordeService, "hordeService"))
    , _sessionState(RequiredArgument(sessionState, "sessionState"))
    , _configs(RequiredArgument(configsProvider, "configsProvider"))
    , _toastService(RequiredArgument(toastService, "toastService"))
    , _localization(RequiredArgument(localizationService, "localizationService"))
{}

bool HordeRunLauncher::TryStartRun()
{
    const auto theme = _hordeService.GetTodayTheme();
    if (theme.ThemeId <= 0)
        return RefuseMissingStage();
    const auto difficulty = _hordeService.GetCurrentDifficulty(theme.ThemeId);
    // The first matching row wins. When it lacks its first wave the start is refused; the search
    // does not go on to a later row of the same theme and difficulty.
    std::optional<HordeStageConfig> stage;
    for (const auto& row : HordeRows<HordeStageConfig>(_configs))
        if (row.ThemeId == theme.ThemeId && row.Difficulty == difficulty)
        {
            stage = row;
            break;
        }
    if (!stage || !HasFirstWave(stage->Id))
        return RefuseMissingStage();
    auto statechart = Tavrik::Services::MainInstaller::TryResolve<Contracts::IGameStatechart>();
    // An empty lookup and a null service are both refused. The player sees the missing-stage toast
    // here too, so only the log tells this cause apart.
    if (!statechart || !*statechart)
    {
        Engine::Log::Error("[Horde] IGameStatechart 를 해석하지 못해 물량던전 전투에 진입하지 못했다.");
        return RefuseMissingStage();
    }
    // The service shows its own toast when no challenge is left.
    if (!_hordeService.TryConfirmEntry())
        return false;
    // The session gets the same difficulty value that picked the stage, read once above, so the
    // two cannot disagree.
    _sessionState.Begin(theme.ThemeId, difficulty, stage->Id);
    (*statechart)->Trigger(Contracts::GameEvents::GameStartRequested);
    return true;
}

// Wave 1 must also have an id other than 0: a stage with only waves 2 and 3, or with a wave 1 of
// id 0, is refused.
bool HordeRunLauncher::HasFirstWave(std::int32_t stageConfigId) const
{
    // A stage without its first wave would never leave the preparation; the challenge is not spent on it.
    for (const auto& wave : HordeRows<HordeWaveConfig>(_configs))
        if (wave.StageId == stageConfigId && wave.WaveIndex == 1 && wave.Id != 0)
            return true;
    return false;
}

bool HordeRunLauncher::RefuseMissingStage()
{
    _toastService.Show(_localization.Get(LocalizationKeys::HordeToastStageMissing), ToastDuration);
    return false;
}

} // namespace Quellmark::Modes
