#pragma once

#include "engine/core/Log.h"
#include "framework/data/AssetSerialization.h"
#include "framework/data/ConfigsContainers.h"

#include <tsl/ordered_map.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrik::DataExtensions {

// A stored list of key and value pairs with the read-only map of them that is rebuilt when the asset
// is read back; what a repeated key does is the deriving asset's choice.
template <typename TId, typename TAsset>
class PairListAsset : public IPairConfigsContainer<TId, TAsset>, public ISerializationHooks
{
public:
    using Dictionary = tsl::ordered_map<TId, TAsset>;

    const std::vector<Pair<TId, TAsset>>& Configs() const final { return _configs; }
    void SetConfigs(std::vector<Pair<TId, TAsset>> configs) final { _configs = std::move(configs); }

    // Null until the asset has been read once; a later change of Configs reaches it at the next read.
    const std::shared_ptr<const Dictionary>& ConfigsDictionary() const { return _configsDictionary; }

    void OnBeforeSerialize() final {}

protected:
    // Adds the pairs in list order; for a repeated key `onDuplicate(key)` runs and the row is skipped.
    // A throwing `onDuplicate` leaves the previous map in place.
    template <typename OnDuplicate>
    void RebuildDictionary(const OnDuplicate& onDuplicate)
    {
        auto dictionary = std::make_shared<Dictionary>();
        for (const auto& pair : _configs)
            if (!dictionary->emplace(pair.Key, pair.Value).second)
                onDuplicate(pair.Key);
        _configsDictionary = std::move(dictionary);
    }

    std::vector<Pair<TId, TAsset>> _configs;

private:
    std::shared_ptr<const Dictionary> _configsDictionary;
};

// A config asset of keyed rows. A repeated key keeps its first row and is logged.
template <typename TId, typename TAsset>
class ConfigsAsset : public PairListAsset<TId, TAsset>
{
public:
    void OnAfterDeserialize() override
    {
        this->RebuildDictionary(
            [&](const TId& key) { Engine::Log::Error("Duplicate key '{}' found in {}. Skipping.", key, _className); });
    }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("_configs", this->_configs);
    }

protected:
    // `className` is the concrete asset class's name, which the duplicate message gives.
    explicit ConfigsAsset(std::string className)
        : _className(std::move(className))
    {}

private:
    std::string _className;
};

} // namespace Tavrik::DataExtensions
