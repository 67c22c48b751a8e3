/*
 * Copies the audio rows into a hash map once and answers lookups by id from it.
 */
#include "game/data/configs/AudioConfigs.h"

namespace Quellmark {

AudioCatalog::AudioCatalog(std::span<const AudioConfig> rows)
{
    // Room for the largest case, all ids distinct, so filling the map does not rehash.
    _byId.reserve(rows.size());
    for (const auto& row : rows)
        if (!row.Id.empty())
            _byId.insert_or_assign(row.Id, row);
}

std::optional<AudioConfig> AudioCatalog::TryGet(std::string_view audioId) const
{
    // Copies the row, so the result may outlive the catalogue.
    if (const AudioConfig* row = Find(audioId))
        return *row;
    return std::nullopt;
}

const AudioConfig* AudioCatalog::Find(std::string_view audioId) const
{
    auto found = _byId.find(audioId);
    return found == _byId.end() ? nullptr : &found->second;
}

std::vector<std::string> AudioCatalog::EnumerateIds() const
{
    // The ids come in the map's unspecified order, not that of the rows.
    std::vector<std::string> ids;
    ids.reserve(_byId.size());
    for (const auto& [id, row] : _byId)
        ids.push_back(id);
    return ids;
}

} // namespace Quellmark
