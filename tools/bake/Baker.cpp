/*
 * Bakes a content folder into an output folder and redoes only what changed. Run lists the sources
 * of each kind, compares each with the state of the last run by hash, and either carries its entry
 * over or calls the kind's Bake. The new state then feeds what follows: the sprite manifest, the
 * gathered tables and the state file, which is written last. Entries of the old state whose source
 * is gone tell which outputs to delete. A source that fails with an engine error does not stop the
 * others; such failures are thrown together at the end.
 */
#include "bake/Baker.h"

#include "bake/BakeAudio.h"
#include "bake/BakeFiles.h"
#include "bake/BakeKind.h"
#include "bake/BakeScreens.h"
#include "bake/BakeSvg.h"
#include "bake/BakeTexts.h"
#include "bake/SpriteRecord.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace Bake {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr std::string_view StateFileName = ".bake-state.json";
constexpr std::string_view SpriteManifest = "art/sprites.json";

// What one source left behind. Outputs are relative to the output folder. Sprite is set when the
// bake returned one, and lets an unchanged picture return to the manifest without being drawn
// again.
struct StateEntry
{
    std::string Hash;
    std::vector<std::string> Outputs;
    std::optional<SpriteRecord> Sprite;
};

using State = std::map<std::string, StateEntry>;

// 64-bit FNV-1a over the version and the content, so a new version makes each source of its kind
// count as changed.
std::string HashContent(std::string_view version, std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](std::string_view part) {
        for (unsigned char byte : part)
        {
            hash ^= byte;
            hash *= 1099511628211ull;
        }
    };
    mix(version);
    // The zero byte keeps the two parts apart: without it "a" with "bc" would hash like "ab" with
    // "c". The length is given because the literal alone would read as empty.
    mix(std::string_view("\0", 1));
    mix(bytes);
    return fmt::format("{:016x}", hash);
}

// Serves both the manifest and the state file, so SpriteFromJson must follow each change here. The
// name is left out, being the key in the manifest; SaveState adds it.
Json ToJson(const SpriteRecord& sprite)
{
    Json record{{"file", sprite.File},
                {"size", {sprite.Width, sprite.Height}},
                {"scale", sprite.Scale},
                {"pivot", {sprite.PivotX, sprite.PivotY}}};
    if (sprite.Slice)
        record["slice"] = {{"left", (*sprite.Slice)[0]},
                           {"top", (*sprite.Slice)[1]},
                           {"right", (*sprite.Slice)[2]},
                           {"bottom", (*sprite.Slice)[3]}};
    if (!sprite.Address.empty())
        record["address"] = sprite.Address;
    if (!sprite.HalfFile.empty())
        record["half"] = sprite.HalfFile;
    return record;
}

SpriteRecord SpriteFromJson(const std::string& name, const Json& record)
{
    SpriteRecord sprite;
    sprite.Name = name;
    sprite.File = record.at("file").get<std::string>();
    sprite.Width = record.at("size").at(0).get<int>();
    sprite.Height = record.at("size").at(1).get<int>();
    sprite.Scale = record.at("scale").get<float>();
    sprite.PivotX = record.at("pivot").at(0).get<float>();
    sprite.PivotY = record.at("pivot").at(1).get<float>();
    if (record.contains("slice"))
    {
        const auto& slice = record["slice"];
        sprite.Slice = std::array<float, 4>{slice.at("left").get<float>(), slice.at("top").get<float>(),
                                            slice.at("right").get<float>(), slice.at("bottom").get<float>()};
    }
    if (record.contains("address"))
        sprite.Address = record.at("address").get<std::string>();
    if (record.contains("half"))
        sprite.HalfFile = record.at("half").get<std::string>();
    return sprite;
}

