// tap-link NAME ID: taps the middle of the glossary link ID where a description under the element NAME
// draws it, so that a script reaches a term in every language, wherever the words put it.

#include "FeatureCommands.h"
#include "ScreenReader.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/glossary/GlossaryLinkTextView.h"

#include <fmt/format.h>

#include <string>

namespace Playtest {

namespace {

class TapLinkCommand final : public IFeatureCommand
{
public:
    void Run(IPlaytestSession& session, std::string_view arguments) override
    {
        const auto space = arguments.find(' ');
        if (space == std::string_view::npos || space + 1 >= arguments.size())
            throw ScriptFailure("usage: tap-link NAME ID, ID a glossary term in a description under NAME");
        const auto name = arguments.substr(0, space);
        const std::string id(arguments.substr(space + 1));
        const auto found = session.Screen().Find(name);
        if (found.empty())
            throw ScriptFailure(fmt::format("tap-link: {} is not on screen", name));
        for (const auto& element : found)
            for (const auto& view : element.Object->GetComponentsInChildren<Quellmark::GlossaryLinkTextView>(false))
                if (const auto anchor = view ? view->LinkAnchor(id) : std::nullopt)
                {
                    session.Print(fmt::format("tap-link: {} at {:.0f} {:.0f}", id, anchor->first.X, anchor->first.Y));
                    session.TapAt(anchor->first);
                    return;
                }
        throw ScriptFailure(fmt::format("tap-link: no link {} on show", id));
    }
};

const FeatureCommands::Registrar Registered{"tap-link", std::make_shared<TapLinkCommand>()};

} // namespace

} // namespace Playtest
