#include "engine/core/Error.h"

namespace Engine {

ArgumentNullError::ArgumentNullError(const std::string& parameterName)
    : ArgumentError("Value cannot be null. (Parameter '" + parameterName + "')")
    , _parameterName(parameterName)
{}

CancelledError::CancelledError()
    : Error("The operation was canceled.")
{}

} // namespace Engine
