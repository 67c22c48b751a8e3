#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/async/Task.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;
class Template;
class TemplateTheme;

enum class AssetKind
{
    Sprite,
    AudioClip,
    Template,
    ConfigTable,
    Texts,
};
ENGINE_ENUM_NAMES(AssetKind, Sprite, AudioClip, Template, ConfigTable, Texts)

// One piece of content the catalog knows: where it lives and how it is read.
struct AssetEntry
{
    std::string Address;
    AssetKind Kind = AssetKind::Sprite;
    std::filesystem::path File;
    // Sprites only: the atlas group they are packed with (their folder), and their placement.
    std::string Group;
    Vector2 Pivot{0.5f, 0.5f};
    float PixelsPerUnit = 1;
    SpriteBorder Border;
    // The picture's width and height as the sprite list gives them; 0 where it gives none, and the
    // file's own header is read.
    int PixelWidth = 0;
    int PixelHeight = 0;
    // Sprites only: the bake's copy of the picture at half its width and height, read in its place by a
    // screen that halves it; empty for none.
    std::filesystem::path HalfFile;
};

// Where the catalog gathers its content: the sources of templates, config tables and texts, and the
// bake's output with the pictures and sounds.
struct ContentFolders
{
    std::filesystem::path Sources;
    std::filesystem::path Baked;
    // The screen's drawable pixels per canvas unit, or 0 to read every picture whole. A backdrop as
    // wide as the canvas is read at the fewest pixels that still give the screen one of its own each.
    float ScreenScale = 0;
};

// How a load that finds its asset still being read ahead on another thread waits for that read. The
// game waits a frame at a time, so the frames go on meanwhile and the screen never stalls; on virtual
// time the frame in which the asset arrives then depends on the machine, and a driver that has to play
// the same way each run has the load wait for the read within its frame.
enum class ReadAheadWait
{
    InFrames,
    WithinFrame,
};
ENGINE_ENUM_NAMES(ReadAheadWait, InFrames, WithinFrame)

// A known address whose content could not be read: a missing or damaged file, a template that does not
// parse. The message names the file, and the line where there is one.
class AssetLoadError : public Error
{
public:
    using Error::Error;
};

// Maps addresses to content: sprites (by name), sounds (by name), templates (by their path under
// templates/, without extension), config tables ("Configs/<file stem>") and texts ("Texts/<file
// stem>"). A load is counted: it hands out a handle that keeps the asset in the catalog until it is
// released, and the asset is dropped when the last handle goes. A load of an asset that is held
// completes at once; otherwise the file is read in the next frame's update phase (at once when no
// frame loop runs), and every load of that address meanwhile shares the one read. An unknown address,
// or one that holds another type, gives an empty handle and the log line the caller chose.
class AssetCatalog final
{
public:
    // Gathers the content folders; throws AssetLoadError when the sprite list is damaged or two
    // assets claim one address.
    static std::shared_ptr<AssetCatalog> Gather(const ContentFolders& folders);
    // A catalog of the given entries, whose templates are addressed under `templateFolder`. Sprites
    // load as Sprite, sounds as AudioClip, templates as Template, config tables and texts as JsonValue.
    static std::shared_ptr<AssetCatalog> FromEntries(std::vector<AssetEntry> entries,
                                                     std::filesystem::path templateFolder = {}, float screenScale = 0);
    ~AssetCatalog();
    AssetCatalog(const AssetCatalog&) = delete;
    AssetCatalog& operator=(const AssetCatalog&) = delete;

    // Every entry, in address order.
    std::vector<const AssetEntry*> Entries() const;
    const AssetEntry* Find(std::string_view address) const;
    // True when `address` is known and loads as T.
    template <typename T>
    bool IsRegistered(std::string_view address) const
    {
        return IsRegisteredUntyped(address, &Detail::AssetTypeTag<T>);
    }
    template <typename T>
    Task<AssetHandle<T>> LoadAsync(std::string address, std::optional<LogLevel> logMissing = LogLevel::Warning)
    {
        return Detail::Typed<T>(LoadUntyped(std::move(address), &Detail::AssetTypeTag<T>, logMissing));
    }

    // Starts reading the asset at `address` on a thread of its own, so that its next read takes what that
    // read, waiting for the rest of it as SetReadAheadWait says: a sound, a config table or texts, or a
    // sprite that is a picture read alone (a backdrop, a banner). Templates and packed pictures are left
    // to their load, and so is an asset already loaded.
    void ReadAhead(std::string_view address);
    // How a load waits for a read ahead still in flight; InFrames until it is set.
    void SetReadAheadWait(ReadAheadWait wait);

    // Loads the template at `address` and builds it under `parent` (the boot scene when none). With
    // `placeInWorldSpace` its own placement is taken as world placement. The template stays loaded
    // until the instance is released or destroyed. An unknown address gives an empty handle.
    Task<Handle<SceneObject>> InstantiateAsync(std::string address, Handle<SceneObject> parent = {},
                                               bool placeInWorldSpace = false,
                                               std::optional<LogLevel> logMissing = LogLevel::Warning);
    // Destroys an instance made by InstantiateAsync and gives its template back; false for an object
    // the catalog did not make.
    bool ReleaseInstance(const Handle<SceneObject>& instance);

    // How many handles hold the asset at `address`, and whether it is loaded; for diagnostics and tests.
    int HoldCount(std::string_view address) const;
    bool IsLoaded(std::string_view address) const;
    // How many times a file has been read since the catalog was made.
    int ReadCount() const;
    // True once a read ahead of the asset at `address` has ended, until a read takes it.
    bool HasReadAhead(std::string_view address) const;

    // The folder that template addresses are relative to; empty when the catalog has none.
    const std::filesystem::path& TemplateFolder() const;
    // The theme file of that folder, read on first use; throws TemplateError when it is damaged.
    std::shared_ptr<const TemplateTheme> Theme() const;

    struct State;

private:
    explicit AssetCatalog(std::shared_ptr<State> state);
    bool IsRegisteredUntyped(std::string_view address, const void* type) const;
    Task<Detail::UntypedAsset> LoadUntyped(std::string address, const void* type, std::optional<LogLevel> logMissing);

    std::shared_ptr<State> _state;
};

} // namespace Engine
