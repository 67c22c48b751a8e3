#pragma once

#include "framework/services/MainInstaller.h"

#include <memory>
#include <string>

// What the game flow's sequences share: the services they may go without, and the text of a failure
// they caught and go on past.
namespace Quellmark::States {

// The service bound under T, or none.
template <typename T>
std::shared_ptr<T> Bound()
{
    return Tavrik::Services::MainInstaller::ResolveOrNull<T>();
}

// The message of the exception being handled; call it inside a catch.
std::string DescribeCurrentFailure();

} // namespace Quellmark::States