// An output path recorded in the state must stay inside the output folder before anything is removed.
bool IsContainedPath(const std::string& relative)
{
    const fs::path path(relative);
    if (path.empty() || path.is_absolute())
        return false;
    // Whole parts are compared: "a..b.png" passes, while "art/../b.png" is refused though it would
    // stay inside.
    return std::none_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

// A missing or unreadable state rebakes everything; it never stops the bake.
State LoadState(const fs::path& file)
{
    State state;
    if (!fs::exists(file))
        return state;
    try
    {
        const Json json = Json::parse(ReadFile(file));
        for (const auto& [source, value] : json.at("files").items())
        {
            StateEntry entry;
            entry.Hash = value.at("hash").get<std::string>();
            entry.Outputs = value.at("outputs").get<std::vector<std::string>>();
            // Without its entry the source bakes again, and none of the paths listed here can
            // reach the removal in Run.
            if (!std::all_of(entry.Outputs.begin(), entry.Outputs.end(), IsContainedPath))
                continue;
            if (value.contains("sprite"))
                entry.Sprite = SpriteFromJson(value.at("sprite").at("name").get<std::string>(), value["sprite"]);
            state.emplace(source, std::move(entry));
        }
    }
    catch (const std::exception& exception)
    {
        Engine::Log::Warning("{} is unreadable ({}); baking everything again", file.string(), exception.what());
        state.clear();
    }
    return state;
}

void SaveState(const fs::path& file, const State& state)
{
    Json files = Json::object();
    for (const auto& [source, entry] : state)
    {
        Json value{{"hash", entry.Hash}, {"outputs", entry.Outputs}};
        if (entry.Sprite)
        {
            Json sprite{{"name", entry.Sprite->Name}};
            sprite.update(ToJson(*entry.Sprite));
            value["sprite"] = std::move(sprite);
        }
        files[source] = std::move(value);
    }
    WriteFileAtomically(file, Json{{"files", std::move(files)}}.dump(1) + "\n");
}

// Sources relative to the content folder, in a fixed order, with forward slashes.
std::vector<std::string> FindSources(const fs::path& contentFolder, std::string_view folder, std::string_view extension)
{
    std::vector<std::string> sources;
    const fs::path root = contentFolder / folder;
    if (!fs::is_directory(root))
        return sources;
    for (const auto& item : fs::recursive_directory_iterator(root))
        if (item.is_regular_file() && item.path().extension() == extension)
            sources.push_back(item.path().lexically_relative(contentFolder).generic_string());
    // Directory iteration has no set order; sorting keeps the gathered tables the same from run to
    // run.
    std::sort(sources.begin(), sources.end());
    return sources;
}

void RequireUniqueNames(const BakeKind& kind, const std::vector<std::string>& sources)
{
    std::map<std::string, std::vector<std::string>> byName;
    // The name is the file name without folder or extension, so art/a/x.svg and art/b/x.svg clash
    // on "x". All clashes of the kind go into one error.
    for (const auto& source : sources)
        byName[fs::path(source).stem().string()].push_back(source);
    std::string clashes;
    for (const auto& [name, files] : byName)
        if (files.size() > 1)
            clashes += fmt::format("\n  \"{}\": {}", name, fmt::join(files, ", "));
    if (!clashes.empty())
        throw Engine::DuplicateKeyError(
            fmt::format("names must be unique across {}/, but these files share one:{}", kind.Folder, clashes));
}

// Looks only at whether the files are there, so a deleted output brings a new bake but an edited
// one does not.
bool OutputsExist(const fs::path& outputFolder, const StateEntry& entry)
{
    return std::all_of(entry.Outputs.begin(), entry.Outputs.end(),
                       [&](const std::string& output) { return fs::exists(outputFolder / output); });
}

// The outputs of a kind's sources that baked now or before, in source order.
std::vector<fs::path> OutputsOf(const BakeKind& kind,
                                const std::vector<std::pair<const BakeKind*, std::string>>& sources, const State& state,
                                const fs::path& outputFolder)
{
    std::vector<fs::path> outputs;
    for (const auto& [sourceKind, source] : sources)
    {
        // Kinds are compared by address, so `kind` must be an element of the same vector that
        // `sources` points into.
        if (sourceKind != &kind)
            continue;
        if (auto found = state.find(source); found != state.end())
            for (const auto& output : found->second.Outputs)
                outputs.push_back(outputFolder / output);
    }
    return outputs;
}

} // namespace

Baker::Baker(fs::path contentFolder, fs::path outputFolder)
    : _contentFolder(std::move(contentFolder))
    , _outputFolder(std::move(outputFolder))
{}

