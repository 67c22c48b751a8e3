#pragma once

#include "engine/async/Task.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

namespace Engine {
class AssetCatalog;
struct Sprite;
namespace Ui {
class UiSystem;
}
} // namespace Engine

namespace Quellmark {

class SpriteHandleScope;

// Gives labels the sprites that their `<sprite name="...">` tags name, by address in the asset
// catalog. The inline icons are loaded before the first screen, so that a line is laid out with their
// true shape; any other sprite a text names is loaded when a label first asks for it and drawn from the
// frame it arrives. Everything stays loaded while the source lives.
class InlineSpriteSource final : public std::enable_shared_from_this<InlineSpriteSource>
{
public:
    // The atlas group of the icons that texts put inline.
    static constexpr std::string_view InlineGroup = "art/icons/inline";

    explicit InlineSpriteSource(std::shared_ptr<Engine::AssetCatalog> catalog);
    ~InlineSpriteSource();
    InlineSpriteSource(const InlineSpriteSource&) = delete;
    InlineSpriteSource& operator=(const InlineSpriteSource&) = delete;

    // Loads every sprite of the atlas group `group`.
    Engine::Task<> PreloadGroupAsync(std::string group);
    // The sprite of `name`; null while it loads, and for a name the catalog does not know as a sprite.
    std::shared_ptr<Engine::Sprite> Find(std::string_view name);
    // Makes this the source of the UI's inline sprites for as long as it lives.
    void InstallInto(Engine::Ui::UiSystem& ui);

private:
    std::shared_ptr<Engine::AssetCatalog> _catalog;
    std::unique_ptr<SpriteHandleScope> _sprites;
    // Names already asked for: their load runs or ran, or the catalog has no such sprite.
    std::unordered_set<std::string> _requested;
};

} // namespace Quellmark
