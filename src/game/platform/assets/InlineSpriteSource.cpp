/*
 * Answers sprite lookups by name from one sprite handle scope, either filled ahead by group or
 * filled on demand. Preloading and lookup share the set of requested names, which keeps a lookup
 * repeated while drawing from starting another load or logging the same warning again.
 */
#include "game/platform/assets/InlineSpriteSource.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "game/platform/DevLog.h"
#include "game/platform/assets/AssetHandleScopes.h"

#include <fmt/format.h>

#include <vector>

namespace Quellmark {

InlineSpriteSource::InlineSpriteSource(std::shared_ptr<Engine::AssetCatalog> catalog)
    : _catalog(std::move(catalog))
    , _sprites(std::make_unique<SpriteHandleScope>(_catalog))
{}

InlineSpriteSource::~InlineSpriteSource()
{
    _sprites->Dispose();
}

Engine::Task<> InlineSpriteSource::PreloadGroupAsync(std::string group)
{
    std::vector<Engine::Task<std::shared_ptr<Engine::Sprite>>> loads;
    for (const Engine::AssetEntry* entry : _catalog->Entries())
    {
        if (entry->Kind != Engine::AssetKind::Sprite || entry->Group != group)
            continue;
        // Marked before the load starts, so that a lookup during the preload just gets null and
        // waits.
        _requested.insert(entry->Address);
        loads.push_back(_sprites->LoadAsync(entry->Address));
    }
    // The loads were all started above, so they run side by side and are only collected here.
    for (auto& load : loads)
        co_await load;
}

std::shared_ptr<Engine::Sprite> InlineSpriteSource::Find(std::string_view name)
{
    if (auto sprite = _sprites->TryGet(name))
        return sprite;
    // A failed insert means the name was asked for before, so a missing sprite is warned about
    // once.
    if (!_requested.emplace(name).second)
        return nullptr;
    if (!_catalog->IsRegistered<Engine::Sprite>(name))
    {
        DevLog::LogWarning(fmt::format("[Assets] A text names the sprite \"{}\", which does not exist", name));
        return nullptr;
    }
    // Drawn from the frame the load finishes in; the scope keeps what it loads.
    _sprites->LoadAsync(std::string(name));
    return nullptr;
}

void InlineSpriteSource::InstallInto(Engine::Ui::UiSystem& ui)
{
    ui.SetSpriteSource({this, &InlineSpriteSource::Find});
}

} // namespace Quellmark
