/*
 * Checks a store that keeps one table of rows for each row type, along with a version number.
 * Tables enter as a list with an id resolver, as a single config, or as a whole map taken from
 * another store, and are read back by id, as a list, by enumeration or as the table itself.
 * Registering a row type twice is an error, while taking over a map replaces tables. The tests
 * also pin down which kind of error each failing read gives, since a missing table, a missing row
 * and a table of the wrong type are told apart.
 */
#include "framework/data/ConfigsProvider.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tavrik::DataExtensions::ConfigsMap;
using Tavrik::DataExtensions::ConfigsProvider;
using Tavrik::DataExtensions::IConfigTable;
using Tavrik::Services::TypeDeclaration;
using Tavrik::Services::TypeKey;

struct UnitConfig
{
    static constexpr TypeDeclaration<UnitConfig> Declared{"Tests.Configs", "UnitConfig"};
    std::int32_t Id = 0;
    std::string Name;
};

// Carries no id of its own, so the tests register it as a single config.
struct BoardConfig
{
    static constexpr TypeDeclaration<BoardConfig> Declared{"Tests.Configs", "BoardConfig"};
    std::int32_t Width = 0;
};

// Registered and read through a shared pointer, unlike the other two row types.
struct AudioCatalog
{
    static constexpr TypeDeclaration<AudioCatalog> Declared{"Tests.Configs", "AudioCatalog"};
    std::vector<std::string> Clips;
};

// The resolver given to AddConfigs; it tells the store under which id to file a row.
std::int32_t UnitId(const UnitConfig& row)
{
    return row.Id;
}

// Deliberately out of id order and without an id 0: a table that sorted its rows would be noticed,
// and a read without an id finds nothing.
const std::vector<UnitConfig> ThreeOneTwo = {{3, "three"}, {1, "one"}, {2, "two"}};

std::vector<std::int32_t> IdsOf(const std::vector<UnitConfig>& rows)
{
    std::vector<std::int32_t> ids;
    for (const auto& row : rows)
        ids.push_back(row.Id);
    return ids;
}

// Runs the call and returns the text of the expected error. An error of another kind is not caught
// here and reaches the test. A call that does not throw is recorded as a failure and gives an
// empty text. Error comes first in the template list so that callers name it and leave Call to be
// deduced.
template <typename Error, typename Call>
std::string MessageOf(Call call)
{
    try
    {
        call();
    }
    catch (const Error& error)
    {
        return error.what();
    }
    ADD_FAILURE() << "the call did not throw the expected kind of error";
    return {};
}

TEST(ConfigsProvider, ANewStoreIsEmptyAtVersionZero)
{
    ConfigsProvider store;
    // The store is bound in the locator under both contracts.
    EXPECT_EQ(TypeKey::Of<Tavrik::DataExtensions::IConfigsProvider>().FullName(),
              "Tavrik.DataExtensions.IConfigsProvider");
    EXPECT_EQ(TypeKey::Of<Tavrik::DataExtensions::IConfigsAdder>().FullName(), "Tavrik.DataExtensions.IConfigsAdder");
    EXPECT_EQ(store.Version(), 0u);
    EXPECT_TRUE(store.GetAllConfigs().empty());
    // The version is taken as given, here from 0 straight to 5, even though the update brings no
    // tables.
    store.UpdateTo(5, {});
    EXPECT_EQ(store.Version(), 5u);
    EXPECT_TRUE(store.GetAllConfigs().empty());
}

