#include "framework/data/ReflectionExtensions.h"

#include "engine/core/Error.h"
#include "engine/core/Format.h"

#include <fmt/format.h>

#include <functional>
#include <unordered_map>

namespace Tavrik::DataExtensions {

namespace {

// Keyed by the name itself, not by its hash: two names whose hashes meet are still two members.
using MemberCache = std::unordered_map<const RegisteredType*, std::unordered_map<std::string, const MemberInfo*>>;

MemberCache FieldsByNameFromType;
MemberCache MethodsByNameFromType;
MemberCache MethodsBySignatureFromType;
MemberCache SetterByNameFromType;

enum class Search
{
    // The type's own members of any access, with its bases' public and protected ones.
    Default,
    // The members that the type declares itself, non-public only.
    Private,
};

const MemberInfo* FindOn(const RegisteredType& type, Search search, const std::function<bool(const MemberInfo&)>& match)
{
    for (const MemberInfo& member : type.Members())
    {
        if (search == Search::Private && member.Access == MemberAccess::Public)
            continue;
        if (match(member))
            return &member;
    }
    if (search == Search::Private)
        return nullptr;
    for (const RegisteredType* base = type.Base(); base; base = base->Base())
        for (const MemberInfo& member : base->Members())
            if (member.Access != MemberAccess::Private && match(member))
                return &member;
    return nullptr;
}

const MemberInfo* CachedLookUp(MemberCache& cache, const RegisteredType& type, std::string_view key,
                               const std::function<bool(const MemberInfo&)>& match)
{
    auto& members = cache[&type];
    if (auto found = members.find(std::string(key)); found != members.end())
        return found->second;
    const MemberInfo* member = FindOn(type, Search::Default, match);
    for (const RegisteredType* base = type.Base(); !member && base; base = base->Base())
        member = FindOn(*base, Search::Private, match);
    members.emplace(std::string(key), member);
    return member;
}

} // namespace

std::string Detail::GetSignature(std::string_view name, const std::vector<const RegisteredType*>& parameters)
{
    std::string names;
    for (const RegisteredType* parameter : parameters)
        names += (names.empty() ? "" : ",") + parameter->FullName();
    return Engine::Format(ReflectionExtensions::SignatureFormat, name, names);
}

std::shared_ptr<void> ReflectionExtensions::UpcastTo(const CreatedInstance& instance, const RegisteredType& target)
{
    auto object = instance.Object;
    for (const RegisteredType* type = instance.Type; type; type = type->Base())
    {
        if (type == &target)
            return object;
        if (!type->Base())
            break;
        object = type->_toBase(std::move(object));
    }
    return nullptr;
}

const TypeRegistry& ReflectionExtensions::RegistryOf()
{
    return TypeRegistry::Shared();
}

CreatedInstance ReflectionExtensions::CreateInstance(const RegisteredType& type)
{
    if (type._publicConstructor)
    {
        try
        {
            return {type._publicConstructor(), &type};
        }
        catch (const std::exception&)
        {
            if (!type._nonPublicConstructor)
                throw;
        }
    }
    if (type._nonPublicConstructor)
        return {type._nonPublicConstructor(), &type};
    throw Engine::MissingMemberError(
        fmt::format("No parameterless constructor defined for type '{}'.", type.FullName()));
}

bool ReflectionExtensions::CanCreateInstance(const RegisteredType& type)
{
    return type.IsValueType() || type._publicConstructor || type._nonPublicConstructor;
}

const MemberInfo* ReflectionExtensions::FindFieldByName(const RegisteredType& type, const std::string& name)
{
    return CachedLookUp(FieldsByNameFromType, type, name, [&](const MemberInfo& member) {
        return member.Kind == MemberKind::Field && member.Name == name;
    });
}

const MemberInfo* ReflectionExtensions::FindMethodByName(const RegisteredType& type, const std::string& name)
{
    return CachedLookUp(MethodsByNameFromType, type, name, [&](const MemberInfo& member) {
        return member.Kind == MemberKind::Method && member.Name == name;
    });
}

const MemberInfo* ReflectionExtensions::FindMethodBySignature(const RegisteredType& type, const std::string& name,
                                                              const std::vector<const RegisteredType*>& parameters)
{
    return CachedLookUp(
        MethodsBySignatureFromType, type, Detail::GetSignature(name, parameters), [&](const MemberInfo& member) {
            return member.Kind == MemberKind::Method && member.Name == name && member.Parameters == parameters;
        });
}

const MemberInfo* ReflectionExtensions::FindSetterByName(const RegisteredType& type, const std::string& name)
{
    return CachedLookUp(SetterByNameFromType, type, name, [&](const MemberInfo& member) {
        return member.Kind == MemberKind::Property && member.HasSetter && member.Name == name;
    });
}

} // namespace Tavrik::DataExtensions
