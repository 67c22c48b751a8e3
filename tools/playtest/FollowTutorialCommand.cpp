// follow-tutorial [STEP]: plays the running tutorial as a willing player would, tapping what it asks for
// (the line on show, the hole of the highlight) until the sequence ends, or until it reaches step STEP.

#include "FeatureCommands.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/ui/tutorial/TutorialDialogService.h"
#include "game/ui/tutorial/TutorialHighlightService.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <optional>

namespace Playtest {

namespace {

using Tavrik::Services::MainInstaller;

// Looks a service up by its interface and casts it to the class whose view the command reads. Null
// when nothing is bound, the binding is empty or another class implements the interface.
template <typename Concrete, typename Interface>
Concrete* Bound()
{
    auto found = MainInstaller::TryResolve<Interface>();
    return found && *found ? dynamic_cast<Concrete*>(found->get()) : nullptr;
}

Engine::Vector2 CanvasPointOf(const Engine::Ui::RectTransform& rect, Engine::Vector2 local)
{
    return rect.LocalToWorld(local);
}

// Run polls the tutorial director every Step seconds and makes at most one tap per poll through
// TapWhatIsAsked, so the game has time to react before the next look.
class FollowTutorialCommand final : public IFeatureCommand
{
public:
    // The failure message in Run spells out this number, so the two change together.
    static constexpr double StartSeconds = 30;
    static constexpr double LimitSeconds = 900;
    static constexpr double Step = 0.25;

    // Advances only on taps with several holes. The registered object serves every follow-tutorial
    // line, so the count carries over from one run to the next.
    std::uint32_t _turn = 0;

    void Run(IPlaytestSession& session, std::string_view arguments) override
    {
        std::optional<std::int32_t> stopAt;
        if (!arguments.empty())
        {
            std::int32_t step = 0;
            // from_chars stops at the first character that is no digit and still reports success,
            // so the check of end is what rejects "12x".
            const auto [end, error] = std::from_chars(arguments.data(), arguments.data() + arguments.size(), step);
            if (error != std::errc() || end != arguments.data() + arguments.size() || step < 0)
                throw ScriptFailure("usage: follow-tutorial [STEP], STEP a step index from 0");
            stopAt = step;
        }
        auto director = MainInstaller::TryResolve<Quellmark::Contracts::ITutorialDirectorService>();
        if (!director || !*director)
            throw ScriptFailure("follow-tutorial: the game has no tutorial");
        const auto& tutorial = **director;
        double waited = 0;
        while (!tutorial.CurrentSequenceId() && waited < StartSeconds)
        {
            session.Wait(Step);
            waited += Step;
        }
        if (!tutorial.CurrentSequenceId())
            throw ScriptFailure("follow-tutorial: no tutorial started within 30 s");
        const auto sequence = *tutorial.CurrentSequenceId();
        session.Print(fmt::format("follow-tutorial: {} started", sequence));

        double played = 0;
        // No step has index -1, so step 0 is printed too.
        std::int32_t lastStep = -1;
        // The lobby starts its next tutorial as soon as one ends; that one is another follow's.
        while (tutorial.CurrentSequenceId() == sequence && played < LimitSeconds)
        {
            if (tutorial.CurrentStepIndex() != lastStep)
            {
                lastStep = tutorial.CurrentStepIndex();
                session.Print(fmt::format("follow-tutorial: step {}", lastStep));
            }
            // Steps can pass between two polls, so a later one also stops: with STEP 3, seeing 2
            // and then 4 stops at 4. Returning before the tap leaves the reached step unplayed.
            if (stopAt && lastStep >= *stopAt)
                return;
            TapWhatIsAsked(session);
            session.Wait(Step);
            played += Step;
        }
        // The same sequence still running means that the loop ended on the time limit. Otherwise
        // it finished, which counts as success even if STEP was never reached.
        if (tutorial.CurrentSequenceId() == sequence)
            throw ScriptFailure(fmt::format("follow-tutorial: {} still runs after {} s, at step {}", sequence,
                                            LimitSeconds, tutorial.CurrentStepIndex()));
        session.Print(fmt::format("follow-tutorial: {} ended", sequence));
    }

private:
    void TapWhatIsAsked(IPlaytestSession& session)
    {
        auto* dialogService = Bound<Quellmark::TutorialDialogService, Quellmark::ITutorialDialogService>();
        auto* dialog = dialogService ? dynamic_cast<Quellmark::TutorialDialogView*>(dialogService->View()) : nullptr;
        // A line waiting for a tap goes before the highlight, whose hole is tapped only on a later
        // poll.
        if (dialog && dialog->IsWaitingForTap())
        {
            const auto catcher = dialog->ClickCatcher();
            const auto& rect = *catcher->Owner().GetComponent<Engine::Ui::RectTransform>();
            const auto local = rect.LocalRect();
            // Halfway across and 60% of the way up: a rect at (-200, -100) sized 400 by 200 gives
            // the local point (0, 20).
            session.TapAt(CanvasPointOf(rect, {local.X + local.Width / 2, local.Y + local.Height * 0.6f}));
            return;
        }
        auto* highlight = Bound<Quellmark::TutorialHighlightService, Quellmark::ITutorialHighlightService>();
        if (!highlight || !highlight->IsShowing() || !highlight->View())
            return;
        // With two holes, each in turn: the first twice, the second once, as a player who selects and
        // confirms, and fetches what is missing.
        const auto& view = *highlight->View();
        const auto count = static_cast<std::size_t>(view.ActiveHoleCount());
        // With two holes, turns 0, 1, 2, 3 tap holes 0, 0, 1, 0. With a single hole the && stops
        // early, so _turn stays as it is.
        const auto hole = count > 1 && _turn++ % 3 == 2 ? 1u : 0u;
        session.TapAt(CanvasPointOf(view.ElementRect(), view.Hole(hole).CenterLocal));
    }
};

const FeatureCommands::Registrar Registered{"follow-tutorial", std::make_shared<FollowTutorialCommand>()};

} // namespace

} // namespace Playtest
