/*
 * Turns content folders into a flat list of asset entries and reads whole files as text.
 * GatherContent runs one pass after another over the baked and source folders, each appending to
 * the same vector, so entries come out grouped by pass and not sorted by address. Sprites are
 * described by a JSON list, while the other kinds are found by walking folders and take their
 * address from the file's path or stem. Repeated addresses are passed on as they are, and a
 * damaged sprite list ends the gathering with AssetLoadError.
 */
#include "engine/assets/AssetFiles.h"

#include "engine/core/JsonValue.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

namespace Engine {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view ThemeFile = "theme.xml";

// Files under `folder` with `extension`, in path order so that the catalog is the same on every machine.
std::vector<fs::path> FilesUnder(const fs::path& folder, std::string_view extension)
{
    std::vector<fs::path> files;
    std::error_code error;
    // A missing folder counts as an empty one, so a content folder may be absent without an error.
    if (!fs::is_directory(folder, error))
        return files;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == extension)
            files.push_back(it->path());
    // Directory iteration has no specified order, so the sort alone makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// Keeps subfolders in the address and writes them with forward slashes on every platform:
// "shop/Panel.xml" under the folder becomes "shop/Panel". Only the last extension goes, so
// "a.b.xml" becomes "a.b".
std::string AddressUnder(const fs::path& folder, const fs::path& file)
{
    auto relative = file.lexically_relative(folder);
    relative.replace_extension();
    return relative.generic_string();
}

float Number(const JsonValue& record, std::string_view member, const fs::path& list, std::string_view name)
{
    const auto* value = record.Find(member);
    if (!value || !value->IsNumber())
        throw AssetLoadError(fmt::format("{}: sprite '{}' has no number '{}'", list.string(), name, member));
    return static_cast<float>(value->AsDouble());
}

float Element(const JsonValue& record, std::string_view member, std::size_t index, const fs::path& list,
              std::string_view name)
{
    const auto* value = record.Find(member);
    // The order of the tests matters: the value must be an array before its size is asked, and
    // long enough before it is indexed. A longer array passes here.
    if (!value || !value->IsArray() || value->Size() <= index || !value->AsArray()[index].IsNumber())
        throw AssetLoadError(fmt::format("{}: sprite '{}' has no pair '{}'", list.string(), name, member));
    return static_cast<float>(value->AsArray()[index].AsDouble());
}

void GatherSprites(const fs::path& baked, std::vector<AssetEntry>& entries)
{
    const auto list = baked / "art" / "sprites.json";
    std::error_code error;
    // Without a sprite list there are simply no sprites; only a list that exists can be damaged.
    if (!fs::exists(list, error))
        return;
    JsonValue sprites;
    try
    {
        sprites = JsonValue::Parse(ReadTextFile(list));
    }
    catch (const FormatError& parseError)
    {
        throw AssetLoadError(fmt::format("{}: {}", list.string(), parseError.what()));
    }
    if (!sprites.IsObject())
        throw AssetLoadError(fmt::format("{}: the sprite list is not an object", list.string()));
    for (const auto& member : sprites.AsObject())
    {
        const auto& record = member.Value;
        const auto* file = record.Find("file");
        if (!file || !file->IsString())
            throw AssetLoadError(fmt::format("{}: sprite '{}' has no file", list.string(), member.Name));
        AssetEntry entry;
        entry.Address = member.Name;
        entry.Kind = AssetKind::Sprite;
        entry.File = baked / file->AsString();
        // The folder is taken from the path as listed, before the baked folder is joined on:
        // "art/ui/coin.png" gives the group "art/ui".
        entry.Group = fs::path(file->AsString()).parent_path().generic_string();
        entry.PixelsPerUnit = Number(record, "scale", list, member.Name);
        if (entry.PixelsPerUnit <= 0)
            throw AssetLoadError(
                fmt::format("{}: sprite '{}' has a scale of {}", list.string(), member.Name, entry.PixelsPerUnit));
        entry.Pivot = {Element(record, "pivot", 0, list, member.Name), Element(record, "pivot", 1, list, member.Name)};
        if (const auto* size = record.Find("size"))
        {
            entry.PixelWidth = static_cast<int>(Element(record, "size", 0, list, member.Name));
            entry.PixelHeight = static_cast<int>(Element(record, "size", 1, list, member.Name));
            // The cast to int drops fractions, so a width of 0.5 becomes 0 and is refused here.
            // Size() can be asked because Element has already proved the value to be an array.
            if (entry.PixelWidth <= 0 || entry.PixelHeight <= 0 || size->Size() != 2)
                throw AssetLoadError(fmt::format("{}: sprite '{}' has no size", list.string(), member.Name));
        }
        if (const auto* half = record.Find("half"))
        {
            // An empty name has to be refused before the join: joining it to the baked folder
            // gives that folder's path, not an empty one, and HalfFile would no longer read as
            // "none".
            if (!half->IsString() || half->AsString().empty())
                throw AssetLoadError(
                    fmt::format("{}: sprite '{}' has no half copy's file", list.string(), member.Name));
            entry.HalfFile = baked / half->AsString();
        }
        // A slice must give all four sides, as Number throws for a missing one; without a slice
        // the border keeps its default.
        if (const auto* slice = record.Find("slice"))
            entry.Border = {.Left = Number(*slice, "left", list, member.Name),
                            .Bottom = Number(*slice, "bottom", list, member.Name),
                            .Right = Number(*slice, "right", list, member.Name),
                            .Top = Number(*slice, "top", list, member.Name)};
        entries.push_back(std::move(entry));
    }
}

AssetEntry EntryOf(std::string address, AssetKind kind, fs::path file)
{
    AssetEntry entry;
    entry.Address = std::move(address);
    entry.Kind = kind;
    entry.File = std::move(file);
    return entry;
}

// Only the stem enters the address, so subfolders are lost: "shop/Prices.json" with the prefix
// "Configs/" becomes "Configs/Prices", and a file of the same stem in another subfolder gets the
// same address.
void GatherByStem(const fs::path& folder, std::string_view extension, AssetKind kind, std::string_view prefix,
                  std::vector<AssetEntry>& entries)
{
    for (const auto& file : FilesUnder(folder, extension))
        entries.push_back(EntryOf(fmt::format("{}{}", prefix, file.stem().string()), kind, file));
}

} // namespace

