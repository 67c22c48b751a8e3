#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/Pooling/ObjectPoolBase.h"

#include <concepts>

namespace Tavrik::Services::Pooling {

namespace Internal {

// The scene-object side of the engine pools, shared by every component type.
struct EngineObjects final
{
    // The clone of `sample`'s object under the sample's parent at its world placement, inactive; its
    // component at the sample's place.
    static Engine::Handle<Engine::Component> CloneComponent(const Engine::Handle<Engine::Component>& sample);
    static Engine::Handle<Engine::SceneObject> CloneObject(const Engine::Handle<Engine::SceneObject>& sample);
    // Deactivates `object` and, when asked and the sample lives, moves it under the sample's parent.
    static void Park(Engine::SceneObject& object, const Engine::SceneObject* sample, bool toSampleParent);
    // The first component of `object` that hears the record, which it is handed.
    template <typename T>
    static void Deliver(Engine::SceneObject& object, const SpawnDataDelivery<T>& data)
    {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        {
            auto component = object.ComponentAt(i);
            if (component && data.ToComponent(*component))
                return;
        }
    }
    static void CallOnSpawned(Engine::SceneObject& object);
    static void CallOnDespawned(Engine::SceneObject& object);
};

} // namespace Internal

// Pools a component by cloning the whole scene object that carries the sample component. A spawned
// object is active before its hooks run; a despawned one is told first, then deactivated and moved back
// under the sample's parent. Hooks may sit on any component of the object. Disposing destroys the
// clones, and the sample's object only when the sample is disposed too.
//
// EngineObjectPool<> pools bare scene objects in the same way.
template <typename T = Engine::SceneObject>
class EngineObjectPool final : public ObjectPoolBase<T>
{
    static_assert(std::derived_from<T, Engine::Component>, "An engine pool holds components or scene objects");

public:
    using Ref = typename ObjectPoolBase<T>::Ref;
    using Instantiator = typename ObjectPoolBase<T>::Instantiator;

    EngineObjectPool(std::uint32_t initSize, Ref sampleEntity)
        : EngineObjectPool(initSize, std::move(sampleEntity), Instantiator(&EngineObjectPool::Instantiate))
    {}
    EngineObjectPool(std::uint32_t initSize, Ref sampleEntity, Instantiator instantiator)
        : ObjectPoolBase<T>(initSize, std::move(sampleEntity), std::move(instantiator))
    {}
    ~EngineObjectPool() override = default;

    // The default instantiator.
    static Ref Instantiate(const Ref& entityRef)
    {
        return Internal::EngineObjects::CloneComponent(entityRef).template As<T>();
    }

    bool DespawnToSampleParent = true;

    void Dispose(bool disposeSampleEntity) override
    {
        if (disposeSampleEntity)
        {
            if (auto sample = this->SampleEntity())
                sample->Owner().Destroy();
        }
        ObjectPoolBase<T>::Dispose(disposeSampleEntity);
    }

    void Dispose() override
    {
        for (const auto& entity : this->Clear())
        {
            if (entity)
                entity->Owner().Destroy();
        }
    }

protected:
    Ref SpawnEntity() override
    {
        while (true)
        {
            Ref entity = ObjectPoolBase<T>::SpawnEntity();
            if (entity)
            {
                entity->Owner().SetActive(true);
                return entity;
            }
            this->SpawnedEntities.pop_back();
        }
    }

    void PostDespawnEntity(const Ref& entity) override
    {
        const auto& sample = this->SampleEntity();
        Internal::EngineObjects::Park(entity->Owner(), sample ? &sample->Owner() : nullptr, DespawnToSampleParent);
    }

    void CallOnSpawned(const Ref& entity) override { Internal::EngineObjects::CallOnSpawned(entity->Owner()); }
    void CallOnSpawned(const Ref& entity, const SpawnDataDelivery<T>& data) override
    {
        Internal::EngineObjects::Deliver(entity->Owner(), data);
    }
    void CallOnDespawned(const Ref& entity) override { Internal::EngineObjects::CallOnDespawned(entity->Owner()); }
};

template <>
class EngineObjectPool<Engine::SceneObject> final : public ObjectPoolBase<Engine::SceneObject>
{
public:
    using Ref = ObjectPoolBase<Engine::SceneObject>::Ref;
    using Instantiator = ObjectPoolBase<Engine::SceneObject>::Instantiator;

    EngineObjectPool(std::uint32_t initSize, Ref sampleEntity);
    EngineObjectPool(std::uint32_t initSize, Ref sampleEntity, Instantiator instantiator);
    ~EngineObjectPool() override;

    // The default instantiator.
    static Ref Instantiate(const Ref& entityRef);

    bool DespawnToSampleParent = true;

    void Dispose(bool disposeSampleEntity) override;
    void Dispose() override;

protected:
    Ref SpawnEntity() override;
    void PostDespawnEntity(const Ref& entity) override;
    void CallOnSpawned(const Ref& entity) override;
    void CallOnSpawned(const Ref& entity, const SpawnDataDelivery<Engine::SceneObject>& data) override;
    void CallOnDespawned(const Ref& entity) override;
};

} // namespace Tavrik::Services::Pooling
