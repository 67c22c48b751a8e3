#pragma once

#include "engine/core/JsonValue.h"
#include "engine/core/Record.h"

#include <type_traits>

namespace Tavrik::DataExtensions {

// The two moments at which an asset's stored fields meet the object: just before they are written and
// just after they were read back. An asset whose stored form differs from its working form (a map kept
// as two lists, a type kept as its names) rebuilds one from the other here.
class ISerializationHooks
{
public:
    virtual ~ISerializationHooks() = default;

    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
};

// Writes an asset's stored fields, after its before-writing hook.
template <typename T>
Engine::JsonValue WriteAsset(T& asset)
{
    if constexpr (std::is_base_of_v<ISerializationHooks, T>)
        static_cast<ISerializationHooks&>(asset).OnBeforeSerialize();
    return Engine::ToJson(asset);
}

// Reads an asset's stored fields back, then runs its after-reading hook.
template <typename T>
void ReadAsset(const Engine::JsonValue& json, T& asset)
{
    Engine::FromJson(json, asset);
    if constexpr (std::is_base_of_v<ISerializationHooks, T>)
        static_cast<ISerializationHooks&>(asset).OnAfterDeserialize();
}

} // namespace Tavrik::DataExtensions
