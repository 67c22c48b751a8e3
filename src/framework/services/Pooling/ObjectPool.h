#pragma once

#include "framework/services/Pooling/ObjectPoolBase.h"

namespace Tavrik::Services::Pooling {

// The plain pool: entities made by an instantiator from a sample, or by a factory that also makes the
// sample (which is never handed out).
template <typename T>
class ObjectPool final : public ObjectPoolBase<T>
{
public:
    using Ref = typename ObjectPoolBase<T>::Ref;
    using Instantiator = typename ObjectPoolBase<T>::Instantiator;
    using Factory = Engine::Callback<Ref()>;

    ObjectPool(std::uint32_t initSize, Ref sampleEntity, Instantiator instantiator)
        : ObjectPoolBase<T>(initSize, std::move(sampleEntity), std::move(instantiator))
    {}

    // Calls the factory once for the sample, then once for each entity.
    ObjectPool(std::uint32_t initSize, const Factory& factory)
        : ObjectPoolBase<T>(initSize, factory(),
                            Instantiator(factory.Owner(), [factory](const Ref&) { return factory(); }))
    {}
};

} // namespace Tavrik::Services::Pooling