std::string ReadTextFile(const std::filesystem::path& file)
{
    // Opening at the end lets tellg give the size, and binary mode keeps that size equal to the
    // bytes read.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        throw AssetLoadError(fmt::format("{}: cannot be read", file.string()));
    // Read straight into the text at its size: no stream buffer and no copy of it.
    std::string text;
    const auto size = in.tellg();
    if (size > 0)
    {
        text.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // Cuts off the unfilled tail if the file turned out shorter than its size said.
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    // Whatever the size said, the file is read to its end.
    for (char block[4096]; in.read(block, sizeof block) || in.gcount() > 0;)
        text.append(block, static_cast<std::size_t>(in.gcount()));
    // Reaching the end sets the eof and fail bits as a matter of course, so only bad() tells a
    // real read error.
    if (in.bad())
        throw AssetLoadError(fmt::format("{}: cannot be read", file.string()));
    return text;
}

std::vector<AssetEntry> GatherContent(const ContentFolders& folders)
{
    std::vector<AssetEntry> entries;
    GatherSprites(folders.Baked, entries);
    GatherByStem(folders.Baked / "audio", ".wav", AssetKind::AudioClip, "", entries);
    const auto templates = folders.Sources / "templates";
    for (const auto& file : FilesUnder(templates, ".xml"))
        if (file.lexically_relative(templates) != ThemeFile)
            entries.push_back(EntryOf(AddressUnder(templates, file), AssetKind::Template, file));
    GatherByStem(folders.Sources / "configs", ".json", AssetKind::ConfigTable, "Configs/", entries);
    // Tables that the bake gathers from other sources, such as the localization table.
    GatherByStem(folders.Baked / "configs", ".json", AssetKind::ConfigTable, "Configs/", entries);
    GatherByStem(folders.Sources / "texts", ".json", AssetKind::Texts, "Texts/", entries);
    return entries;
}

} // namespace Engine
