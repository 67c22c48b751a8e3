#pragma once

#include "framework/data/AssetSerialization.h"

#include <tsl/ordered_map.h>

#include <algorithm>
#include <vector>

namespace Tavrik::DataExtensions {

// A dictionary that an asset can store: its entries are written as a list of keys and a list of values
// at the same positions, and rebuilt from them when the asset is read back. Between those moments the
// dictionary itself is the truth.
template <typename TKey, typename TValue>
class EngineSerializedDictionary : public tsl::ordered_map<TKey, TValue>, public ISerializationHooks
{
public:
    void OnBeforeSerialize() override
    {
        _keyData.clear();
        _valueData.clear();
        for (const auto& [key, value] : *this)
        {
            _keyData.push_back(key);
            _valueData.push_back(value);
        }
    }

    // Keys or values past the shorter list are dropped; a repeated key keeps the later value.
    void OnAfterDeserialize() override
    {
        this->clear();
        for (std::size_t i = 0; i < std::min(_keyData.size(), _valueData.size()); ++i)
            (*this)[_keyData[i]] = _valueData[i];
    }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("_keyData", _keyData);
        v("_valueData", _valueData);
    }

protected:
    EngineSerializedDictionary() = default;

    std::vector<TKey> _keyData;
    std::vector<TValue> _valueData;
};

} // namespace Tavrik::DataExtensions
