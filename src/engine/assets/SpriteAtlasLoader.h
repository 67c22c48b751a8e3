#pragma once

#include "engine/assets/AssetCatalog.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Reads the catalog's sprites into atlas pages, a group (the pictures of one folder) at a time: the
// first sprite of a group that is asked for packs the whole group, and the pages are let go when the
// last sprite of the group is dropped from the catalog. Needs the window's context to be current.
class SpriteAtlasLoader final
{
public:
    explicit SpriteAtlasLoader(const std::vector<const AssetEntry*>& sprites);

    Task<std::shared_ptr<Sprite>> Load(AssetEntry entry);
    void Dropped(const AssetEntry& entry);

    // How many groups have been packed so far.
    int PackCount() const { return _packCount; }

private:
    struct Group
    {
        std::vector<AssetEntry> Members;
        std::map<std::string, std::shared_ptr<Sprite>, std::less<>> Sprites;
        int Loaded = 0;
    };

    void Pack(Group& group);

    std::map<std::string, Group, std::less<>> _groups;
    int _packCount = 0;
};

} // namespace Engine