TEST(ConfigsProvider, RowsKeepTheOrderOfTheRegisteringList)
{
    ConfigsProvider store;
    store.AddConfigs<UnitConfig>(UnitId, ThreeOneTwo);
    const std::vector<std::int32_t> order = {3, 1, 2};

    EXPECT_EQ(IdsOf(store.GetConfigsList<UnitConfig>()), order);
    std::vector<std::int32_t> enumerated;
    for (const auto& row : store.EnumerateConfigs<UnitConfig>())
        enumerated.push_back(row.Id);
    EXPECT_EQ(enumerated, order);
    std::vector<std::int32_t> withIds;
    for (const auto& [id, row] : store.EnumerateConfigsWithIds<UnitConfig>())
    {
        EXPECT_EQ(id, row.Id);
        withIds.push_back(id);
    }
    EXPECT_EQ(withIds, order);
    EXPECT_EQ(store.GetConfig<UnitConfig>(1).Name, "one");
    EXPECT_EQ(store.TryGetConfig<UnitConfig>(2)->Name, "two");
    // For a registered row type an unknown id is an ordinary empty answer, not an error.
    EXPECT_FALSE(store.TryGetConfig<UnitConfig>(4));
    EXPECT_EQ(store.GetConfigsDictionary<UnitConfig>()->Count(), 3u);
}

TEST(ConfigsProvider, AnUpdateReplacesWholeTablesWhileOldViewsKeepTheirRows)
{
    ConfigsProvider store;
    store.AddSingletonConfig(BoardConfig{7});
    store.AddConfigs<UnitConfig>(UnitId, ThreeOneTwo);
    // This table and the enumeration after it are taken before the update and have to go on
    // showing the old rows.
    auto heldTable = store.GetConfigsDictionary<UnitConfig>();
    auto heldRows = store.EnumerateConfigs<UnitConfig>();

    ConfigsProvider fetched;
    const std::vector<UnitConfig> newer = {{9, "nine"}};
    fetched.AddConfigs<UnitConfig>(UnitId, newer);
    store.UpdateTo(store.Version() + 1, fetched.GetAllConfigs());

    EXPECT_EQ(store.Version(), 1u);
    EXPECT_EQ(IdsOf(store.GetConfigsList<UnitConfig>()), std::vector<std::int32_t>{9});
    // The new table is not merged with the old one, so id 3 is gone from the store although the
    // held table still has it.
    EXPECT_FALSE(store.TryGetConfig<UnitConfig>(3));
    EXPECT_EQ(heldTable->Count(), 3u);
    EXPECT_EQ(heldTable->At(3).Name, "three");
    std::vector<std::int32_t> old;
    for (const auto& row : heldRows)
        old.push_back(row.Id);
    EXPECT_EQ(old, (std::vector<std::int32_t>{3, 1, 2}));

    // The replaced table keeps its place; the other row type is untouched; both stores share the table.
    EXPECT_EQ(store.GetAllConfigs().begin()->first, TypeKey::Of<BoardConfig>());
    EXPECT_EQ(store.GetConfig<BoardConfig>().Width, 7);
    EXPECT_EQ(store.GetConfigsDictionary<UnitConfig>(), fetched.GetConfigsDictionary<UnitConfig>());
}

TEST(ConfigsProvider, TakingAllConfigsOverSharesTheTableObjects)
{
    ConfigsProvider source;
    source.AddConfigs<UnitConfig>(UnitId, ThreeOneTwo);
    source.AddSingletonConfig(BoardConfig{4});
    ConfigsProvider target;
    target.AddAllConfigs(source.GetAllConfigs());
    // AddAllConfigs brings in tables but leaves the version alone; UpdateTo is the call that sets
    // it.
    EXPECT_EQ(target.Version(), 0u);
    ASSERT_EQ(target.GetAllConfigs().size(), 2u);
    for (const auto& [rowType, table] : source.GetAllConfigs())
        EXPECT_EQ(target.GetAllConfigs().at(rowType), table);
    // A store can be handed its own tables: each one is replaced by itself, and nothing is added
    // or lost.
    target.AddAllConfigs(target.GetAllConfigs());
    EXPECT_EQ(target.GetAllConfigs().size(), 2u);
}

