/*
 * Holds the throwing and logging paths of the callback templates, which need only their
 * declarations.
 */
#include "engine/core/Callback.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace Engine::Detail {

void ThrowEmptyCallback()
{
    throw InvalidOperationError("The callback is empty.");
}

void ThrowCallbackOwnerGone()
{
    throw InvalidOperationError("The callback's owner no longer exists.");
}

// Called from a catch block, while the exception to describe is still current.
void LogCallbackFailure(std::string_view context)
{
    Log::Error("{}: {}", context, DescribeCurrentFailure());
}

} // namespace Engine::Detail
