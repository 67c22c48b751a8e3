#pragma once

#include "framework/data/Pair.h"
#include "framework/data/SerializableTypes.h"

#include <vector>

namespace Tavrik::DataExtensions {

// An asset that holds a list of config rows.
template <typename T>
class IConfigsContainer
{
public:
    virtual ~IConfigsContainer() = default;

    virtual const std::vector<T>& Configs() const = 0;
    virtual void SetConfigs(std::vector<T> configs) = 0;
};

// A container whose rows are id and value pairs.
template <typename TKey, typename TValue>
class IPairConfigsContainer : public IConfigsContainer<Pair<TKey, TValue>>
{};

// A container whose rows are pairs of plain values.
template <typename TKey, typename TValue>
class IStructPairConfigsContainer : public IConfigsContainer<StructPair<TKey, TValue>>
{};

// An asset that holds one config.
template <typename T>
class ISingleConfigContainer
{
public:
    virtual ~ISingleConfigContainer() = default;

    virtual const T& Config() const = 0;
    virtual void SetConfig(T config) = 0;
};

} // namespace Tavrik::DataExtensions
