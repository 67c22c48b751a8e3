/*
 * Silences observables as they join and resumes them in the same order when the batch ends, by an
 * explicit call or by destruction. The batch counts as ended only after each member has resumed
 * without a failure.
 */
#include "framework/data/ObservableBatch.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"

#include <exception>

namespace Tavrik::DataExtensions {

ObservableBatch::ObservableBatch(ObservableBatch&& other) noexcept
    : _observables(std::move(other._observables))
    , _disposed(other._disposed)
{
    // The source must end up empty and disposed, or its destructor would resume members that this
    // batch now holds.
    other._observables.clear();
    other._disposed = true;
}

ObservableBatch::~ObservableBatch()
{
    try
    {
        Dispose();
    }
    catch (const std::exception& failure)
    {
        Engine::Log::Error("An observer failed while a batch ended: {}", failure.what());
    }
    catch (...)
    {
        Engine::Log::Error("An observer failed while a batch ended");
    }
}

void ObservableBatch::Add(IBatchable& observable)
{
    if (_disposed)
        throw Engine::ObjectDisposedError("ObservableBatch");
    // Stored before it is silenced: if the vector cannot grow, no member is left silent without a
    // batch to resume it.
    _observables.push_back(&observable);
    observable.SuppressNotifications();
}

void ObservableBatch::Dispose()
{
    if (_disposed)
        return;
    // An observer may add to this very batch while it ends; the walk then stops, and the batch stays
    // open with everyone still in it.
    const std::size_t count = _observables.size();
    for (std::size_t i = 0; i < _observables.size(); ++i)
    {
        if (_observables.size() != count)
            throw Engine::InvalidOperationError("The batch's members changed while it was ending.");
        _observables[i]->ResumeNotifications();
    }
    // Catches an observer that ended this same batch: the nested call empties the list, so the
    // loop stops before its own check can run.
    if (_observables.size() != count)
        throw Engine::InvalidOperationError("The batch's members changed while it was ending.");
    _observables.clear();
    _disposed = true;
}

} // namespace Tavrik::DataExtensions
