/*
 * Composes the stored names once, when an Info is made, and lets the accessors return views into
 * it; an empty key, which has no Info, yields empty views.
 */
#include "framework/services/TypeKey.h"

#include <ostream>

namespace Tavrik::Services {

TypeKey::Info::Info(std::string_view nameSpace, std::string_view name)
    : Namespace(nameSpace)
    , SimpleName(name)
    , FullName(nameSpace.empty() ? std::string(name) : std::string(nameSpace) + "." + std::string(name))
{}

std::string_view TypeKey::SimpleName() const
{
    return _info ? std::string_view(_info->SimpleName) : std::string_view();
}

std::string_view TypeKey::FullName() const
{
    return _info ? std::string_view(_info->FullName) : std::string_view();
}

std::string_view TypeKey::Namespace() const
{
    return _info ? std::string_view(_info->Namespace) : std::string_view();
}

// An empty key prints a placeholder, as its full name would print nothing.
void PrintTo(const TypeKey& key, std::ostream* out)
{
    *out << (key.IsEmpty() ? std::string_view("(no type)") : key.FullName());
}

} // namespace Tavrik::Services
