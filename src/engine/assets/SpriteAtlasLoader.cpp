#include "engine/assets/SpriteAtlasLoader.h"

#include "engine/render/Atlas.h"
#include "engine/render/Image.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>

namespace Engine {

namespace {

constexpr int PageSize = 2048;
constexpr int Padding = 2;
// At most this many threads decode a folder's pictures together.
constexpr int MaxReaders = 8;

Task<std::shared_ptr<Sprite>> Loaded(std::shared_ptr<Sprite> sprite)
{
    co_return sprite;
}

// A sprite of `entry` over the picture that another address of its file already has.
std::shared_ptr<Sprite> SpriteOver(const Sprite& picture, const AssetEntry& entry)
{
    auto sprite = std::make_shared<Sprite>(picture);
    sprite->Name = entry.Address;
    sprite->Pivot = entry.Pivot;
    sprite->PixelsPerUnit = entry.PixelsPerUnit;
    sprite->Border = entry.Border;
    return sprite;
}

// Most folders hold many pictures of which a screen shows a few, and a large one packed with them
// keeps its megabytes wherever any of its neighbours shows.
bool ReadsAlone(const std::pair<int, int>& size)
{
    const auto [width, height] = size;
    const auto area = static_cast<long long>(width) * height;
    return area * 16 > static_cast<long long>(PageSize) * PageSize || std::max(width, height) + 2 * Padding > PageSize;
}

// Reads `entry`'s picture halved `halvings` times, from the bake's half copy where it has one.
std::optional<Image> ReadPicture(const AssetEntry& entry, int halvings)
{
    if (halvings > 0 && !entry.HalfFile.empty())
        return Image::LoadPng(entry.HalfFile, halvings - 1);
    return Image::LoadPng(entry.File, halvings);
}

// A picture's own size, which its sprite keeps whatever it is read at: the read picture's when it was
// not halved; else the sprite list's, when the picture read fits it, or its file's header.
Vector2 OwnSize(const Image& image, int halvings, const AssetEntry& entry)
{
    auto size = std::pair{image.Width(), image.Height()};
    const auto halved = [halvings](int pixels) { return (pixels + (1 << halvings) - 1) >> halvings; };
    if (halvings > 0)
    {
        if (entry.PixelWidth > 0 && entry.PixelHeight > 0 && halved(entry.PixelWidth) == image.Width() &&
            halved(entry.PixelHeight) == image.Height())
            size = {entry.PixelWidth, entry.PixelHeight};
        else
            size = Image::PngSize(entry.File).value_or(size);
    }
    return {static_cast<float>(size.first), static_cast<float>(size.second)};
}

} // namespace

SpriteAtlasLoader::SpriteAtlasLoader(const std::vector<const AssetEntry*>& sprites, float screenScale)
    : _screenScale(screenScale)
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
    Sort(group);
    if (group.Alone.contains(entry.Address))
        return Loaded(LoadAlone(entry));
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
    if (found == _groups.end())
        return;
    auto& group = found->second;
    if (group.Alone.contains(entry.Address))
    {
        auto picture = _alone.find(entry.File.string());
        if (picture != _alone.end() && --picture->second.Loaded <= 0)
            _alone.erase(picture);
        return;
    }
    if (group.Loaded == 0)
        return;
    if (--group.Loaded == 0)
        group.Sprites.clear();
}

void SpriteAtlasLoader::ReadAhead(const AssetEntry& entry)
{
    auto found = _groups.find(entry.Group);
    if (found == _groups.end())
        return;
    Sort(found->second);
    const std::string file = entry.File.string();
    if (!found->second.Alone.contains(entry.Address) || _alone.contains(file) || _readingAhead.contains(file))
        return;
    _readingAhead.emplace(file, std::async(std::launch::async, [entry, halvings = Halvings(entry.PixelsPerUnit)] {
                              return ReadPicture(entry, halvings);
                          }));
}

