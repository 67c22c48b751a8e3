#include "engine/assets/SpriteAtlasLoader.h"

#include "engine/render/Atlas.h"

#include <fmt/format.h>

namespace Engine {

namespace {

Task<std::shared_ptr<Sprite>> Loaded(std::shared_ptr<Sprite> sprite)
{
    co_return sprite;
}

} // namespace

SpriteAtlasLoader::SpriteAtlasLoader(const std::vector<const AssetEntry*>& sprites)
{
    for (const auto* entry : sprites)
        _groups[entry->Group].Members.push_back(*entry);
}

Task<std::shared_ptr<Sprite>> SpriteAtlasLoader::Load(AssetEntry entry)
{
    auto found = _groups.find(entry.Group);
    if (found == _groups.end())
        throw AssetLoadError(fmt::format("{}: sprite '{}' is in no group", entry.File.string(), entry.Address));
    auto& group = found->second;
    if (group.Sprites.empty())
        Pack(group);
    auto sprite = group.Sprites.find(entry.Address);
    if (sprite == group.Sprites.end())
        throw AssetLoadError(fmt::format("{}: sprite '{}' is not in its group", entry.File.string(), entry.Address));
    ++group.Loaded;
    return Loaded(sprite->second);
}

void SpriteAtlasLoader::Dropped(const AssetEntry& entry)
{
    auto found = _groups.find(entry.Group);
    if (found == _groups.end() || found->second.Loaded == 0)
        return;
    if (--found->second.Loaded == 0)
        found->second.Sprites.clear();
}

void SpriteAtlasLoader::Pack(Group& group)
{
    AtlasBuilder builder;
    for (const auto& member : group.Members)
        if (!builder.AddPng(member.Address, member.File, member.Pivot, member.PixelsPerUnit, member.Border))
            throw AssetLoadError(fmt::format("{}: not a PNG picture", member.File.string()));
    std::vector<std::shared_ptr<Sprite>> sprites;
    try
    {
        sprites = builder.Build();
    }
    catch (const ArgumentError& error)
    {
        throw AssetLoadError(fmt::format("{}: {}", group.Members.front().File.parent_path().string(), error.what()));
    }
    for (auto& sprite : sprites)
        group.Sprites[sprite->Name] = std::move(sprite);
    ++_packCount;
}

} // namespace Engine
