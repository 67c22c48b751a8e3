#pragma once

#include "framework/services/MainInstaller.h"

namespace Quellmark::Ui {

// The Ark lobby's services are looked up at their first use and kept by address: they outlive the
// lobby, which the game keeps loaded.
template <typename T>
T* ResolveOnce(T*& field)
{
    if (!field)
        field = Tavrik::Services::MainInstaller::ResolveOrNull<T>().get();
    return field;
}

} // namespace Quellmark::Ui
