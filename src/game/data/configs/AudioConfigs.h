#pragma once

#include "engine/core/EnumNames.h"
#include "framework/services/TypeKey.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Quellmark {

// The mixer group a sound plays in.
enum class AudioCategory : std::int32_t
{
    Bgm = 0,
    Sfx = 1,
    Ui = 2,
};
ENGINE_ENUM_NAMES(AudioCategory, Bgm, Sfx, Ui)

// One sound the game can play: its clip, mixer group, volume, pitch range and limits.
struct AudioConfig
{
    static constexpr std::string_view TypeName = "AudioConfig";
    std::string Id;
    AudioCategory Category = {};
    std::string Addressable;
    float Volume = 0;
    float PitchMin = 0;
    float PitchMax = 0;
    bool Loop = false;
    std::int32_t Priority = 0;
    std::int32_t MaxConcurrent = 0;
    float CooldownSec = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Category", Category);
        v("Addressable", Addressable);
        v("Volume", Volume);
        v("PitchMin", PitchMin);
        v("PitchMax", PitchMax);
        v("Loop", Loop);
        v("Priority", Priority);
        v("MaxConcurrent", MaxConcurrent);
        v("CooldownSec", CooldownSec);
    }
};

// The sound catalogue: every audio row by its id. Rows without an id are skipped, and a later row
// replaces an earlier one with the same id.
class AudioCatalog final
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AudioCatalog> Declared{"Quellmark", "AudioCatalog"};

    explicit AudioCatalog(std::span<const AudioConfig> rows);

    std::size_t Count() const { return _byId.size(); }
    std::optional<AudioConfig> TryGet(std::string_view audioId) const;
    // The row itself, or null; it lives as long as the catalogue.
    const AudioConfig* Find(std::string_view audioId) const;
    std::vector<std::string> EnumerateIds() const;

private:
    // Looks an id up as it is given, without copying it into a string first.
    struct IdHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };

    std::unordered_map<std::string, AudioConfig, IdHash, std::equal_to<>> _byId;
};

} // namespace Quellmark
