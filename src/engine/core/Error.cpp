#include "engine/core/Error.h"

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

} // namespace Engine
