#include "engine/assets/SpriteAtlasLoader.h"

#include "engine/render/Atlas.h"
#include "engine/render/Image.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

namespace {

constexpr int PageSize = 2048;
constexpr int Padding = 2;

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
    // A picture larger than a shared page (a full-screen background) gets a page of its own. It needs
    // no margin there: nothing lies beside it, and the page's clamped edges repeat its own.
    AtlasBuilder shared(PageSize, Padding);
    std::vector<AtlasBuilder> own;
    for (const auto& member : group.Members)
    {
        auto image = Image::LoadPng(member.File);
        if (!image)
            throw AssetLoadError(fmt::format("{}: not a PNG picture", member.File.string()));
        const int side = std::max(image->Width(), image->Height()) + 2 * Padding;
        auto& builder = side <= PageSize ? shared : own.emplace_back(side - 2 * Padding, 0);
        builder.Add(member.Address, std::move(*image), member.Pivot, member.PixelsPerUnit, member.Border);
    }
    own.push_back(std::move(shared));
    for (auto& builder : own)
        for (auto& sprite : builder.Build())
            group.Sprites[sprite->Name] = std::move(sprite);
    ++_packCount;
}

} // namespace Engine
