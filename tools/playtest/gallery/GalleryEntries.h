#pragma once

#include "engine/async/Task.h"
#include "framework/ui/IUiService.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Playtest {

// One entry of the kit's gallery: the template under `dev/kit` that lays out one widget in its states,
// and what fills the built template with sample data. A kit popup has no template of the gallery's own:
// its entry opens the popup itself over the gallery with sample data.
struct GalleryEntry
{
    std::string Template{};
    std::function<void(Engine::SceneObject& entry)> Fill{};
    std::function<Engine::Task<Tavrik::UiService::PresenterHandle>(Tavrik::UiService::IUiService& ui)> Popup{};
};

// The gallery's entries by the name that `open-gallery NAME` takes. Each widget's entry registers
// itself from its own file with a static Registrar.
// A text of the game in the language it speaks, for an entry's sample data.
std::string GalleryText(std::string_view key);

class GalleryEntries final
{
public:
    static void Register(std::string name, GalleryEntry entry);
    static const GalleryEntry* Find(std::string_view name);
    static std::vector<std::string> Names();

    struct Registrar
    {
        Registrar(std::string name, GalleryEntry entry);
    };
};

} // namespace Playtest
