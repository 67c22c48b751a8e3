#pragma once

#include "engine/scene/Handle.h"

#include <concepts>
#include <memory>

namespace Tavrik::Services::Pooling {

// The pool of entities of type T; IObjectPool<> is a pool of any type, as the registry holds it.
template <typename T = void>
class IObjectPool;

// How a pool holds its entities: scene objects and components through their handle, which tests false
// once the object is destroyed; anything else shared by identity.
template <typename T>
struct PoolEntityRef
{
    using Type = std::shared_ptr<T>;
};

template <typename T>
    requires std::derived_from<T, Engine::Object>
struct PoolEntityRef<T>
{
    using Type = Engine::Handle<T>;
};

template <typename T>
using PoolRef = typename PoolEntityRef<T>::Type;

// Told that the entity was taken from its pool; the form with a record receives the spawn data.
template <typename TData = void>
class IPoolEntitySpawn
{
public:
    virtual ~IPoolEntitySpawn() = default;
    virtual void OnSpawn(const TData& data) = 0;
};

template <>
class IPoolEntitySpawn<void>
{
public:
    virtual ~IPoolEntitySpawn() = default;
    virtual void OnSpawn() = 0;
};

// Told that the entity went back to its pool.
class IPoolEntityDespawn
{
public:
    virtual ~IPoolEntityDespawn() = default;
    virtual void OnDespawn() = 0;
};

// An entity that knows its pool: it is handed the pool once, right after it is made, and can send
// itself back.
template <typename T>
class IPoolEntityObject
{
public:
    virtual ~IPoolEntityObject() = default;
    virtual void Init(IObjectPool<T>& pool) = 0;
    virtual bool Despawn() = 0;
};

} // namespace Tavrik::Services::Pooling
