#include "framework/services/Pooling/EngineObjectPool.h"

#include "engine/core/Error.h"

namespace Tavrik::Services::Pooling {

namespace Internal {

Engine::Handle<Engine::Component> EngineObjects::CloneComponent(const Engine::Handle<Engine::Component>& sample)
{
    Engine::SceneObject& original = sample->Owner();
    std::size_t index = 0;
    while (index < original.ComponentCount() && original.ComponentAt(index).Raw() != sample.Raw())
        ++index;
    auto clone = CloneObject(sample->OwnerHandle());
    if (index >= clone->ComponentCount())
        throw Engine::InvalidOperationError("The pooled component was not copied with its object");
    return clone->ComponentAt(index);
}

Engine::Handle<Engine::SceneObject> EngineObjects::CloneObject(const Engine::Handle<Engine::SceneObject>& sample)
{
    auto clone = Engine::SceneObject::Clone(sample, sample->Parent(), true);
    clone->SetActive(false);
    return clone;
}

void EngineObjects::Park(Engine::SceneObject& object, const Engine::SceneObject* sample, bool toSampleParent)
{
    object.SetActive(false);
    if (toSampleParent && sample && sample->IsAlive())
        object.SetParent(sample->Parent(), true);
}

void EngineObjects::CallOnSpawned(Engine::SceneObject& object)
{
    if (auto hook = object.GetComponent<IPoolEntitySpawn<>>())
        hook->OnSpawn();
}

void EngineObjects::CallOnDespawned(Engine::SceneObject& object)
{
    if (auto hook = object.GetComponent<IPoolEntityDespawn>())
        hook->OnDespawn();
}

} // namespace Internal

EngineObjectPool<Engine::SceneObject>::EngineObjectPool(std::uint32_t initSize, Ref sampleEntity)
    : EngineObjectPool(initSize, std::move(sampleEntity), Instantiator(&EngineObjectPool::Instantiate))
{}

EngineObjectPool<Engine::SceneObject>::EngineObjectPool(std::uint32_t initSize, Ref sampleEntity,
                                                        Instantiator instantiator)
    : ObjectPoolBase<Engine::SceneObject>(initSize, std::move(sampleEntity), std::move(instantiator))
{}

EngineObjectPool<Engine::SceneObject>::~EngineObjectPool() = default;

EngineObjectPool<Engine::SceneObject>::Ref EngineObjectPool<Engine::SceneObject>::Instantiate(const Ref& entityRef)
{
    return Internal::EngineObjects::CloneObject(entityRef);
}

void EngineObjectPool<Engine::SceneObject>::Dispose(bool disposeSampleEntity)
{
    if (disposeSampleEntity)
    {
        if (const auto& sample = SampleEntity())
            sample->Destroy();
    }
    ObjectPoolBase<Engine::SceneObject>::Dispose(disposeSampleEntity);
}

void EngineObjectPool<Engine::SceneObject>::Dispose()
{
    for (const auto& entity : Clear())
    {
        if (entity)
            entity->Destroy();
    }
}

EngineObjectPool<Engine::SceneObject>::Ref EngineObjectPool<Engine::SceneObject>::SpawnEntity()
{
    Ref entity = ObjectPoolBase<Engine::SceneObject>::SpawnEntity();
    entity->SetActive(true);
    return entity;
}

void EngineObjectPool<Engine::SceneObject>::PostDespawnEntity(const Ref& entity)
{
    const auto& sample = SampleEntity();
    Internal::EngineObjects::Park(*entity, sample ? sample.Get() : nullptr, DespawnToSampleParent);
}

void EngineObjectPool<Engine::SceneObject>::CallOnSpawned(const Ref& entity)
{
    Internal::EngineObjects::CallOnSpawned(*entity);
}

void EngineObjectPool<Engine::SceneObject>::CallOnSpawned(const Ref& entity,
                                                          const SpawnDataDelivery<Engine::SceneObject>& data)
{
    Internal::EngineObjects::Deliver(*entity, data);
}

void EngineObjectPool<Engine::SceneObject>::CallOnDespawned(const Ref& entity)
{
    Internal::EngineObjects::CallOnDespawned(*entity);
}

} // namespace Tavrik::Services::Pooling
