#pragma once

#include "engine/core/Error.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Record.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/data/TypeRegistry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Tavrik::DataExtensions {

enum class SerializationSecurityMode : std::int32_t
{
    // Type names are written for every table and read through the allow-list.
    TrustedOnly = 0,
    // No type names are written or honoured.
    Secure = 1,
};

// The codec of a config row record's table: an object of one member per id, in table order, each row in
// its record form. The table's type name member is passed over when reading.
template <Engine::Record T>
ConfigTableCodec ConfigTableCodecOf()
{
    ConfigTableCodec codec;
    codec.Write = [](const IConfigTable& table) {
        if (table.RowTag() != Detail::RowTag<T>())
            throw Engine::InvalidOperationError("The table holds rows of another type.");
        Engine::JsonObject rows;
        for (const auto& [id, row] : static_cast<const ConfigTable<T>&>(table))
            rows.Set(Engine::Detail::WriteIntegerKey(id), Engine::ToJson(row));
        return Engine::JsonValue(std::move(rows));
    };
    codec.Read = [](const Engine::JsonValue& json) -> std::shared_ptr<const IConfigTable> {
        const auto& rows = Engine::Detail::ReadObject(json);
        auto table = std::make_shared<ConfigTable<T>>(rows.Size());
        for (const auto& member : rows)
        {
            if (member.Name == "$type")
                continue;
            T row{};
            Engine::FromJson(member.Value, row);
            table->Add(static_cast<std::int32_t>(Engine::Detail::ReadIntegerKey(member.Name, INT32_MIN, INT32_MAX)),
                       std::move(row));
        }
        return table;
    };
    return codec;
}

// The allow-list through which stored text may name types: the registered row types with their tables
// and whatever is built from allowed parts, and the built-in scalars, collections and arrays. Text that
// names any other type is refused.
class ConfigTypesBinder final
{
public:
    struct BoundName
    {
        std::string AssemblyName;
        std::string TypeName;
    };

    explicit ConfigTypesBinder(const std::vector<const RegisteredType*>& allowedConfigTypes = {},
                               const TypeRegistry& registry = TypeRegistry::Shared());

    // A binder of every row type of the store and its table type; the built-ins only without a store.
    static ConfigTypesBinder FromProvider(const IConfigsProvider* provider,
                                          const TypeRegistry& registry = TypeRegistry::Shared());

    // The type, its names, and for a constructed generic its definition and each of its arguments.
    void AddAllowedType(const RegisteredType* type);
    bool IsTypeAllowed(const RegisteredType& type) const;

    // The type that the text names. Throws FormatError for a name that finds no type and for a type that
    // the list does not allow.
    const RegisteredType& BindToType(std::string_view assemblyName, std::string_view typeName) const;
    BoundName BindToName(const RegisteredType& serializedType) const;

private:
    const TypeRegistry& _registry;
    std::unordered_set<const RegisteredType*> _allowedTypes;
    std::unordered_set<std::string> _allowedTypeNames;
};

// Writes a whole config store, with a version label, to JSON text and reads such text back into a store.
class IConfigsSerializer
{
public:
    virtual ~IConfigsSerializer() = default;

    virtual std::string Serialize(const IConfigsProvider& cfg, const std::string& version) = 0;
    // The text's tables replace those of the same row types in `cfg`, which takes the text's version.
    virtual void Deserialize(std::string_view serialized, IConfigsAdder& cfg) = 0;

    // A new store of type T filled from the text.
    template <typename T>
    T Deserialize(std::string_view serialized)
    {
        T store;
        Deserialize(serialized, store);
        return store;
    }
};

// The text is one object: "Version", the label as text, and "Configs", one member per row type (its
// assembly-qualified name) holding that type's table, a member per id. In TrustedOnly mode each table
// also names its type in "$type", and every name read passes the binder, which this serializer fills
// with what it writes; Secure mode writes no type names and reads tables by their row type alone.
class ConfigsSerializer final : public IConfigsSerializer
{
public:
    static constexpr std::int32_t DefaultMaxDepth = 128;

    explicit ConfigsSerializer(SerializationSecurityMode mode = SerializationSecurityMode::TrustedOnly,
                               std::int32_t maxDepth = DefaultMaxDepth,
                               const TypeRegistry& registry = TypeRegistry::Shared());

    SerializationSecurityMode SecurityMode() const { return _securityMode; }

    // Throws Error for a row type that is neither serialisable nor ignored; the row types before it stay
    // in the binder.
    std::string Serialize(const IConfigsProvider& cfg, const std::string& version) override;
    // Throws FormatError for malformed or too deep text and for names that do not bind, and
    // InvalidOperationError for text without a record or without tables; the store changes only once
    // the whole text was read.
    void Deserialize(std::string_view serialized, IConfigsAdder& cfg) override;
    using IConfigsSerializer::Deserialize;

    // TrustedOnly only: allows each row type and its table type.
    void RegisterAllowedTypes(const std::vector<const RegisteredType*>* types);
    void RegisterAllowedTypesFromProvider(const IConfigsProvider* provider);

private:
    void AllowRowType(const RegisteredType& rowType);
    const RegisteredType& ResolveRowType(std::string_view qualifiedName) const;

    const TypeRegistry& _registry;
    std::int32_t _maxDepth;
    SerializationSecurityMode _securityMode;
    ConfigTypesBinder _binder;
};

} // namespace Tavrik::DataExtensions
