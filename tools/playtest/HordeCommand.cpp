// horde start: starts a Horde run on today's theme as the dungeon gate's start does, for one challenge;
// horde status: prints the run's wave, phase, enemies on the board and counters.

#include "FeatureCommands.h"

#include "engine/core/EnumNames.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/modes/IHordeRunLauncher.h"
#include "game/contracts/modes/IHordeSessionState.h"
#include "game/data/models/GameSessionModel.h"

#include <fmt/format.h>

namespace Playtest {

namespace {

using Tavrik::Services::MainInstaller;

// Holds no state: a call resolves the services it needs afresh, so it sees whatever is bound when
// the script line plays. Every refusal leaves as a ScriptFailure.
class HordeCommand final : public IFeatureCommand
{
public:
    void Run(IPlaytestSession& session, std::string_view arguments) override
    {
        // The whole argument is compared, so "start" followed by another word matches neither
        // branch and ends at the usage failure.
        if (arguments == "start")
        {
            auto launcher = MainInstaller::ResolveOrNull<Quellmark::Contracts::IHordeRunLauncher>();
            if (!launcher)
                throw ScriptFailure("horde: the Horde run launcher is not bound");
            if (!launcher->TryStartRun())
                throw ScriptFailure("horde: the Horde run did not start");
            session.Print("horde: the run starts");
            return;
        }
        if (arguments == "status")
        {
            auto horde = MainInstaller::ResolveOrNull<Quellmark::Contracts::IHordeSessionState>();
            auto game = MainInstaller::ResolveOrNull<Quellmark::IGameSessionModel>();
            // The printed line mixes two sources: activity, stage and counters come from the Horde
            // state, while wave, phase, enemies and currencies come from the session model. One
            // without the other is not enough.
            if (!horde || !game)
                throw ScriptFailure("horde: the Horde session is not bound");
            auto& wave = game->Wave();
            const auto& counters = horde->Counters();
            // An idle run is printed too, not treated as a failure. Kills read normal/elite/boss,
            // so 40, 3 and 1 give "kills 40/3/1".
            session.Print(fmt::format("horde: {} stage {} wave {} {} enemies {} bosses {}, kills {}/{}/{}, cleared {}, "
                                      "minerals {} gas {}",
                                      horde->IsActive() ? "active" : "idle", horde->StageConfigId(),
                                      wave.CurrentWaveIndex.Value(), Engine::EnumToString(wave.Phase.Value()),
                                      wave.EnemiesAlive.Value(), wave.BossesAlive.Value(), counters.NormalKills,
                                      counters.EliteKills, counters.BossKills, counters.ClearedWaves,
                                      game->Player().Mineral.Value(), game->Player().Gas.Value()));
            return;
        }
        throw ScriptFailure("usage: horde start, horde status");
    }
};

// Its construction during static initialisation ties the word "horde" to the one shared command
// object.
const FeatureCommands::Registrar Registered{"horde", std::make_shared<HordeCommand>()};

} // namespace

} // namespace Playtest
