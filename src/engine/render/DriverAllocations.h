#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define QUELLMARK_LEAK_CHECKS 1
#endif
#endif

namespace Engine {

// The GL driver keeps some allocations for the life of the process, made while a context is created,
// shaders are built and first drawn with, and unloads its library before the leak check runs, so they
// cannot be told apart by name. While one of these lives, the leak check ignores what is allocated.
class DriverAllocations final
{
public:
#ifdef QUELLMARK_LEAK_CHECKS
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#else
    DriverAllocations() {}
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

} // namespace Engine