BakeReport Baker::Run()
{
    // Must not change after this, as `sources` keeps pointers to its elements.
    const std::vector<BakeKind> kinds{SvgKind(), AudioKind(), TextsKind(), ScreensKind()};
    std::vector<std::pair<const BakeKind*, std::string>> sources;
    std::set<std::string> present;
    for (const auto& kind : kinds)
    {
        auto found = FindSources(_contentFolder, kind.Folder, kind.Extension);
        if (kind.UniqueNames)
            RequireUniqueNames(kind, found);
        for (auto& source : found)
        {
            present.insert(source);
            sources.emplace_back(&kind, std::move(source));
        }
    }

    const fs::path stateFile = _outputFolder / StateFileName;
    State previous = LoadState(stateFile);
    State next;
    BakeReport report;
    std::vector<std::string> failures;

    for (const auto& [kind, source] : sources)
    {
        const std::string bytes = ReadFile(_contentFolder / source);
        const std::string hash = HashContent(kind->Version, bytes);
        if (auto found = previous.find(source);
            found != previous.end() && found->second.Hash == hash && OutputsExist(_outputFolder, found->second))
        {
            // Taking the entry out of `previous` leaves there only the sources that are gone,
            // failed or were baked anew.
            next.emplace(source, std::move(found->second));
            previous.erase(found);
            report.Unchanged.push_back(source);
            continue;
        }
        const std::string output = fs::path(source).replace_extension(kind->OutputExtension).generic_string();
        try
        {
            BakedFile baked = kind->Bake(bytes, source, _outputFolder / output);
            std::vector<std::string> outputs{output};
            if (baked.Sprite)
            {
                baked.Sprite->Name = fs::path(source).stem().string();
                baked.Sprite->File = output;
                if (!baked.Sprite->HalfFile.empty())
                {
                    // BakeSvg gives a bare file name. With its folder it joins the outputs, so the
                    // halved picture is also checked for and removed with its source.
                    baked.Sprite->HalfFile = (fs::path(output).parent_path() / baked.Sprite->HalfFile).generic_string();
                    outputs.push_back(baked.Sprite->HalfFile);
                }
            }
            next.emplace(source, StateEntry{hash, std::move(outputs), std::move(baked.Sprite)});
            report.Baked.push_back(source);
        }
        catch (const Engine::Error& error)
        {
            // With no entry in `next` the source is tried again in the next run even if its bytes
            // are the same. Its earlier outputs are not removed, as the loop below skips sources
            // that are present.
            failures.push_back(error.what());
        }
    }

    // Whatever is left of the previous state no longer has a source (or failed just now).
    for (const auto& [source, entry] : previous)
    {
        // A source baked anew is still in `previous` too, and its old outputs can have the very
        // paths that were just written, so removing them would delete fresh files.
        if (present.contains(source))
            continue;
        for (const auto& output : entry.Outputs)
            fs::remove(_outputFolder / output);
        report.Removed.push_back(source);
    }

    Json manifest = Json::object();
    std::vector<const SpriteRecord*> sprites;
    for (const auto& [source, entry] : next)
        if (entry.Sprite)
            sprites.push_back(&*entry.Sprite);
    std::sort(sprites.begin(), sprites.end(), [](auto* a, auto* b) { return a->Name < b->Name; });
    for (const auto* sprite : sprites)
        manifest[sprite->Name] = ToJson(*sprite);
    // A sprite's second address is listed as a sprite of its own, and may not take another's.
    for (const auto* sprite : sprites)
        if (!sprite->Address.empty())
        {
            // All names are in the manifest by now, so an address is refused if it equals any
            // name, the sprite's own included, or an address listed before it.
            if (manifest.contains(sprite->Address))
                throw Engine::FormatError(fmt::format("the address \"{}\" of sprite \"{}\" is already a sprite's",
                                                      sprite->Address, sprite->Name));
            manifest[sprite->Address] = ToJson(*sprite);
        }
    WriteFileAtomically(_outputFolder / SpriteManifest, manifest.dump(1) + "\n");
    // Runs even when nothing changed, so the texts of a removed source leave the table.
    for (const auto& kind : kinds)
        if (kind.Gather)
            kind.Gather(OutputsOf(kind, sources, next, _outputFolder), _outputFolder);
    // Saved after the manifest and the tables: if one of them throws, the old state stays and the
    // changed sources bake again next time. Saved before the failures are thrown, so files that
    // did bake are not redone.
    SaveState(stateFile, next);

    if (!failures.empty())
        throw Engine::FormatError(
            fmt::format("{} file(s) failed to bake:\n  {}", failures.size(), fmt::join(failures, "\n  ")));
    return report;
}

} // namespace Bake
