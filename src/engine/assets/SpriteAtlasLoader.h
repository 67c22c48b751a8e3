#pragma once

#include "engine/assets/AssetCatalog.h"
#include "engine/render/Image.h"

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine {

// Reads the catalog's sprites into atlas pages, a group (the pictures of one folder) at a time: the
// first sprite of a group that is asked for packs the group's pictures, and the pages are let go when
// the last sprite of the group is dropped from the catalog. A picture that would take more than a
// sixteenth of a page (a background, a banner) is not packed with its group: it is read alone when it
// is asked for, as a page of its own, and let go with its own last sprite. Addresses of one file share
// its picture. Every picture is read at what the screen shows of it at its own size: it is halved while
// the screen still gets a pixel of it for each of its own (a 540 x 960 window shows three eighths of a
// pixel a unit, so a picture of a pixel a unit is read at half its width and height), and its sprite
// keeps its size, slices and placement. A picture shown enlarged is drawn from that. Needs the
// window's context to be current; a folder's pictures are decoded on a few threads of their own.
class SpriteAtlasLoader final
{
public:
    // `screenScale` is the screen's drawable pixels per canvas unit; 0 reads every picture whole.
    SpriteAtlasLoader(const std::vector<const AssetEntry*>& sprites, float screenScale = 0);

    Task<std::shared_ptr<Sprite>> Load(AssetEntry entry);
    void Dropped(const AssetEntry& entry);
    // Starts decoding the picture of `entry` on a thread of its own when it is one read alone and not
    // read yet, so that its first load takes the decoded pixels: the same pixels as a load that reads
    // them itself. Other pictures are left to their load.
    void ReadAhead(const AssetEntry& entry);
    // True while a picture that `entry` takes is still being decoded ahead of its load.
    bool IsReadingAhead(const AssetEntry& entry) const;

    // How many groups and pictures read alone have been packed so far.
    int PackCount() const { return _packCount; }

private:
    struct Group
    {
        std::vector<AssetEntry> Members;
        std::map<std::string, std::shared_ptr<Sprite>, std::less<>> Sprites;
        int Loaded = 0;
        // The addresses of the members read alone, known once the group is first asked for.
        std::set<std::string, std::less<>> Alone;
        bool Sorted = false;
    };
    // A picture read alone, by its file, while a sprite of it is loaded.
    struct AlonePicture
    {
        std::shared_ptr<Sprite> Picture;
        int Loaded = 0;
    };

    // A picture as decoded and reduced, with its own size; no pixels when the file is no picture.
    struct Picture
    {
        std::optional<Image> Pixels;
        Vector2 Size;
    };

    void Sort(Group& group);
    // Reads the pictures of `entries` side by side on a few threads, in their order.
    std::vector<Picture> ReadPictures(const std::vector<const AssetEntry*>& entries) const;
    void Pack(Group& group);
    std::shared_ptr<Sprite> LoadAlone(const AssetEntry& entry);
    // How often a picture is halved as it is read, while the screen still gets a pixel of it for each
    // of its own.
    int Halvings(float pixelsPerUnit) const;

    std::map<std::string, Group, std::less<>> _groups;
    std::map<std::string, AlonePicture, std::less<>> _alone;
    // Pictures read alone being decoded ahead of their first load, by their file.
    std::map<std::string, std::future<std::optional<Image>>, std::less<>> _readingAhead;
    float _screenScale;
    int _packCount = 0;
};

} // namespace Engine
