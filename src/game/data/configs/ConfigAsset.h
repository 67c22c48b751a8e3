#pragma once

#include "engine/core/Record.h"
#include "framework/data/IConfigsProvider.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

// Puts the rows of one table into a config store under their row type.
class IConfigRegistrar
{
public:
    virtual ~IConfigRegistrar() = default;

    virtual void RegisterTo(Tavrik::DataExtensions::IConfigsAdder& adder) const = 0;
};

// One config table as the build ships it: a list of rows of one type, kept in the order the table was
// written. Its JSON form, {"_configs":[row, ...]}, is what the content files, the device cache and the
// server's balance data hold.
class IConfigAsset : public IConfigRegistrar
{
public:
    // The row type's name followed by Asset, as in "UnitConfigAsset".
    virtual std::string AssetTypeName() const = 0;
    virtual Engine::JsonValue ToTableJson() const = 0;
    // Overwrites what the JSON names and keeps the rest; each row read starts from zero values. Throws
    // FormatError for text of the wrong shape, leaving the asset as it was.
    virtual void ReadTableJson(const Engine::JsonValue& json) = 0;
};

namespace Detail {

Engine::JsonValue MakeTableJson(Engine::JsonValue rows);
// The "_configs" member of a table JSON: none when the JSON leaves it out, a null value when it names
// no list. Throws FormatError when the JSON is not an object.
const Engine::JsonValue* FindTableRows(const Engine::JsonValue& json);
[[noreturn]] void ThrowMissingRows();
[[noreturn]] void ThrowNoSingleRow();

} // namespace Detail

// A table is named after its row type with an "s": UnitConfigs holds UnitConfig rows.
template <typename Row>
std::string_view ConfigTableName()
{
    static const std::string name = std::string(Row::TypeName) + "s";
    return name;
}

// The asset of a row type, with the store registration its table uses.
template <typename Row>
class ConfigAsset : public IConfigAsset
{
public:
    using Rows = std::optional<std::vector<Row>>;

    std::string AssetTypeName() const override { return std::string(Row::TypeName) + "Asset"; }

    // Empty when the table names no list at all, which does not register.
    const Rows& Configs() const { return _configs; }
    void SetConfigs(Rows configs) { _configs = std::move(configs); }

    Engine::JsonValue ToTableJson() const override
    {
        return Detail::MakeTableJson(_configs ? Engine::ToJson(*_configs) : Engine::JsonValue());
    }

    void ReadTableJson(const Engine::JsonValue& json) override
    {
        const Engine::JsonValue* rows = Detail::FindTableRows(json);
        if (!rows)
            return;
        if (rows->IsNull())
        {
            _configs.reset();
            return;
        }
        std::vector<Row> read;
        Engine::FromJson(*rows, read);
        _configs = std::move(read);
    }

protected:
    // The rows, or a failure for a table that names no list.
    const std::vector<Row>& RowsOrThrow() const
    {
        if (!_configs)
            Detail::ThrowMissingRows();
        return *_configs;
    }

    Rows _configs = std::vector<Row>{};
};

// A list keyed by a field of the row, `Id` unless the table says otherwise. Some tables register
// nothing at all when their list is missing or empty, so that readers see the row type as absent.
template <typename Row>
class KeyedConfigAsset final : public ConfigAsset<Row>
{
public:
    using KeyFunction = std::function<std::int32_t(const Row&)>;

    explicit KeyedConfigAsset(KeyFunction key = &KeyedConfigAsset::ById, bool skipWhenEmpty = false)
        : _key(std::move(key))
        , _skipWhenEmpty(skipWhenEmpty)
    {}

    static std::int32_t ById(const Row& row) { return row.Id; }

    void RegisterTo(Tavrik::DataExtensions::IConfigsAdder& adder) const override
    {
        if (_skipWhenEmpty && (!this->_configs || this->_configs->empty()))
            return;
        adder.AddConfigs<Row>(_key, this->RowsOrThrow());
    }

private:
    KeyFunction _key;
    bool _skipWhenEmpty;
};

// A table of settings: its first row is the single config, stored under id 0; further rows are ignored.
template <typename Row>
class SingletonConfigAsset final : public ConfigAsset<Row>
{
public:
    explicit SingletonConfigAsset(bool skipWhenEmpty = false)
        : _skipWhenEmpty(skipWhenEmpty)
    {}

    void RegisterTo(Tavrik::DataExtensions::IConfigsAdder& adder) const override
    {
        if (_skipWhenEmpty && (!this->_configs || this->_configs->empty()))
            return;
        const auto& rows = this->RowsOrThrow();
        if (rows.empty())
            Detail::ThrowNoSingleRow();
        adder.AddSingletonConfig<Row>(rows.front());
    }

private:
    bool _skipWhenEmpty;
};

// A list keyed by each row's position: 0, 1, 2, ...
template <typename Row>
class PositionConfigAsset final : public ConfigAsset<Row>
{
public:
    void RegisterTo(Tavrik::DataExtensions::IConfigsAdder& adder) const override
    {
        const auto& rows = this->RowsOrThrow();
        auto table = std::make_shared<Tavrik::DataExtensions::ConfigTable<Row>>(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            table->Add(static_cast<std::int32_t>(i), rows[i]);
        adder.AddConfigTable(Tavrik::Services::TypeKey::Of<Row>(), std::move(table));
    }
};

// A table whose rows are looked up through a catalog object built over the whole list; the catalog is
// the single config of its own type, shared by reference.
template <typename Row, typename Catalog>
class CatalogConfigAsset final : public ConfigAsset<Row>
{
public:
    void RegisterTo(Tavrik::DataExtensions::IConfigsAdder& adder) const override
    {
        adder.AddSingletonConfig<std::shared_ptr<Catalog>>(std::make_shared<Catalog>(this->RowsOrThrow()));
    }
};

} // namespace Quellmark
