#include "engine/core/Error.h"

#include <exception>

namespace Engine {

ArgumentNullError::ArgumentNullError(const std::string& parameterName)
    : ArgumentError("Value cannot be null. (Parameter '" + parameterName + "')")
    , _parameterName(parameterName)
{}

ObjectDisposedError::ObjectDisposedError(const std::string& objectName)
    : InvalidOperationError("Cannot access a disposed object. Object name: '" + objectName + "'.")
    , _objectName(objectName)
{}

CancelledError::CancelledError()
    : Error("The operation was canceled.")
{}

std::string DescribeCurrentFailure()
{
    // Outside a catch there is nothing to rethrow, and a bare rethrow would end the process.
    auto failure = std::current_exception();
    if (!failure)
        return "no failure";
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (...)
    {
        return "unknown failure";
    }
}

} // namespace Engine
