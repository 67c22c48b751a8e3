#pragma once

#include "framework/services/MainInstaller.h"

#include <memory>

// What the game flow's sequences share: the services they may go without.
namespace Quellmark::States {

// The service bound under T, or none.
template <typename T>
std::shared_ptr<T> Bound()
{
    return Tavrik::Services::MainInstaller::ResolveOrNull<T>();
}

} // namespace Quellmark::States
