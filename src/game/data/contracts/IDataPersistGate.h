#pragma once

#include "framework/services/TypeKey.h"

#include <utility>

namespace Quellmark {

class IDataPersistGate;

// One open write batch, ended when the scope goes (also when the block that holds it fails). An empty
// scope ends nothing.
class BatchScope final
{
public:
    BatchScope() = default;
    explicit BatchScope(IDataPersistGate* owner)
        : _owner(owner)
    {}
    BatchScope(BatchScope&& other) noexcept
        : _owner(std::exchange(other._owner, nullptr))
    {}
    BatchScope& operator=(BatchScope&& other) noexcept;
    BatchScope(const BatchScope&) = delete;
    BatchScope& operator=(const BatchScope&) = delete;
    ~BatchScope() { Dispose(); }

    void Dispose();

private:
    IDataPersistGate* _owner = nullptr;
};

// The save store's write batching: record writes made while a batch is open are held back and land
// together when the outermost batch ends. Batches nest.
class IDataPersistGate
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IDataPersistGate> Declared{"Quellmark.Data", "IDataPersistGate"};

    virtual ~IDataPersistGate() = default;

    // Opens one batch, ended by the scope.
    virtual BatchScope BeginBatch() = 0;
    // Writes what was held back.
    virtual void Flush() = 0;

protected:
    friend class BatchScope;
    // Ends one batch opened by BeginBatch.
    virtual void EndBatch() = 0;
};

namespace DataPersistGateExtensions {

// The gate's batch, or an empty scope without a gate.
BatchScope BeginBatchOrEmpty(IDataPersistGate* gate);

} // namespace DataPersistGateExtensions

} // namespace Quellmark
