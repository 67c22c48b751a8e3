#pragma once

namespace Quellmark::Core {

// Disposes the services that a start of the game bound, in order, those that are bound and can be;
// the screens are closed before it and the locator emptied after it.
void DisposeBootServices();

} // namespace Quellmark::Core
