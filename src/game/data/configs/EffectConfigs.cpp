/*
 * Turns the effect scale entries into a map for lookup and to and from their JSON form. A read
 * replaces the whole list or nothing.
 */
#include "game/data/configs/EffectConfigs.h"

#include "engine/core/Error.h"
#include "engine/core/Record.h"

namespace Quellmark {

namespace {

constexpr std::string_view EntriesMember = "_entries";

} // namespace

std::unordered_map<std::string, float> VfxScaleConfigAsset::ToDictionary() const
{
    std::unordered_map<std::string, float> scales;
    scales.reserve(_entries.size());
    // Entries ("hit", 1.5), ("", 2) and ("hit", 0.5) give a map with just "hit" at 0.5.
    for (const auto& entry : _entries)
        if (!entry.EffectKey.empty())
            scales.insert_or_assign(entry.EffectKey, entry.Scale);
    return scales;
}

Engine::JsonValue VfxScaleConfigAsset::ToJson() const
{
    Engine::JsonObject asset;
    asset.Set(std::string(EntriesMember), Engine::ToJson(_entries));
    return Engine::JsonValue(std::move(asset));
}

void VfxScaleConfigAsset::ReadJson(const Engine::JsonValue& json)
{
    if (!json.IsObject())
        throw Engine::FormatError("The effect scales are a JSON object with an \"_entries\" list");
    const Engine::JsonValue* entries = json.Find(EntriesMember);
    if (!entries)
        return;
    std::vector<VfxScaleEntry> read;
    // Reads into a local list, because a throw halfway must not leave _entries partly overwritten.
    Engine::FromJson(*entries, read);
    _entries = std::move(read);
}

} // namespace Quellmark
