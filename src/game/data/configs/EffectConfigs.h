#pragma once

#include "engine/core/JsonValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Quellmark {

// What one effect-quality level shows. A level without a row shows everything.
struct EffectQualityConfig
{
    static constexpr std::string_view TypeName = "EffectQualityConfig";
    std::int32_t Quality = 0;
    bool SpawnHitFlash = false;
    bool SpawnDissolve = false;
    bool ShowSlowDebuffVfx = false;
    bool ShowStunDebuffVfx = false;
    bool ShowBurnDebuffVfx = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Quality", Quality);
        v("SpawnHitFlash", SpawnHitFlash);
        v("SpawnDissolve", SpawnDissolve);
        v("ShowSlowDebuffVfx", ShowSlowDebuffVfx);
        v("ShowStunDebuffVfx", ShowStunDebuffVfx);
        v("ShowBurnDebuffVfx", ShowBurnDebuffVfx);
    }
};

// An effect that is not spawned at an effect-quality level.
struct EffectQualitySkipConfig
{
    static constexpr std::string_view TypeName = "EffectQualitySkipConfig";
    std::int32_t Id = 0;
    std::int32_t Quality = 0;
    std::string EffectKey;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Quality", Quality);
        v("EffectKey", EffectKey);
    }
};

// The scale at which one effect is shown in place of its own.
struct VfxScaleEntry
{
    static constexpr std::string_view TypeName = "VfxScaleEntry";
    std::string EffectKey;
    float Scale = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("EffectKey", EffectKey);
        v("Scale", Scale);
    }
};

// The per-effect scale overrides, an asset of its own outside the config store: the pool set-up loads
// it and hands its map to the effect service. Its JSON form is {"_entries":[entry, ...]}.
class VfxScaleConfigAsset final
{
public:
    const std::vector<VfxScaleEntry>& Entries() const { return _entries; }
    void SetEntries(std::vector<VfxScaleEntry> entries) { _entries = std::move(entries); }

    // Scale by effect key; entries without a key are skipped and a later entry replaces an earlier one.
    std::unordered_map<std::string, float> ToDictionary() const;

    Engine::JsonValue ToJson() const;
    // Throws FormatError for text of the wrong shape, leaving the entries as they were.
    void ReadJson(const Engine::JsonValue& json);

private:
    std::vector<VfxScaleEntry> _entries;
};

} // namespace Quellmark
