#include "engine/core/Callback.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"

#include <exception>

namespace Engine::Detail {

void ThrowEmptyCallback()
{
    throw InvalidOperationError("The callback is empty.");
}

void ThrowCallbackOwnerGone()
{
    throw InvalidOperationError("The callback's owner no longer exists.");
}

void LogCallbackFailure(std::string_view context)
{
    try
    {
        throw;
    }
    catch (const std::exception& error)
    {
        Log::Error("{}: {}", context, error.what());
    }
    catch (...)
    {
        Log::Error("{}: unknown exception", context);
    }
}

} // namespace Engine::Detail
