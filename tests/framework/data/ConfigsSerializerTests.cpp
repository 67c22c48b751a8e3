/*
 * Checks that a config store written to text reads back with the same rows, order and version, and
 * that a binder decides which types such a text may name. Registered fills the process-wide type
 * registry once, and TowersAndWaves builds a new store from the same rows for each caller. A
 * serializer accepts the types it has written itself; a new one must first be told them, by list
 * or from a store, unless the text names no types. A failed read must leave the target store as it
 * was.
 */
#include "framework/data/ConfigsSerializer.h"

#include "framework/data/ConfigsProvider.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Tavrik::DataExtensions;
using Tavrik::Services::TypeDeclaration;

struct TowerConfig
{
    static constexpr TypeDeclaration<TowerConfig> Declared{"Game.Configs", "TowerConfig"};
    std::int32_t Id = 0;
    std::string Name;
    float Range = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Name", Name);
        v("Range", Range);
    }
};

struct WaveConfig
{
    static constexpr TypeDeclaration<WaveConfig> Declared{"Game.Configs", "WaveConfig"};
    std::int32_t Count = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Count", Count);
    }
};

// Neither serialisable nor a record: only the ignore marker lets a store that holds it be written.
struct EditorOnlyConfig
{
    static constexpr TypeDeclaration<EditorOnlyConfig> Declared{"Game.Configs", "EditorOnlyConfig"};
};

// Registered with neither a codec nor the ignore marker, so a store that holds such a row cannot
// be written.
struct LooseConfig
{
    static constexpr TypeDeclaration<LooseConfig> Declared{"Game.Configs", "LooseConfig"};
};

struct Rows
{
    const RegisteredType& Tower;
    const RegisteredType& Wave;
    const RegisteredType& Queue;
};

// The function-local static runs its lambda on the first call alone, so tests may call this in any
// order without registering a type twice. The references point into the shared registry.
const Rows& Registered()
{
    static const Rows rows = [] {
        auto& registry = TypeRegistry::Shared();
        const RegisteredType& tower =
            registry.Register<TowerConfig>("Game").ConfigRow(ConfigTableCodecOf<TowerConfig>());
        const RegisteredType& wave = registry.Register<WaveConfig>("Game").ConfigRow(ConfigTableCodecOf<WaveConfig>());
        registry.Register<EditorOnlyConfig>("Game").IgnoreServerSerialization();
        registry.Register<LooseConfig>("Game");
        return Rows{tower, wave, registry.Builtin("Queue`1")};
    }();
    return rows;
}

// The towers go in with id 3 before id 1, so the {3, 1} that the tests expect shows that a table
// keeps insertion order and is not sorted by key.
ConfigsProvider TowersAndWaves()
{
    Registered();
    ConfigsProvider store;
    std::vector<TowerConfig> towers{{3, "flak", 2.5f}, {1, "tesla", 4.0f}};
    store.AddConfigs<TowerConfig>([](const TowerConfig& row) { return row.Id; }, towers);
    store.AddSingletonConfig(WaveConfig{12});
    return store;
}

std::vector<std::int32_t> TowerIds(const IConfigsProvider& store)
{
    std::vector<std::int32_t> ids;
    for (const auto& row : store.GetConfigsList<TowerConfig>())
        ids.push_back(row.Id);
    return ids;
}