TEST(ConfigsProvider, TheSingleConfigIsTheRowWithIdZero)
{
    ConfigsProvider store;
    store.AddSingletonConfig(BoardConfig{12});
    EXPECT_EQ(store.GetConfig<BoardConfig>().Width, 12);
    EXPECT_EQ(store.TryGetConfig<BoardConfig>()->Width, 12);
    // A single config is filed under id 0, so a read by that id finds the same row.
    EXPECT_EQ(store.GetConfig<BoardConfig>(0).Width, 12);
    ASSERT_EQ(store.GetConfigsList<BoardConfig>().size(), 1u);

    // However the table was registered.
    const std::vector<UnitConfig> withZero = {{4, "four"}, {0, "zero"}, {8, "eight"}};
    // Three rows do not stop the read without an id, because it looks for the row with id 0 and
    // does not count rows.
    store.AddConfigs<UnitConfig>(UnitId, withZero);
    EXPECT_EQ(store.GetConfig<UnitConfig>().Name, "zero");

    ConfigsProvider other;
    // The reverse case: one row alone does not make a single config when its id is 5.
    const std::vector<UnitConfig> five = {{5, "five"}};
    other.AddConfigs<UnitConfig>(UnitId, five);
    EXPECT_FALSE(other.TryGetConfig<UnitConfig>());
    EXPECT_EQ(other.GetConfig<UnitConfig>(5).Name, "five");
    EXPECT_EQ(MessageOf<Engine::InvalidOperationError>([&] { other.GetConfig<UnitConfig>(); }),
              "The Config container for Tests.Configs.UnitConfig is not a single config container. Use either "
              "'GetConfig<T>(int id)' or 'GetConfigsList<T>()' to get your needed config");
}

TEST(ConfigsProvider, AnUnregisteredRowTypeFailsEveryReadButTheSingleTry)
{
    ConfigsProvider store;
    // The try without an id treats a missing table as a plain empty answer, while the throwing
    // read reports the same error as for a table without a row 0.
    EXPECT_FALSE(store.TryGetConfig<BoardConfig>());
    EXPECT_EQ(MessageOf<Engine::InvalidOperationError>([&] { store.GetConfig<BoardConfig>(); }),
              "The Config container for Tests.Configs.BoardConfig is not a single config container. Use either "
              "'GetConfig<T>(int id)' or 'GetConfigsList<T>()' to get your needed config");
    const auto missing = "The given key 'Tests.Configs.UnitConfig' was not present in the dictionary.";
    // The try with an id still throws when the row type was never registered. It gives an empty
    // answer only when the table exists and the id is not in it.
    EXPECT_EQ(MessageOf<Engine::KeyNotFoundError>([&] { store.TryGetConfig<UnitConfig>(1); }), missing);
    EXPECT_EQ(MessageOf<Engine::KeyNotFoundError>([&] { store.GetConfig<UnitConfig>(1); }), missing);
    EXPECT_EQ(MessageOf<Engine::KeyNotFoundError>([&] { store.GetConfigsList<UnitConfig>(); }), missing);
    EXPECT_EQ(MessageOf<Engine::KeyNotFoundError>([&] { store.EnumerateConfigs<UnitConfig>(); }), missing);
    EXPECT_EQ(MessageOf<Engine::KeyNotFoundError>([&] { store.EnumerateConfigsWithIds<UnitConfig>(); }), missing);
    EXPECT_EQ(MessageOf<Engine::KeyNotFoundError>([&] { store.GetConfigsDictionary<UnitConfig>(); }), missing);

    store.AddConfigs<UnitConfig>(UnitId, ThreeOneTwo);
    // With the table present, the key named in the message is the row id and no longer the row
    // type.
    EXPECT_EQ(MessageOf<Engine::KeyNotFoundError>([&] { store.GetConfig<UnitConfig>(4); }),
              "The given key '4' was not present in the dictionary.");
}

