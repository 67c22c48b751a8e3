// preview UNIT FILE [S]: opens the unit detail popup's combat preview of unit UNIT, lets it play S
// seconds (3 when not given), writes the picture it draws to FILE and tells what a frame cost with the
// preview shown and with it paused. A developer's look at a preview without the popup around it.

#include "FeatureCommands.h"

#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/preview/PreviewCombatContext.h"
#include "game/battle/preview/PreviewEnemyController.h"
#include "game/battle/preview/UnitCombatPreviewDriver.h"
#include "game/battle/preview/UnitCombatPreviewService.h"
#include "game/contracts/lobby/IUnitCombatPreviewService.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

namespace Playtest {

namespace {

using Quellmark::UnitCombatPreviewService;

// Wall-clock milliseconds a frame over `seconds` of game time.
double TimeFrames(IPlaytestSession& session, double seconds)
{
    // Real time, not the session's: virtual seconds say nothing of cost, and a steady clock cannot
    // be set back during the wait.
    const auto start = std::chrono::steady_clock::now();
    session.Wait(seconds);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    // Counts 60 frames to a second of game time: 3 seconds are 180 frames, so 900 ms spent gives 5
    // ms a frame. `seconds` must be above zero, which Run checks.
    return spent.count() / (seconds * 60.0);
}

class PreviewCommand final : public IFeatureCommand
{
public:
    void Run(IPlaytestSession& session, std::string_view arguments) override
    {
        std::istringstream words{std::string(arguments)};
        std::int32_t unit = 0;
        std::string file;
        double seconds = 3;
        // Reading FILE as the last word reaches the end of the text, so S is skipped and stays 3.
        // With "4 out.png 5" the end is not reached yet and S becomes 5; a word that is no number
        // fails, as does zero or less.
        if (!(words >> unit >> file) || (!words.eof() && !(words >> seconds)) || seconds <= 0)
            throw ScriptFailure("usage: preview UNIT FILE [S], UNIT a unit id (1 to 11), S seconds to play");
        const auto bound =
            Tavrik::Services::MainInstaller::TryResolve<Quellmark::Contracts::IUnitCombatPreviewService>();
        // The lookup itself can come back empty, or hold a null pointer; both are ruled out before
        // the double dereference below.
        if (!bound || !*bound)
            throw ScriptFailure("preview: the game binds no combat preview");
        auto& preview = **bound;
        if (!preview.IsSupported(unit))
            throw ScriptFailure(fmt::format("preview: unit {} has no combat preview", unit));

        const auto texture = Open(session, preview, unit);
        const double shown = TimeFrames(session, seconds);
        // The enemy count is reached through the concrete service, not the interface. Another
        // implementation, or a driver without a context, is reported as 0 enemies.
        const auto* world = dynamic_cast<const UnitCombatPreviewService*>(&preview);
        const std::int32_t enemies =
            world && world->Driver().Context() ? world->Driver().Context()->Enemies->Count() : 0;
        // Waiting need not draw anything, so a frame is drawn here to give the texture its current
        // picture before the pixels are read.
        session.DrawFrame();
        Save(Engine::ReadPixels(texture.get(), texture->Width(), texture->Height()), file);
        // The paused run lasts the same game time as the shown one, so the two costs compare
        // directly. Drawing and saving the picture fall between the timings and count in neither.
        preview.SetPaused(true);
        const double paused = TimeFrames(session, seconds);
        preview.ClosePreview();
        session.Print(fmt::format("preview: unit {}, {} enemies after {:.1f} s; {:.2f} ms a frame shown, {:.2f} ms "
                                  "paused; wrote {}",
                                  unit, enemies, seconds, shown, paused, file));
    }

private:
    static std::shared_ptr<Engine::RenderTarget>
    Open(IPlaytestSession& session, Quellmark::Contracts::IUnitCombatPreviewService& preview, std::int32_t unit)
    {
        auto opening = preview.OpenPreviewAsync(unit, {});
        // Waits in single frames, at most 600 of them or ten seconds of game time, since the
        // opening can only advance while the session runs.
        for (int frame = 0; frame < 600 && !opening.IsCompleted(); ++frame)
            session.Wait(1.0 / 60.0);
        // The order matters: the result is asked for only once the task has completed. A completed
        // task with a null texture counts as not opened.
        if (!opening.IsCompleted() || !opening.Result())
            throw ScriptFailure(fmt::format("preview: unit {}'s preview did not open", unit));
        return opening.Result();
    }

    static void Save(const Engine::Image& image, const std::filesystem::path& file)
    {
        // A bare file name such as "out.png" has an empty parent path, which names no folder to
        // create.
        if (!file.parent_path().empty())
            std::filesystem::create_directories(file.parent_path());
        if (image.Width() == 0 || !image.SavePng(file))
            throw ScriptFailure(fmt::format("preview: could not write {}", file.string()));
    }
};

const FeatureCommands::Registrar Registered{"preview", std::make_shared<PreviewCommand>()};

} // namespace

} // namespace Playtest
