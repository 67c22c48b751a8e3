// tap-unit NAME: taps the unit NAME ("Miner", the name its template gives it) where it stands on the
// board. The board sits in the middle of what the HUD leaves open, so a unit's place on the canvas moves
// with the window's height; this reaches it at every size.

#include "FeatureCommands.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/units/UnitFacade.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace Playtest {

namespace {

void CollectUnits(const Engine::SceneObject& object, std::string_view name,
                  std::vector<const Engine::SceneObject*>& found)
{
    if (!object.IsActiveInHierarchy())
        return;
    if (object.Name() == name && object.GetComponent<Quellmark::UnitFacade>())
        found.push_back(&object);
    for (std::size_t index = 0; index < object.ChildCount(); ++index)
        CollectUnits(*object.Child(index), name, found);
}

class TapUnitCommand final : public IFeatureCommand
{
public:
    void Run(IPlaytestSession& session, std::string_view arguments) override
    {
        const std::string name(arguments);
        if (name.empty() || name.find(' ') != std::string::npos)
            throw ScriptFailure("usage: tap-unit NAME, NAME a unit on the board (Miner)");
        auto& scenes = Engine::SceneManager::Current();
        std::vector<const Engine::SceneObject*> found;
        for (std::size_t scene = 0; scene < scenes.SceneCount(); ++scene)
            for (std::size_t root = 0; root < scenes.SceneAt(scene).RootCount(); ++root)
                CollectUnits(*scenes.SceneAt(scene).Root(root), name, found);
        if (found.empty())
            throw ScriptFailure(fmt::format("tap-unit: no {} on the board", name));
        if (found.size() > 1)
            throw ScriptFailure(fmt::format("tap-unit: {} units named {} on the board", found.size(), name));
        const auto* camera = Engine::Camera::Main();
        if (!camera)
            throw ScriptFailure("tap-unit: the board has no camera");
        const auto world = found.front()->Transform().Position();
        const auto canvas =
            Engine::Ui::UiSystem::Current().Frame().ScreenToCanvas(camera->WorldToScreen({world.X, world.Y}));
        session.Print(fmt::format("tap-unit: {} at {:.0f} {:.0f}", name, canvas.X, canvas.Y));
        session.TapAt(canvas);
    }
};

const FeatureCommands::Registrar Registered{"tap-unit", std::make_shared<TapUnitCommand>()};

} // namespace

} // namespace Playtest
