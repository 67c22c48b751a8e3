// expect-key NAME KEY: the one element NAME on screen shows the text of the key KEY, in whatever language
// the game speaks, so that a script played in every language can tell which line a label shows.

#include "FeatureCommands.h"
#include "ScreenReader.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/LocalizedTextView.h"

#include <fmt/format.h>

#include <string>

namespace Playtest {

namespace {

class ExpectKeyCommand final : public IFeatureCommand
{
public:
    void Run(IPlaytestSession& session, std::string_view arguments) override
    {
        const auto space = arguments.find(' ');
        if (space == std::string_view::npos || space + 1 >= arguments.size())
            throw ScriptFailure("usage: expect-key NAME KEY");
        const auto name = arguments.substr(0, space);
        const auto key = arguments.substr(space + 1);
        const auto found = session.Screen().Find(name);
        if (found.empty())
            throw ScriptFailure(fmt::format("expect-key: {} is not on screen", name));
        if (found.size() > 1)
            throw ScriptFailure(fmt::format("expect-key: {} names {} elements", name, found.size()));
        const auto& object = *found.front().Object;
        const auto view = object.GetComponent<Quellmark::LocalizedTextView>();
        const auto label = object.GetComponent<Engine::Ui::Label>();
        if (!view || !label)
            throw ScriptFailure(fmt::format("expect-key: {} shows no text key", name));
        if (view->Key() != key)
            throw ScriptFailure(fmt::format("expect-key: {} shows the key \"{}\", not \"{}\"", name, view->Key(), key));
        if (label->Text().empty())
            throw ScriptFailure(fmt::format("expect-key: {} shows \"{}\" with no text", name, key));
        session.Print(fmt::format("  {}: {} \"{}\"", name, key, label->Text()));
    }
};

const FeatureCommands::Registrar Registered{"expect-key", std::make_shared<ExpectKeyCommand>()};

} // namespace

} // namespace Playtest
