/*
 * RunUpdate marks the running update in a flag that RequestClearAll reads, and holds an exception
 * from UpdateInternal back until the postponed clear has run.
 */
#include "game/battle/core/ReentrantTickService.h"

#include <exception>

namespace Quellmark {

void ReentrantTickService::CleanupSession()
{
    RequestClearAll();
}

void ReentrantTickService::RunUpdate(float deltaTime)
{
    _updating = true;
    std::exception_ptr failure;
    try
    {
        UpdateInternal(deltaTime);
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    _updating = false;
    if (_clearPending)
    {
        // Reset before the clear, so a clear that throws leaves no request standing for the next
        // update.
        _clearPending = false;
        ClearAllInternal();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void ReentrantTickService::RequestClearAll()
{
    if (_updating)
        _clearPending = true;
    else
        ClearAllInternal();
}

} // namespace Quellmark
