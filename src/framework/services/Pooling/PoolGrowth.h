#pragma once

namespace Tavrik::Services::Pooling {

// How many pools of this thread are making an entity on demand right now. A pool is never trimmed, so
// an entity made on demand is the pool growing past the most it has held at once: a count of the heap's
// allocations reads this to tell that growth from the rest of a frame's.
inline thread_local int InstantiationDepth = 0;

// Holds InstantiationDepth raised while it lives, also when the making throws.
class InstantiationScope final
{
public:
    InstantiationScope() { ++InstantiationDepth; }
    ~InstantiationScope() { --InstantiationDepth; }
    InstantiationScope(const InstantiationScope&) = delete;
    InstantiationScope& operator=(const InstantiationScope&) = delete;
};

} // namespace Tavrik::Services::Pooling