bool SpriteAtlasLoader::IsReadingAhead(const AssetEntry& entry) const
{
    auto found = _readingAhead.find(entry.File.string());
    return found != _readingAhead.end() && found->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void SpriteAtlasLoader::Sort(Group& group)
{
    if (group.Sorted)
        return;
    // The sprite list gives the sizes; only a picture that it gives none for has its header read. A file
    // that is no picture stays with the group, whose packing names it.
    for (const auto& member : group.Members)
    {
        const auto size = member.PixelWidth > 0 && member.PixelHeight > 0
                              ? std::optional(std::pair{member.PixelWidth, member.PixelHeight})
                              : Image::PngSize(member.File);
        if (size && ReadsAlone(*size))
            group.Alone.insert(member.Address);
    }
    group.Sorted = true;
}

std::shared_ptr<Sprite> SpriteAtlasLoader::LoadAlone(const AssetEntry& entry)
{
    auto& picture = _alone[entry.File.string()];
    if (!picture.Picture)
    {
        const int halvings = Halvings(entry.PixelsPerUnit);
        std::optional<Image> image;
        if (auto ahead = _readingAhead.extract(entry.File.string()))
            image = ahead.mapped().get();
        else
            image = ReadPicture(entry, halvings);
        if (!image)
        {
            _alone.erase(entry.File.string());
            throw AssetLoadError(fmt::format("{}: not a PNG picture", entry.File.string()));
        }
        const Vector2 size = OwnSize(*image, halvings, entry);
        // Without a margin the page is the picture itself: nothing lies beside it, and the page's
        // clamped edges repeat its own.
        AtlasBuilder builder(std::max(image->Width(), image->Height()), 0);
        builder.Add(entry.Address, std::move(*image), entry.Pivot, entry.PixelsPerUnit, entry.Border);
        picture.Picture = std::move(builder.Build().front());
        picture.Picture->Size = size;
        ++_packCount;
    }
    ++picture.Loaded;
    return SpriteOver(*picture.Picture, entry);
}

int SpriteAtlasLoader::Halvings(float pixelsPerUnit) const
{
    int halvings = 0;
    for (float kept = pixelsPerUnit; _screenScale > 0 && kept / 2 >= _screenScale; kept /= 2)
        ++halvings;
    return halvings;
}

void SpriteAtlasLoader::Pack(Group& group)
{
    // Each file is packed once; the other addresses of it are sprites over the same picture.
    std::map<std::string, std::string> firstAddressOfFile;
    std::vector<const AssetEntry*> read;
    std::vector<const AssetEntry*> others;
    for (const auto& member : group.Members)
    {
        if (group.Alone.contains(member.Address))
            continue;
        if (firstAddressOfFile.emplace(member.File.string(), member.Address).second)
            read.push_back(&member);
        else
            others.push_back(&member);
    }
    std::vector<Picture> pictures = ReadPictures(read);

    AtlasBuilder shared(PageSize, Padding);
    // Each picture's own size, which its sprite keeps whatever it is read at.
    std::map<std::string, Vector2, std::less<>> sizes;
    for (std::size_t i = 0; i < read.size(); ++i)
    {
        const AssetEntry& member = *read[i];
        if (!pictures[i].Pixels)
            throw AssetLoadError(fmt::format("{}: not a PNG picture", member.File.string()));
        sizes[member.Address] = pictures[i].Size;
        shared.Add(member.Address, std::move(*pictures[i].Pixels), member.Pivot, member.PixelsPerUnit, member.Border);
    }
    for (auto& sprite : shared.Build())
    {
        sprite->Size = sizes.at(sprite->Name);
        group.Sprites[sprite->Name] = std::move(sprite);
    }
    for (const auto* other : others)
        group.Sprites[other->Address] =
            SpriteOver(*group.Sprites.at(firstAddressOfFile.at(other->File.string())), *other);
    ++_packCount;
}

std::vector<SpriteAtlasLoader::Picture>
SpriteAtlasLoader::ReadPictures(const std::vector<const AssetEntry*>& entries) const
{
    std::vector<Picture> pictures(entries.size());
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    // Decoding is most of a folder's first load, and each picture decodes on its own: readers take
    // the next picture until none is left.
    auto readAll = [&] {
        try
        {
            for (std::size_t i = next++; i < entries.size(); i = next++)
            {
                Picture& picture = pictures[i];
                const int halvings = Halvings(entries[i]->PixelsPerUnit);
                picture.Pixels = ReadPicture(*entries[i], halvings);
                if (picture.Pixels)
                    picture.Size = OwnSize(*picture.Pixels, halvings, *entries[i]);
            }
        }
        catch (...)
        {
            const std::lock_guard lock(failureLock);
            failure = std::current_exception();
            next = entries.size();
        }
    };
    const auto readers = std::min<std::size_t>(
        {entries.size(), std::max(1u, std::thread::hardware_concurrency()), static_cast<std::size_t>(MaxReaders)});
    {
        std::vector<std::jthread> helpers;
        for (std::size_t i = 1; i < readers; ++i)
            helpers.emplace_back(readAll);
        readAll();
    }
    if (failure)
        std::rethrow_exception(failure);
    return pictures;
}

} // namespace Engine
