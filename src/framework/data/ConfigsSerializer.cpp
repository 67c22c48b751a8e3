#include "framework/data/ConfigsSerializer.h"

#include "engine/core/Error.h"

#include <fmt/format.h>

#include <charconv>

namespace Tavrik::DataExtensions {

namespace {

constexpr std::string_view TypeMember = "$type";

// The record that the text holds: the version label and the tables by row type.
struct SerializedConfigs
{
    const Engine::JsonValue* Version = nullptr;
    ConfigsMap Configs;
};

std::uint64_t ParseVersion(const Engine::JsonValue* version)
{
    if (!version || !version->IsString())
        return 0;
    const std::string& text = version->AsString();
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return 0;
    return value;
}

} // namespace

ConfigTypesBinder::ConfigTypesBinder(const std::vector<const RegisteredType*>& allowedConfigTypes,
                                     const TypeRegistry& registry)
    : _registry(registry)
    , _allowedTypes(registry.BuiltInAllowedTypes().begin(), registry.BuiltInAllowedTypes().end())
{
    for (const RegisteredType* type : allowedConfigTypes)
        AddAllowedType(type);
}

ConfigTypesBinder ConfigTypesBinder::FromProvider(const IConfigsProvider* provider, const TypeRegistry& registry)
{
    ConfigTypesBinder binder({}, registry);
    if (!provider)
        return binder;
    for (const auto& [key, table] : provider->GetAllConfigs())
        if (const RegisteredType* rowType = registry.Find(key))
        {
            binder.AddAllowedType(rowType);
            binder.AddAllowedType(&registry.TableTypeOf(*rowType));
        }
    return binder;
}

void ConfigTypesBinder::AddAllowedType(const RegisteredType* type)
{
    if (!type)
        return;
    _allowedTypes.insert(type);
    _allowedTypeNames.insert(type->FullName());
    _allowedTypeNames.insert(type->AssemblyQualifiedName());
    if (type->IsConstructedGeneric())
    {
        _allowedTypes.insert(type->GenericDefinition());
        for (const RegisteredType* argument : type->Arguments())
            AddAllowedType(argument);
    }
}

bool ConfigTypesBinder::IsTypeAllowed(const RegisteredType& type) const
{
    const auto& builtIns = _registry.BuiltInAllowedTypes();
    auto isBuiltIn = [&](const RegisteredType* candidate) {
        return std::find(builtIns.begin(), builtIns.end(), candidate) != builtIns.end();
    };
    const RegisteredType* current = &type;
    while (true)
    {
        if (_allowedTypes.contains(current))
            return true;
        if (_allowedTypeNames.contains(current->FullName()) ||
            _allowedTypeNames.contains(current->AssemblyQualifiedName()))
            return true;
        if (current->IsConstructedGeneric() &&
            (_allowedTypes.contains(current->GenericDefinition()) || isBuiltIn(current->GenericDefinition())))
        {
            for (const RegisteredType* argument : current->Arguments())
                if (!IsTypeAllowed(*argument))
                    return false;
            return true;
        }
        if (isBuiltIn(current))
            return true;
        if (!current->IsArray())
            return false;
        current = current->ElementType();
    }
}

const RegisteredType& ConfigTypesBinder::BindToType(std::string_view assemblyName, std::string_view typeName) const
{
    std::string name = assemblyName.empty() ? std::string(typeName) : fmt::format("{}, {}", typeName, assemblyName);
    const RegisteredType* type = _registry.FindByName(name);
    if (!type)
        type = _registry.FindByName(typeName);
    if (!type)
        throw Engine::FormatError(
            fmt::format("Type '{}' could not be resolved. Ensure the type exists and is accessible.", name));
    if (!IsTypeAllowed(*type))
        throw Engine::FormatError(fmt::format("Type '{}' is not allowed for deserialization. Only whitelisted config "
                                              "types are permitted for security reasons.",
                                              type->FullName()));
    return *type;
}

ConfigTypesBinder::BoundName ConfigTypesBinder::BindToName(const RegisteredType& serializedType) const
{
    return {serializedType.Assembly(), serializedType.FullName()};
}

ConfigsSerializer::ConfigsSerializer(SerializationSecurityMode mode, std::int32_t maxDepth,
                                     const TypeRegistry& registry)
    : _registry(registry)
    , _maxDepth(maxDepth)
    , _securityMode(mode)
    , _binder({}, registry)
{}

void ConfigsSerializer::AllowRowType(const RegisteredType& rowType)
{
    _binder.AddAllowedType(&rowType);
    _binder.AddAllowedType(&_registry.TableTypeOf(rowType));
}

void ConfigsSerializer::RegisterAllowedTypes(const std::vector<const RegisteredType*>* types)
{
    if (!types || _securityMode != SerializationSecurityMode::TrustedOnly)
        return;
    for (const RegisteredType* type : *types)
        if (type)
            AllowRowType(*type);
}

void ConfigsSerializer::RegisterAllowedTypesFromProvider(const IConfigsProvider* provider)
{
    if (!provider || _securityMode != SerializationSecurityMode::TrustedOnly)
        return;
    for (const auto& [key, table] : provider->GetAllConfigs())
        if (const RegisteredType* rowType = _registry.Find(key))
            AllowRowType(*rowType);
}

std::string ConfigsSerializer::Serialize(const IConfigsProvider& cfg, const std::string& version)
{
    const bool trusted = _securityMode == SerializationSecurityMode::TrustedOnly;
    Engine::JsonObject configs;
    for (const auto& [key, table] : cfg.GetAllConfigs())
    {
        const RegisteredType* rowType = _registry.Find(key);
        if (rowType && rowType->IgnoresServerSerialization())
            continue;
        if (!rowType || !rowType->IsSerializable() || !rowType->TableCodec())
            throw Engine::Error(
                fmt::format("Config {} could not be serialized.\n\t\t\t\t\t\t If this is not used in game "
                            "logic please add [IgnoreServerSerialization]",
                            rowType ? rowType->FullName() : std::string(key.FullName())));
        Engine::JsonValue rows = rowType->TableCodec()->Write(*table);
        if (trusted)
        {
            Engine::JsonObject named;
            const auto bound = _binder.BindToName(_registry.TableTypeOf(*rowType));
            named.Set(std::string(TypeMember), fmt::format("{}, {}", bound.TypeName, bound.AssemblyName));
            for (const auto& member : rows.AsObject())
                named.Set(member.Name, member.Value);
            rows = Engine::JsonValue(std::move(named));
            AllowRowType(*rowType);
        }
        configs.Set(rowType->AssemblyQualifiedName(), std::move(rows));
    }
    Engine::JsonObject record;
    record.Set("Version", version);
    record.Set("Configs", Engine::JsonValue(std::move(configs)));
    return Engine::JsonValue(std::move(record)).ToText();
}

const RegisteredType& ConfigsSerializer::ResolveRowType(std::string_view qualifiedName) const
{
    if (_securityMode == SerializationSecurityMode::TrustedOnly)
    {
        auto [typeName, assemblyName] = TypeRegistry::SplitQualifiedName(qualifiedName);
        return _binder.BindToType(assemblyName, typeName);
    }
    const RegisteredType* type = _registry.FindByName(qualifiedName);
    if (!type)
        throw Engine::FormatError(
            fmt::format("Type '{}' could not be resolved. Ensure the type exists and is accessible.", qualifiedName));
    return *type;
}

void ConfigsSerializer::Deserialize(std::string_view serialized, IConfigsAdder& cfg)
{
    const Engine::JsonValue json = Engine::JsonValue::Parse(serialized, _maxDepth);
    if (json.IsNull())
        throw Engine::InvalidOperationError("The text holds no configs record.");
    if (!json.IsObject())
        throw Engine::FormatError("The configs record is not an object.");
    const Engine::JsonValue* tables = json.Find("Configs");
    if (!tables || tables->IsNull())
        throw Engine::InvalidOperationError("The configs record holds no tables.");
    if (!tables->IsObject())
        throw Engine::FormatError("The configs record's tables are not an object.");

    SerializedConfigs record{json.Find("Version"), {}};
    for (const auto& member : tables->AsObject())
    {
        const RegisteredType& rowType = ResolveRowType(member.Name);
        if (!rowType.TableCodec())
            throw Engine::FormatError(fmt::format("Type '{}' is no config row.", rowType.FullName()));
        if (!member.Value.IsObject())
            throw Engine::FormatError(fmt::format("The table of '{}' is not an object.", rowType.FullName()));
        if (_securityMode == SerializationSecurityMode::TrustedOnly)
            if (const Engine::JsonValue* named = member.Value.Find(TypeMember))
            {
                if (!named->IsString())
                    throw Engine::FormatError(
                        fmt::format("The type name of the table of '{}' is not a text.", rowType.FullName()));
                auto [typeName, assemblyName] = TypeRegistry::SplitQualifiedName(named->AsString());
                if (&_binder.BindToType(assemblyName, typeName) != &_registry.TableTypeOf(rowType))
                    throw Engine::FormatError(
                        fmt::format("The table of '{}' names the type '{}'.", rowType.FullName(), named->AsString()));
            }
        record.Configs[rowType.Key()] = rowType.TableCodec()->Read(member.Value);
    }
    cfg.UpdateTo(ParseVersion(record.Version), record.Configs);
}

} // namespace Tavrik::DataExtensions