TEST(ConfigsProvider, AFailedRegistrationLeavesNothingBehind)
{
    ConfigsProvider store;
    // The repeat comes last, after two rows with good ids, so a table stored while it was still
    // being filled would leave those two behind.
    const std::vector<UnitConfig> repeated = {{7, "a"}, {8, "b"}, {7, "c"}};
    EXPECT_EQ(MessageOf<Engine::DuplicateKeyError>([&] { store.AddConfigs<UnitConfig>(UnitId, repeated); }),
              "An item with the same key has already been added. Key: 7");
    EXPECT_FALSE(store.TryGetConfig<UnitConfig>());
    EXPECT_THROW(store.GetConfigsList<UnitConfig>(), Engine::KeyNotFoundError);

    EXPECT_EQ(MessageOf<Engine::ArgumentNullError>([&] { store.AddConfigs<UnitConfig>(nullptr, ThreeOneTwo); }),
              "Value cannot be null. (Parameter 'referenceIdResolver')");
    // Neither the repeated id nor the null resolver has left a table, so the registration below
    // can still succeed.
    EXPECT_TRUE(store.GetAllConfigs().empty());

    store.AddConfigs<UnitConfig>(UnitId, ThreeOneTwo);
    // The id repeats one in the stored table, but the error names the row type: a second
    // registration is refused as a whole and not row by row.
    const std::vector<UnitConfig> again = {{1, "other"}};
    EXPECT_EQ(MessageOf<Engine::DuplicateKeyError>([&] { store.AddConfigs<UnitConfig>(UnitId, again); }),
              "An item with the same key has already been added. Key: Tests.Configs.UnitConfig");
    // Lists and single configs share one place for each row type, so this fails although id 0 is
    // free among the stored ids 1, 2 and 3.
    EXPECT_THROW(store.AddSingletonConfig(UnitConfig{0, "single"}), Engine::DuplicateKeyError);
    EXPECT_EQ(store.GetConfig<UnitConfig>(1).Name, "one");
    EXPECT_EQ(store.GetConfigsList<UnitConfig>().size(), 3u);

    // Replacing through the type map is silent.
    ConfigsProvider replacement;
    replacement.AddConfigs<UnitConfig>(UnitId, again);
    store.AddAllConfigs(replacement.GetAllConfigs());
    EXPECT_EQ(store.GetConfig<UnitConfig>(1).Name, "other");
}

TEST(ConfigsProvider, AnEmptyListRegistersAnEmptyTable)
{
    ConfigsProvider store;
    // An empty table still counts as registered: lists and enumerations come back empty instead of
    // throwing, and a second registration is refused.
    store.AddConfigs<UnitConfig>(UnitId, std::vector<UnitConfig>{});
    EXPECT_TRUE(store.GetConfigsList<UnitConfig>().empty());
    EXPECT_EQ(store.EnumerateConfigs<UnitConfig>().size(), 0u);
    EXPECT_FALSE(store.TryGetConfig<UnitConfig>(0));
    EXPECT_FALSE(store.TryGetConfig<UnitConfig>());
    // Without an id, a table that has no row 0 is the wrong kind of container. With the id 0
    // given, the same gap is a missing key, so the error type differs.
    EXPECT_THROW(store.GetConfig<UnitConfig>(), Engine::InvalidOperationError);
    EXPECT_THROW(store.GetConfig<UnitConfig>(0), Engine::KeyNotFoundError);
    EXPECT_THROW(store.AddConfigs<UnitConfig>(UnitId, ThreeOneTwo), Engine::DuplicateKeyError);
}

TEST(ConfigsProvider, ValueRowsAreCopiedAndSharedRowsShared)
{
    ConfigsProvider store;
    auto rows = ThreeOneTwo;
    store.AddConfigs<UnitConfig>(UnitId, rows);
    // Changes the caller's list after registration; the store has its own copy of the rows, so
    // "three" must survive.
    rows[0].Name = "changed after registering";
    // Plain auto makes a separate copy of the row, so the change on the next line stays in this
    // test.
    auto row = store.GetConfig<UnitConfig>(3);
    row.Name = "changed after reading";
    EXPECT_EQ(store.GetConfig<UnitConfig>(3).Name, "three");

    auto first = store.GetConfigsList<UnitConfig>();
    auto second = store.GetConfigsList<UnitConfig>();
    // Each call returns its own list, so clearing one affects neither the other nor the store.
    first.clear();
    EXPECT_EQ(second.size(), 3u);
    EXPECT_EQ(store.GetConfigsList<UnitConfig>().size(), 3u);

    auto catalog = std::make_shared<AudioCatalog>();
    store.AddSingletonConfig(catalog);
    // A shared row is not copied: the read returns the same pointer that was registered.
    EXPECT_EQ(store.GetConfig<std::shared_ptr<AudioCatalog>>(), catalog);
    // The table is filed under the type pointed to, although the reads name the shared pointer
    // type.
    EXPECT_TRUE(store.GetAllConfigs().contains(TypeKey::Of<AudioCatalog>()));
    ConfigsProvider empty;
    EXPECT_FALSE(empty.TryGetConfig<std::shared_ptr<AudioCatalog>>());
}

