// expect-text-key KEY: some label on screen contains the text of the key KEY in whatever language the
// game speaks, so that a script played in every language can tell a toast or a title that has no
// element of its own to name.

#include "FeatureCommands.h"
#include "ScreenReader.h"

#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"

#include <fmt/format.h>

#include <string>

namespace Playtest {

namespace {

class ExpectTextKeyCommand final : public IFeatureCommand
{
public:
    void Run(IPlaytestSession& session, std::string_view arguments) override
    {
        if (arguments.empty() || arguments.find(' ') != std::string_view::npos)
            throw ScriptFailure("usage: expect-text-key KEY");
        const auto localization = Tavrik::Services::MainInstaller::ResolveOrNull<Quellmark::ILocalizationService>();
        if (!localization)
            throw ScriptFailure("expect-text-key: the game has no texts yet");
        const auto found = localization->TryGet(arguments);
        if (!found || found->empty())
            throw ScriptFailure(fmt::format("expect-text-key: {} has no text", arguments));
        const auto& text = *found;
        for (const auto& shown : session.Screen().Texts())
            if (shown.find(text) != std::string::npos)
            {
                session.Print(fmt::format("  {} \"{}\"", arguments, text));
                return;
            }
        throw ScriptFailure(fmt::format("expect-text-key: no text on screen contains \"{}\" ({})", text, arguments));
    }
};

const FeatureCommands::Registrar Registered{"expect-text-key", std::make_shared<ExpectTextKeyCommand>()};

} // namespace

} // namespace Playtest
