#pragma once

#include "framework/services/Pooling/IPoolService.h"

#include <vector>

namespace Tavrik::Services {

// The pool registry that the composition binds under IPoolService. Pools are kept in the order they
// were added, which is the order in which Clear hands them back and Dispose disposes them.
class PoolService final : public Pooling::IPoolService
{
public:
    static constexpr TypeDeclaration<PoolService> Declared{"Tavrik.Services", "PoolService"};

    PoolService();
    ~PoolService() override;
    PoolService(const PoolService&) = delete;
    PoolService& operator=(const PoolService&) = delete;

    using Pooling::IPoolService::Dispose;
    std::vector<Entry> Clear() override;
    void Dispose() override;

    // The registered pools, for the framework's own use.
    const std::vector<Entry>& Pools() const { return _pools; }

protected:
    std::shared_ptr<Pooling::IObjectPool<>> Find(const TypeKey& type) const override;
    std::shared_ptr<Pooling::IObjectPool<>> Get(const TypeKey& type) const override;
    void Add(const TypeKey& type, std::shared_ptr<Pooling::IObjectPool<>> pool) override;
    void Remove(const TypeKey& type) override;

private:
    std::vector<Entry> _pools;
};

} // namespace Tavrik::Services