TEST(ConfigsProvider, ATableOfAnotherRowTypeCountsAsNoTable)
{
    ConfigsProvider source;
    source.AddSingletonConfig(BoardConfig{3});
    ConfigsMap mislabelled;
    // Files the table of BoardConfig rows under the key of UnitConfig. The next entry has a key
    // but a null table, and both have to be treated alike.
    mislabelled.emplace(TypeKey::Of<UnitConfig>(), source.GetAllConfigs().at(TypeKey::Of<BoardConfig>()));
    mislabelled.emplace(TypeKey::Of<AudioCatalog>(), std::shared_ptr<const IConfigTable>());

    ConfigsProvider store;
    store.AddAllConfigs(mislabelled);
    EXPECT_FALSE(store.TryGetConfig<UnitConfig>());
    EXPECT_THROW(store.GetConfig<UnitConfig>(), Engine::InvalidOperationError);
    // The key is present, so this is not a missing key: the table look-up answers null, and the
    // reads that need rows throw InvalidOperationError instead of KeyNotFoundError.
    EXPECT_EQ(store.GetConfigsDictionary<UnitConfig>(), nullptr);
    EXPECT_THROW(store.GetConfigsList<UnitConfig>(), Engine::InvalidOperationError);
    EXPECT_THROW(store.TryGetConfig<UnitConfig>(0), Engine::InvalidOperationError);
    EXPECT_FALSE(store.TryGetConfig<std::shared_ptr<AudioCatalog>>());
    EXPECT_THROW(store.EnumerateConfigs<std::shared_ptr<AudioCatalog>>(), Engine::InvalidOperationError);
}

// A store that answers one row type from elsewhere: every read by id, list and enumeration goes
// through the one overridable look-up; the single-config reads do not.
class LayeredStore final : public ConfigsProvider
{
public:
    // Keeps a reference, so the fallback store has to outlive this one.
    explicit LayeredStore(const ConfigsProvider& fallback)
        : _fallback(fallback)
    {}

    std::shared_ptr<const IConfigTable> GetConfigsDictionaryByKey(TypeKey rowType) const override
    {
        // Asks for presence first, because the look-up of a row type that was never registered
        // throws. A table of its own therefore wins, and only absent row types go to the fallback.
        if (!GetAllConfigs().contains(rowType))
            return _fallback.GetConfigsDictionaryByKey(rowType);
        return ConfigsProvider::GetConfigsDictionaryByKey(rowType);
    }

private:
    const ConfigsProvider& _fallback;
};

TEST(ConfigsProvider, ReadsByIdGoThroughTheOverridableLookUp)
{
    ConfigsProvider fallback;
    fallback.AddConfigs<UnitConfig>(UnitId, ThreeOneTwo);
    // Nothing is registered in this store, so the rows found below can come only from the
    // fallback.
    LayeredStore store(fallback);
    EXPECT_EQ(store.GetConfig<UnitConfig>(2).Name, "two");
    EXPECT_EQ(store.GetConfigsList<UnitConfig>().size(), 3u);
    EXPECT_EQ(store.EnumerateConfigs<UnitConfig>().size(), 3u);
    EXPECT_FALSE(store.TryGetConfig<UnitConfig>());
}

} // namespace
