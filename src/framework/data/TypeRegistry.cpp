/*
 * Keeps one RegisteredType object per known type and resolves C++ keys and stored text to pointers
 * to it. Registration goes through Add, which refuses duplicates, stores the type and indexes it
 * by name and, where it has one, by key. Constructed generics and arrays are instead made the
 * first time they are asked for, so FindByName can add types and map entries although it is const.
 * Since a type is the same only when its address is the same, the caches that hand back the
 * earlier object are what makes pointer comparison valid.
 */
#include "framework/data/TypeRegistry.h"

#include "engine/core/Error.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <fmt/format.h>

namespace Tavrik::DataExtensions {

namespace {

// Part of every built-in's qualified name, as in "Core.Int32, Core", so stored text that spells
// out the assembly resolves only while this stays the same.
constexpr std::string_view BuiltinAssembly = "Core";

// Takes off blanks only, not tabs or line breaks. The result views the caller's characters and
// must not outlive them.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Splits at the commas that are not inside brackets.
std::vector<std::string_view> SplitTopLevel(std::string_view text)
{
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '[')
            ++depth;
        else if (text[i] == ']')
            --depth;
        else if (text[i] == ',' && depth == 0)
        {
            // With "Core.String,Core.Collections.Dictionary`2[Core.Int32,Core.String]" only the
            // first comma is met at depth 0, which gives two parts, not three.
            parts.push_back(Trim(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    // No comma follows the last part, so it is added after the loop. Empty text therefore yields
    // one empty part, not an empty list.
    parts.push_back(Trim(text.substr(start)));
    return parts;
}

} // namespace

bool RegisteredType::IsSameOrDerivedFrom(const RegisteredType& other) const
{
    // The walk starts at the type itself and compares addresses. Constructed generics and arrays
    // are made without a base, so they match only themselves.
    for (const RegisteredType* type = this; type; type = type->_base)
        if (type == &other)
            return true;
    return false;
}

Engine::Handle<Engine::Component> RegisteredType::FindComponent(Engine::SceneObject& object) const
{
    if (!_findComponent)
        throw Engine::InvalidOperationError(fmt::format("{} is not a component type.", _fullName));
    return _findComponent(object);
}

Engine::Handle<Engine::Component> RegisteredType::AddComponent(Engine::SceneObject& object) const
{
    if (!_addComponent)
        throw Engine::InvalidOperationError(fmt::format("{} is not a component type.", _fullName));
    return _addComponent(object);
}

TypeRegistry::TypeRegistry()
{
    // Order matters here: Builtin throws for a name not yet added, so "Object" and the scalars
    // must exist before the arrays at the end are made from them. Object and Queue`1 are
    // registered but stay off the allowed list, which comes to 3 definitions, 16 scalars and 5
    // arrays.
    AddBuiltin("Core", "Object", false);
    auto& dictionary = AddBuiltin("Core.Collections", "Dictionary`2", false, 2);
    auto& list = AddBuiltin("Core.Collections", "List`1", false, 1);
    auto& hashSet = AddBuiltin("Core.Collections", "HashSet`1", false, 1);
    AddBuiltin("Core.Collections", "Queue`1", false, 1);
    _builtInAllowedTypes = {&dictionary, &list, &hashSet};
    for (std::string_view scalar : {"Int32", "String", "Single", "Double", "Boolean", "Int64", "UInt64", "Int16",
                                    "UInt16", "Byte", "SByte", "Decimal", "Char", "DateTime", "TimeSpan", "Guid"})
        _builtInAllowedTypes.push_back(&AddBuiltin("Core", scalar, scalar != "String"));
    for (std::string_view element : {"Object", "Int32", "String", "Single", "Double"})
        _builtInAllowedTypes.push_back(&ArrayOf(Builtin(element)));
}

TypeRegistry& TypeRegistry::Shared()
{
    // Built on the first call; the language guarantees that this happens once, even when several
    // threads arrive together.
    static TypeRegistry registry;
    return registry;
}

RegisteredType& TypeRegistry::Add(std::string_view nameSpace, std::string_view name, std::string_view assembly,
                                  Services::TypeKey key)
{
    RegisteredType type;
    type._name = std::string(name);
    type._namespace = std::string(nameSpace);
    type._assembly = std::string(assembly);
    // A type in the global namespace gets its bare name, without a leading dot.
    type._fullName = nameSpace.empty() ? type._name : fmt::format("{}.{}", nameSpace, name);
    type._qualifiedName = fmt::format("{}, {}", type._fullName, assembly);
    type._key = key;
    // Both checks come before anything is stored, so a refused registration leaves the registry as
    // it was. Empty keys are exempt because all built-ins and generic definitions share that one
    // key.
    if (_byQualifiedName.contains(type._qualifiedName) || (!key.IsEmpty() && _byKey.contains(key)))
        throw Engine::DuplicateKeyError(
            fmt::format("An item with the same key has already been added. Key: {}", type._qualifiedName));
    // Appending to a deque leaves references to its existing elements valid; the maps and other
    // types hold raw pointers to them.
    auto& added = _types.emplace_back(std::move(type));
    Index(added);
    if (!key.IsEmpty())
        _byKey.emplace(key, &added);
    return added;
}

RegisteredType& TypeRegistry::AddBuiltin(std::string_view nameSpace, std::string_view name, bool valueType, int arity)
{
    // The empty key keeps built-ins out of the key index: they are reached by short name or by
    // full name, not by Find.
    auto& type = Add(nameSpace, name, BuiltinAssembly, {});
    type._isValueType = valueType;
    type._isSerializable = true;
    type._arity = arity;
    _builtins.emplace(std::string(name), &type);
    return type;
}

void TypeRegistry::Index(RegisteredType& type)
{
    _byQualifiedName.emplace(type._qualifiedName, &type);
    // The first type under a full name keeps it; a later one of the same full name from another
    // assembly does not replace it.
    _byFullName.try_emplace(type._fullName, &type);
}

const RegisteredType& TypeRegistry::RegisterGenericDefinition(std::string_view nameSpace, std::string_view name,
                                                              int arity, std::string_view assembly)
{
    // An arity of 0 would make a plain type, since IsGenericDefinition asks for more than 0, and
    // Constructed would then refuse it.
    if (arity < 1)
        throw Engine::ArgumentError("A generic definition takes at least one argument.");
    auto& type = Add(nameSpace, name, assembly, {});
    type._arity = arity;
    return type;
}

const RegisteredType* TypeRegistry::Find(Services::TypeKey key) const
{
    auto found = _byKey.find(key);
    return found == _byKey.end() ? nullptr : found->second;
}

const RegisteredType& TypeRegistry::Builtin(std::string_view name) const
{
    auto found = _builtins.find(std::string(name));
    if (found == _builtins.end())
        throw Engine::KeyNotFoundError(fmt::format("The given key '{}' was not present in the dictionary.", name));
    return *found->second;
}

const RegisteredType& TypeRegistry::Constructed(const RegisteredType& definition,
                                                std::vector<const RegisteredType*> arguments) const
{
    if (!definition.IsGenericDefinition() || static_cast<int>(arguments.size()) != definition._arity)
        throw Engine::ArgumentError(fmt::format("{} takes {} type arguments, not {}.", definition._fullName,
                                                definition._arity, arguments.size()));
    // The pair copies the argument list, which is why the list can still be moved into the new
    // type below while the key waits for its own emplace.
    auto key = std::make_pair(&definition, arguments);
    if (auto found = _constructed.find(key); found != _constructed.end())
        return *found->second;
    RegisteredType type;
    type._name = definition._name;
    type._namespace = definition._namespace;
    type._assembly = definition._assembly;
    // Taken from the definition alone; the arguments' own flags have no say.
    type._isSerializable = definition._isSerializable;
    type._arity = definition._arity;
    // This pointer, not the arity, tells a constructed type from its definition, so the result
    // cannot be constructed a second time.
    type._definition = &definition;
    type._arguments = std::move(arguments);
    std::string names;
    // Joined without blanks: Int32 and Game.Coin give
    // "Core.Collections.Dictionary`2[Core.Int32,Game.Coin]".
    for (const RegisteredType* argument : type._arguments)
        names += (names.empty() ? "" : ",") + argument->_fullName;
    type._fullName = fmt::format("{}[{}]", definition._fullName, names);
    type._qualifiedName = fmt::format("{}, {}", type._fullName, type._assembly);
    auto& added = _types.emplace_back(std::move(type));
    _byQualifiedName.emplace(added._qualifiedName, &added);
    // Asking for this exact spelling again finds the type directly, without parsing its parts.
    _byFullName.try_emplace(added._fullName, &added);
    _constructed.emplace(std::move(key), &added);
    return added;
}

const RegisteredType& TypeRegistry::ArrayOf(const RegisteredType& element) const
{
    // Cached by the element's address. An array can itself be an element, which gives names such
    // as "Core.Int32[][]".
    if (auto found = _arrays.find(&element); found != _arrays.end())
        return *found->second;
    RegisteredType type;
    type._name = element._name + "[]";
    type._namespace = element._namespace;
    type._assembly = element._assembly;
    type._isSerializable = element._isSerializable;
    type._element = &element;
    type._fullName = element._fullName + "[]";
    type._qualifiedName = fmt::format("{}, {}", type._fullName, type._assembly);
    auto& added = _types.emplace_back(std::move(type));
    _byQualifiedName.emplace(added._qualifiedName, &added);
    _byFullName.try_emplace(added._fullName, &added);
    _arrays.emplace(&element, &added);
    return added;
}

const RegisteredType& TypeRegistry::TableTypeOf(const RegisteredType& rowType) const
{
    // Gives the same object that ConfigRow stored as the row's table type, because the arguments
    // are the same and Constructed keeps its results.
    return Constructed(Builtin("Dictionary`2"), {&Builtin("Int32"), &rowType});
}

std::pair<std::string_view, std::string_view> TypeRegistry::SplitQualifiedName(std::string_view name)
{
    int depth = 0;
    std::size_t comma = std::string_view::npos;
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        if (name[i] == '[')
            ++depth;
        else if (name[i] == ']')
            --depth;
        else if (name[i] == ',' && depth == 0)
            comma = i;
    }
    if (comma == std::string_view::npos)
        return {Trim(name), {}};
    return {Trim(name.substr(0, comma)), Trim(name.substr(comma + 1))};
}

const RegisteredType* TypeRegistry::FindByName(std::string_view name) const
{
    name = Trim(name);
    if (name.empty())
        return nullptr;
    // The assembly is cut off first and the rest resolved by itself. A constructed generic belongs
    // to its definition's assembly, so "Core.Collections.List`1[Game.Coin], Core" matches wherever
    // Game.Coin comes from.
    auto [typeName, assembly] = SplitQualifiedName(name);
    if (!assembly.empty())
    {
        const RegisteredType* type = FindByName(typeName);
        return type && type->_assembly == assembly ? type : nullptr;
    }
    if (auto found = _byFullName.find(std::string(name)); found != _byFullName.end())
        return found->second;
    // Must come before the generic case, as "[]" also holds an opening bracket and ends in a
    // closing one. One pair is removed per call, so "Core.Int32[][]" recurses twice.
    if (name.ends_with("[]"))
    {
        const RegisteredType* element = FindByName(name.substr(0, name.size() - 2));
        return element ? &ArrayOf(*element) : nullptr;
    }
    auto open = name.find('[');
    if (open == std::string_view::npos || name.back() != ']')
        return nullptr;
    const RegisteredType* definition = FindByName(name.substr(0, open));
    if (!definition || !definition->IsGenericDefinition())
        return nullptr;
    std::vector<const RegisteredType*> arguments;
    // For "P[A,B]" the size is 6 and the bracket is at 1, so 3 characters from index 2 remain:
    // "A,B". Arguments stand by full name only; an assembly after a comma would count as another
    // argument.
    for (std::string_view argument : SplitTopLevel(name.substr(open + 1, name.size() - open - 2)))
    {
        const RegisteredType* type = FindByName(argument);
        if (!type)
            return nullptr;
        arguments.push_back(type);
    }
    // Checked here so that text with the wrong number of arguments answers null, where Constructed
    // would throw.
    if (static_cast<int>(arguments.size()) != definition->_arity)
        return nullptr;
    return &Constructed(*definition, std::move(arguments));
}

const RegisteredType* TypeRegistry::FindInAssembly(std::string_view assemblyAndFullName) const
{
    auto blank = assemblyAndFullName.find(' ');
    if (blank == std::string_view::npos)
        throw Engine::ArgumentError(
            fmt::format("The text '{}' does not name an assembly and a type apart by a blank.", assemblyAndFullName));
    auto assembly = assemblyAndFullName.substr(0, blank);
    // Only the first blank separates, and the halves change places: "Core Core.Int32" becomes
    // "Core.Int32, Core".
    return FindByName(fmt::format("{}, {}", assemblyAndFullName.substr(blank + 1), assembly));
}

void Detail::ThrowUnregisteredBase()
{
    // Base stores the base's pointer at once and does not look it up again later, hence the fixed
    // order of registration.
    throw Engine::InvalidOperationError("A base type must be registered before the types that derive from it.");
}

} // namespace Tavrik::DataExtensions
