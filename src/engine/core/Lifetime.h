#pragma once

#include <memory>
#include <type_traits>

namespace Engine {

// How long an object that is not held by shared_ptr lives, for the callbacks and waits that must not
// outlive it. Such an owner keeps one as a member and returns it from `Lifetime()`; the token ends when
// the owner's destructor destroys it, or earlier through End().
class LifetimeToken final
{
public:
    LifetimeToken();
    LifetimeToken(const LifetimeToken&) = delete;
    LifetimeToken& operator=(const LifetimeToken&) = delete;

    bool IsAlive() const { return _state != nullptr; }
    void End() { _state.reset(); }
    std::weak_ptr<const void> Watch() const { return _state; }

private:
    std::shared_ptr<const void> _state;
};

// Names the owner of a callback and tells whether it still lives. An owner is one of:
// - an object with `const LifetimeToken& Lifetime() const` (scene objects and components have one);
// - an object derived from std::enable_shared_from_this and held by a shared_ptr, which is kept alive
//   while one of its callbacks runs;
// - a LifetimeToken itself;
// - anything with `OwnerRef ToOwnerRef() const`, such as a scene handle.
// An empty OwnerRef means "no owner": the callback is a free function and never skipped.
class OwnerRef final
{
public:
    OwnerRef() = default;
    OwnerRef(const LifetimeToken& token);

    template <typename T>
    OwnerRef(T* owner);

    template <typename T>
        requires requires(const T& value) {
            { value.ToOwnerRef() } -> std::same_as<OwnerRef>;
        }
    OwnerRef(const T& owner)
        : OwnerRef(owner.ToOwnerRef())
    {}

    // An owner already resolved to its identity and its life; for the engine's own handle types.
    static OwnerRef FromWatch(const void* identity, std::weak_ptr<const void> life);

    bool HasOwner() const { return _identity != nullptr; }
    // True without an owner.
    bool IsAlive() const { return !HasOwner() || !_life.expired(); }
    // The owner's address as the owner's own type sees it: two refs to one owner compare equal.
    const void* Identity() const { return _identity; }
    // Holds the owner (or its token) while a call runs; empty once it is gone.
    std::shared_ptr<const void> Pin() const { return _life.lock(); }

    friend bool operator==(const OwnerRef& a, const OwnerRef& b) { return a._identity == b._identity; }

private:
    static OwnerRef FromShared(std::shared_ptr<const void> owner);
    [[noreturn]] static void ThrowNullOwner();

    const void* _identity = nullptr;
    std::weak_ptr<const void> _life;
};

template <typename T>
OwnerRef::OwnerRef(T* owner)
{
    if (!owner)
        ThrowNullOwner();
    if constexpr (requires(const T& value) {
                      { value.Lifetime() } -> std::same_as<const LifetimeToken&>;
                  })
        *this = OwnerRef(owner->Lifetime());
    else if constexpr (requires(const T& value) { value.weak_from_this(); })
        *this = FromShared(std::shared_ptr<const void>(owner->weak_from_this().lock()));
    else
        static_assert(sizeof(T) == 0, "A callback's owner needs Lifetime() or std::enable_shared_from_this");
}

} // namespace Engine