TEST(ConfigsSerializerTest, TrustedTextIsReadBackByItsWriterWithItsVersion)
{
    ConfigsSerializer serializer;
    const std::string text = serializer.Serialize(TowersAndWaves(), "42");
    EXPECT_NE(text.find(R"("$type":"Core.Collections.Dictionary`2[Core.Int32,Game.Configs.TowerConfig], Core")"),
              std::string::npos);

    ConfigsProvider read;
    // The target already holds a wave with count 1, so the 12 read below shows that reading
    // replaces a row that was there before.
    read.AddSingletonConfig(WaveConfig{1});
    serializer.Deserialize(text, read);
    EXPECT_EQ(read.Version(), 42u);
    EXPECT_EQ(TowerIds(read), (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(read.GetConfig<TowerConfig>(3).Name, "flak");
    EXPECT_EQ(read.GetConfig<TowerConfig>(1).Range, 4.0f);
    EXPECT_EQ(read.GetConfig<WaveConfig>().Count, 12);

    auto made = serializer.Deserialize<ConfigsProvider>(text);
    EXPECT_EQ(TowerIds(made), (std::vector<std::int32_t>{3, 1}));
}

TEST(ConfigsSerializerTest, ANewTrustedReaderRefusesRowTypesUntilTheyAreRegistered)
{
    // The writer is a temporary, so what it learned about its row types while writing cannot reach
    // the reader below.
    const std::string text = ConfigsSerializer().Serialize(TowersAndWaves(), "7");
    ConfigsSerializer reader;
    ConfigsProvider target;
    try
    {
        reader.Deserialize(text, target);
        FAIL() << "read unregistered types";
    }
    catch (const Engine::FormatError& error)
    {
        EXPECT_STREQ(error.what(), "Type 'Game.Configs.TowerConfig' is not allowed for deserialization. Only "
                                   "whitelisted config types are permitted for security reasons.");
    }
    EXPECT_EQ(target.GetAllConfigs().size(), 0u);
    EXPECT_EQ(target.Version(), 0u);

    // Listing the two row types is enough: the dictionary that holds the towers is named in the
    // text too, but needs no entry of its own.
    const std::vector<const RegisteredType*> types{&Registered().Tower, &Registered().Wave};
    reader.RegisterAllowedTypes(&types);
    reader.Deserialize(text, target);
    EXPECT_EQ(target.Version(), 7u);

    // The types can also be taken from a store that holds such rows, which need not be the store
    // that was written.
    ConfigsSerializer fromStore;
    auto store = TowersAndWaves();
    fromStore.RegisterAllowedTypesFromProvider(&store);
    EXPECT_NO_THROW(fromStore.Deserialize<ConfigsProvider>(text));
}

TEST(ConfigsSerializerTest, SecureTextNamesNoTypesAndIgnoresRegistrations)
{
    ConfigsSerializer secure(SerializationSecurityMode::Secure);
    EXPECT_EQ(secure.SecurityMode(), SerializationSecurityMode::Secure);
    const std::string text = secure.Serialize(TowersAndWaves(), "3");
    EXPECT_EQ(text.find("$type"), std::string::npos);
    // The list leaves out the wave type, yet the text with a wave in it is still read: without
    // type names in the text there is nothing for the list to decide.
    const std::vector<const RegisteredType*> types{&Registered().Tower};
    secure.RegisterAllowedTypes(&types);
    auto read = secure.Deserialize<ConfigsProvider>(text);
    EXPECT_EQ(TowerIds(read), (std::vector<std::int32_t>{3, 1}));
}

TEST(ConfigsSerializerTest, VersionsThatAreNoUnsignedNumberReadAsZero)
{
    ConfigsSerializer serializer;
    auto store = TowersAndWaves();
    // The largest unsigned 64-bit number is kept as it is, while the next one no longer fits and
    // reads as 0, as do letters and a minus sign, without an error.
    for (const auto& [version, expected] : std::vector<std::pair<std::string, std::uint64_t>>{
             {"42", 42},
             {"18446744073709551615", 18446744073709551615u},
             {"abc", 0},
             {"-1", 0},
             {"", 0},
             {"18446744073709551616", 0},
         })
        EXPECT_EQ(serializer.Deserialize<ConfigsProvider>(serializer.Serialize(store, version)).Version(), expected)
            << version;
}

TEST(ConfigsSerializerTest, IgnoredRowsAreLeftOutAndOtherUnserialisableRowsStopTheWrite)
{
    ConfigsSerializer serializer;
    auto store = TowersAndWaves();
    // This type has no codec, so the write can succeed only by skipping its row, and the text must
    // not even name it.
    store.AddSingletonConfig(EditorOnlyConfig{});
    const std::string text = serializer.Serialize(store, "1");
    EXPECT_EQ(text.find("EditorOnlyConfig"), std::string::npos);

    // One row that can be neither written nor ignored makes the whole write throw, so it is not
    // dropped silently.
    store.AddSingletonConfig(LooseConfig{});
    try
    {
        serializer.Serialize(store, "1");
        FAIL() << "wrote an unserialisable row type";
    }
    catch (const Engine::Error& error)
    {
        EXPECT_STREQ(error.what(), "Config Game.Configs.LooseConfig could not be serialized.\n\t\t\t\t\t\t If this is "
                                   "not used in game logic please add [IgnoreServerSerialization]");
    }
}

TEST(ConfigsSerializerTest, BrokenTextLeavesTheStoreAsItWas)
{
    ConfigsSerializer serializer;
    const std::string good = serializer.Serialize(TowersAndWaves(), "5");
    // The last text loses its final three characters and gains an entry whose Id is an array, so
    // its fault lies behind well-formed tables. A reader that filled the store while parsing would
    // already have changed it by then.
    for (const std::string& text : {std::string("null"), std::string(R"({"Version":"1"})"), std::string("{"),
                                    good.substr(0, good.size() - 3) + R"(,"x":{"Id":[1]}}}})"})
    {
        auto store = TowersAndWaves();
        EXPECT_ANY_THROW(serializer.Deserialize(text, store)) << text;
        EXPECT_EQ(store.Version(), 0u);
        EXPECT_EQ(TowerIds(store), (std::vector<std::int32_t>{3, 1}));
    }

    std::string deep(20, '[');
    EXPECT_THROW(ConfigsSerializer(SerializationSecurityMode::TrustedOnly, 8)
                     .Deserialize<ConfigsProvider>(R"({"Version":"1","Configs":)" + deep + std::string(20, ']') + "}"),
                 Engine::FormatError);
}

TEST(ConfigTypesBinderTest, RegisteredRowsAllowWhatIsBuiltOfAllowedParts)
{
    const auto& rows = Registered();
    auto& registry = TypeRegistry::Shared();
    ConfigTypesBinder binder({&rows.Tower});
    // A name missing from the registry fails the test here and counts as not allowed. Otherwise a
    // misspelt name could satisfy one of the EXPECT_FALSE lines for the wrong reason.
    auto allowed = [&](std::string_view name) {
        const RegisteredType* type = registry.FindByName(name);
        EXPECT_NE(type, nullptr) << name;
        return type && binder.IsTypeAllowed(*type);
    };
    EXPECT_TRUE(allowed("Game.Configs.TowerConfig[]"));
    EXPECT_TRUE(allowed("Core.Collections.List`1[Game.Configs.TowerConfig]"));
    EXPECT_TRUE(allowed("Core.Collections.Dictionary`2[Core.Int32,Game.Configs.TowerConfig]"));
    EXPECT_TRUE(
        allowed("Core.Collections.Dictionary`2[Core.String,Core.Collections.List`1[Game.Configs.TowerConfig]]"));
    EXPECT_FALSE(allowed("Core.Collections.Dictionary`2[Game.Configs.TowerConfig,Game.Configs.WaveConfig]"));
    // The argument is allowed but the container is not, so allowed parts alone do not make a type
    // allowed.
    EXPECT_FALSE(allowed("Core.Collections.Queue`1[Game.Configs.TowerConfig]"));
    EXPECT_FALSE(allowed("Game.Configs.WaveConfig"));
    // Core.Int32 was not given to this binder, so it brings some basic types of its own.
    EXPECT_TRUE(allowed("Core.Int32[]"));

    EXPECT_EQ(&binder.BindToType("Game", "Game.Configs.TowerConfig"), &rows.Tower);
    EXPECT_EQ(&binder.BindToType("", "Game.Configs.TowerConfig"), &rows.Tower);
    auto bound = binder.BindToName(rows.Tower);
    EXPECT_EQ(bound.AssemblyName, "Game");
    EXPECT_EQ(bound.TypeName, "Game.Configs.TowerConfig");
    try
    {
        binder.BindToType("", "Game.Configs.Nothing");
        FAIL() << "bound a missing type";
    }
    catch (const Engine::FormatError& error)
    {
        EXPECT_STREQ(error.what(),
                     "Type 'Game.Configs.Nothing' could not be resolved. Ensure the type exists and is accessible.");
    }
    EXPECT_EQ(rows.Queue.Name(), "Queue`1");
}

TEST(ConfigTypesBinderTest, ABinderFromAStoreAllowsItsRowsAndTables)
{
    auto store = TowersAndWaves();
    auto binder = ConfigTypesBinder::FromProvider(&store);
    EXPECT_TRUE(binder.IsTypeAllowed(Registered().Wave));
    EXPECT_TRUE(binder.IsTypeAllowed(TypeRegistry::Shared().TableTypeOf(Registered().Tower)));
    // A null store still yields a usable binder, one that does not allow the wave row.
    EXPECT_FALSE(ConfigTypesBinder::FromProvider(nullptr).IsTypeAllowed(Registered().Wave));
}

} // namespace
