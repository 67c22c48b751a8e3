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

// A config asset of keyed rows: the stored list of key and value pairs, and the read-only map built from
// it each time the asset is read back. A repeated key keeps its first row and is logged.
template <typename TId, typename TAsset>
class ConfigsAsset : public IPairConfigsContainer<TId, TAsset>, public ISerializationHooks
{
public:
    using Dictionary = tsl::ordered_map<TId, TAsset>;

    const std::vector<Pair<TId, TAsset>>& Configs() const final { return _configs; }
    void SetConfigs(std::vector<Pair<TId, TAsset>> configs) final { _configs = std::move(configs); }

    // Null until the asset has been read once; a later change of Configs does not reach it.
    const std::shared_ptr<const Dictionary>& ConfigsDictionary() const { return _configsDictionary; }

    void OnBeforeSerialize() final {}
    void OnAfterDeserialize() override
    {
        auto dictionary = std::make_shared<Dictionary>();
        for (const auto& pair : _configs)
            if (!dictionary->emplace(pair.Key, pair.Value).second)
                Engine::Log::Error("Duplicate key '{}' found in {}. Skipping.", pair.Key, _className);
        _configsDictionary = std::move(dictionary);
    }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("_configs", _configs);
    }

protected:
    // `className` is the concrete asset class's name, which the duplicate message gives.
    explicit ConfigsAsset(std::string className)
        : _className(std::move(className))
    {}

    std::vector<Pair<TId, TAsset>> _configs;

private:
    std::string _className;
    std::shared_ptr<const Dictionary> _configsDictionary;
};

} // namespace Tavrik::DataExtensions
