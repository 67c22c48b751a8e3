/*
 * Moves and ends write batches so that each one opened is ended by exactly one scope.
 */
#include "game/data/contracts/IDataPersistGate.h"

namespace Quellmark {

BatchScope& BatchScope::operator=(BatchScope&& other) noexcept
{
    if (this != &other)
    {
        // The batch held so far ends before the other's is taken over; a self-move must not end
        // its own.
        Dispose();
        _owner = std::exchange(other._owner, nullptr);
    }
    return *this;
}

void BatchScope::Dispose()
{
    // The owner is cleared before EndBatch runs, so a second Dispose or the destructor finds
    // nothing left to end.
    if (auto* owner = std::exchange(_owner, nullptr))
        owner->EndBatch();
}

BatchScope DataPersistGateExtensions::BeginBatchOrEmpty(IDataPersistGate* gate)
{
    return gate ? gate->BeginBatch() : BatchScope();
}

} // namespace Quellmark
