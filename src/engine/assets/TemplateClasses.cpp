/*
 * Holds the one table of component classes that templates can name: RegisterClass checks an entry
 * in full before storing it, so a refused class leaves the table unchanged, and Find hands out
 * pointers into it.
 */
#include "engine/assets/TemplateClasses.h"

#include "engine/core/Error.h"

#include <fmt/format.h>

#include <map>

namespace Engine {

namespace {

std::map<std::string, TemplateClass, std::less<>>& Registry()
{
    // Made on the first call, so that a registrar running before main finds the map ready whatever
    // order the files' statics start in.
    static std::map<std::string, TemplateClass, std::less<>> classes;
    return classes;
}

} // namespace

const TemplateReference* TemplateClass::FindReference(std::string_view name) const
{
    for (const auto& reference : References)
        if (reference.Name == name)
            return &reference;
    return nullptr;
}

const TemplateClassValue* TemplateClass::FindValue(std::string_view name) const
{
    for (const auto& value : Values)
        if (value.Name == name)
            return &value;
    return nullptr;
}

void TemplateClasses::RegisterClass(TemplateClass type)
{
    if (type.Name.empty())
        throw ArgumentError("a template class needs a name");
    if (!type.Add)
        throw ArgumentNullError("Add");
    // FindReference stops at the first match, so a second reference of the same name would never
    // be found.
    for (std::size_t i = 0; i < type.References.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (type.References[i].Name == type.References[j].Name)
                throw ArgumentError(
                    fmt::format("{} lists the reference '{}' twice", type.Name, type.References[i].Name));
    auto& registry = Registry();
    if (registry.contains(type.Name))
        throw DuplicateKeyError(fmt::format("the class {} is already registered", type.Name));
    // The name is needed twice, as key and inside the entry, so the key is a copy.
    auto key = type.Name;
    registry.emplace(std::move(key), std::move(type));
}

const TemplateClass* TemplateClasses::Find(std::string_view name)
{
    auto& registry = Registry();
    auto found = registry.find(name);
    return found == registry.end() ? nullptr : &found->second;
}

} // namespace Engine
