#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// The small family of exceptions that report misuse. Each carries the system's own message; callers
// catch by kind where the kind decides what happens next, and by Error where it does not.
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An argument has a value that the operation cannot take.
class ArgumentError : public Error
{
public:
    using Error::Error;
};

// A required argument is missing; the message names the parameter.
class ArgumentNullError : public ArgumentError
{
public:
    explicit ArgumentNullError(const std::string& parameterName);
    const std::string& ParameterName() const { return _parameterName; }

private:
    std::string _parameterName;
};

// The object is in a state in which the operation is not allowed.
class InvalidOperationError : public Error
{
public:
    using Error::Error;
};

// The object has been disposed and takes no more requests; the message names it.
class ObjectDisposedError : public InvalidOperationError
{
public:
    explicit ObjectDisposedError(const std::string& objectName);
    const std::string& ObjectName() const { return _objectName; }

private:
    std::string _objectName;
};

class KeyNotFoundError : public Error
{
public:
    using Error::Error;
};

class DuplicateKeyError : public ArgumentError
{
public:
    using ArgumentError::ArgumentError;
};

class IndexOutOfRangeError : public Error
{
public:
    using Error::Error;
};

class MissingMemberError : public Error
{
public:
    using Error::Error;
};

// An arithmetic operation that has no answer for its operands.
class ArithmeticError : public Error
{
public:
    using Error::Error;
};

// Text that does not parse as the format asked for.
class FormatError : public Error
{
public:
    using Error::Error;
};

// An operation was cancelled through its token. Distinct from failure: awaiting a cancelled task
// throws this, and the dropped-task sink does not report it.
class CancelledError : public Error
{
public:
    CancelledError();
};

// The message of the exception being handled, for a log line that reports a failure caught and gone
// on past; call it inside a catch. An exception of no standard kind reads "unknown failure".
std::string DescribeCurrentFailure();

} // namespace Engine
