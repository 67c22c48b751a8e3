/*
 * Exercises the asset layer on small JSON tables and a test scene: loading by address or
 * registered id, sharing and replacing loads, releasing them, and the errors for what was never
 * registered. Tests start tasks on the resolver and let the Finish helpers step frames until the
 * tasks end, then look at results, callbacks and the catalog's hold and read counts. Ids are
 * registered per asset type and id type, and must be registered before they can be requested. The
 * later tests cover config values, a list's dictionary rebuild, and the helper that orders tasks
 * by completion.
 */
#include "framework/services/Assets/AssetConfigsAsset.h"
#include "framework/services/Assets/AssetLoaderUtils.h"
#include "framework/services/Assets/AssetResolverService.h"
#include "framework/services/Assets/CatalogAssetConfig.h"

#include "engine/async/CompletionSource.h"
#include "engine/core/Error.h"
#include "engine/core/JsonValue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace Tavrik::Services;
using Engine::JsonValue;
using Tavrik::DataExtensions::Pair;

using Table = std::shared_ptr<JsonValue>;
using References = std::vector<Pair<std::int32_t, std::shared_ptr<AssetReference>>>;

// Turns a task's failure into its message. An empty string means that reading the result threw
// nothing, which is why tests that only need some failure compare against "".
template <typename T>
std::string FailureOf(const Engine::Task<T>& task)
{
    try
    {
        task.Result();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "";
}

// Gives each test its own catalog of three config tables backed by real files, and a resolver with
// nothing registered. A test registers ids itself, through RegisterTables or with references it
// keeps hold of.
class AssetLayerTest : public Testing::SceneTest
{
protected:
    AssetLayerTest()
    {
        std::vector<Engine::AssetEntry> entries;
        for (std::string name : {"Configs/Units", "Configs/Waves", "Configs/Stages"})
        {
            // substr(8) drops the "Configs/" prefix, so Configs/Units is stored as Units.json. The
            // stream is a temporary and closes at the end of the next statement, so the file is
            // complete before a load opens it. Each table holds its own address as "name", which
            // lets a test tell which one it received.
            auto file = _folder / (name.substr(8) + ".json");
            std::ofstream(file) << R"({"name":")" << name << R"("})";
            Engine::AssetEntry entry;
            entry.Address = name;
            entry.Kind = Engine::AssetKind::ConfigTable;
            entry.File = file;
            entries.push_back(std::move(entry));
        }
        _catalog = Engine::AssetCatalog::FromEntries(std::move(entries));
        _resolver = std::make_unique<AssetResolverService>(_catalog);
    }

    // Each call makes a new reference object. A test that has to inspect a reference, or register
    // the same one twice, must keep the pointer from a single call.
    std::shared_ptr<AssetReference> Reference(std::string key)
    {
        return std::make_shared<AssetReference>(_catalog, key);
    }

    // Three tables by id: 1 units, 2 waves, 3 stages.
    void RegisterTables()
    {
        _resolver->AddAssets<std::int32_t>(TypeKey::Of<JsonValue>(), References{{1, Reference("Configs/Units")},
                                                                                {2, Reference("Configs/Waves")},
                                                                                {3, Reference("Configs/Stages")}});
    }

    // Steps at most five frames, so a load that never ends fails the test instead of hanging it. A
    // failed task counts as completed, and reading its result then throws. The result comes back
    // by reference and must not outlive the task: copy it or use it in the same statement when
    // passing a temporary.
    template <typename T>
    const T& Finish(const Engine::Task<T>& task)
    {
        for (int i = 0; i < 5 && !task.IsCompleted(); ++i)
            Frames(1);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    // There is no result to read here that would throw on failure, so success is checked directly.
    void Finish(const Engine::Task<>& task)
    {
        for (int i = 0; i < 5 && !task.IsCompleted(); ++i)
            Frames(1);
        EXPECT_TRUE(task.IsSucceeded());
    }

    // Lists are stored without their type, by asset type and then by id type. The cast is valid
    // only because the inner key names the same int32 type as the dictionary it is cast to. Ids
    // come out in registry order, which the registration tests rely on.
    std::vector<std::int32_t> RegisteredIds() const
    {
        std::vector<std::int32_t> ids;
        auto& lists = _resolver->AssetMap().at(TypeKey::Of<JsonValue>());
        for (const auto& [id, reference] :
             *std::static_pointer_cast<IdDictionary<std::int32_t>>(lists.at(TypeKey::Of<std::int32_t>())))
            ids.push_back(id);
        return ids;
    }

    // Members are destroyed in reverse order, so the folder with the table files outlives the
    // catalog and resolver that use it.
    Testing::TempFolder _folder;
    std::shared_ptr<Engine::AssetCatalog> _catalog;
    std::unique_ptr<AssetResolverService> _resolver;
    // Owner of the callbacks that the tests pass in. Those callbacks capture test locals by
    // reference, so a test has to see its tasks finished before it returns.
    Engine::LifetimeToken _owner;
};

// Three handles to the table exist after the load: the caller's, the callback's copy in seen, and
// the one inside the task. The last two must go before the count can show the caller's single
// hold.
TEST_F(AssetLayerTest, ALoadReportsToItsCallbackBeforeItsAwaiterAndHoldsUntilUnloaded)
{
    std::vector<std::string> journal;
    Engine::AssetHandle<JsonValue> seen;
    auto load = _resolver->LoadAssetAsync<JsonValue>(
        "Configs/Units",
        Engine::Callback<void(Engine::AssetHandle<JsonValue>)>(_owner, [&](Engine::AssetHandle<JsonValue> asset) {
            journal.push_back("callback");
            seen = asset;
        }));
    auto handle = Finish(load);
    EXPECT_EQ(journal, std::vector<std::string>{"callback"});
    EXPECT_EQ(handle.Get(), seen.Get());
    seen.Release();
    // The finished task keeps its result; only the caller's copy is left.
    load = {};
    EXPECT_EQ(_catalog->HoldCount("Configs/Units"), 1);

    // No frame runs between this call and the checks, so the release and its callback must both
    // happen before UnloadAsset returns.
    _resolver->UnloadAsset(handle, Engine::Callback<void()>(_owner, [&] { journal.push_back("unloaded"); }));
    EXPECT_EQ(journal.back(), "unloaded");
    EXPECT_EQ(_catalog->HoldCount("Configs/Units"), 0);
}

// A missing address fails the task without calling the callback, and an exception thrown by the
// callback becomes the failure of the task that ran it. Neither is thrown at the caller of
// LoadAssetAsync.
TEST_F(AssetLayerTest, AFailedOrThrowingLoadFailsItsTask)
{
    bool called = false;
    auto missing = _resolver->LoadAssetAsync<JsonValue>(
        "Configs/Nothing",
        Engine::Callback<void(Engine::AssetHandle<JsonValue>)>(_owner, [&](auto) { called = true; }));
    Frames(2);
    EXPECT_TRUE(missing.IsFailed());
    EXPECT_FALSE(called);
    EXPECT_EQ(FailureOf(missing), "The catalog has no asset of the asked type at 'Configs/Nothing'.");

    auto throwing = _resolver->LoadAssetAsync<JsonValue>(
        "Configs/Waves", Engine::Callback<void(Engine::AssetHandle<JsonValue>)>(
                             _owner, [](auto) { throw Engine::InvalidOperationError("callback failed"); }));
    Frames(2);
    EXPECT_EQ(FailureOf(throwing), "callback failed");
}

// The second request is made while the first is still loading. Both must yield the same table
// object from a single file read, yet the second still gets its own callback, once, with its own
// data argument.
TEST_F(AssetLayerTest, TwoRequestsOfOneIdShareOneLoad)
{
    RegisterTables();
    std::vector<std::int32_t> called;
    auto first = _resolver->RequestAsset<std::int32_t, JsonValue>(1, true, false);
    auto second = _resolver->RequestAsset<std::int32_t, JsonValue, std::string>(
        1, "data", true, true,
        Engine::Callback<void(std::int32_t, Table, std::string, bool)>(
            _owner, [&](std::int32_t id, Table, std::string data, bool) {
                EXPECT_EQ(data, "data");
                called.push_back(id);
            }));
    EXPECT_EQ(Finish(first).get(), Finish(second).get());
    EXPECT_EQ(Finish(first)->Find("name")->AsString(), "Configs/Units");
    EXPECT_EQ(_catalog->ReadCount(), 1);
    EXPECT_EQ(called, std::vector<std::int32_t>{1});
}

// Covers a reference whose load changes under a waiting request. The request must look at the
// reference again once its wait ends, since the load it began with may have been dropped or
// superseded; in neither case does it fail.
TEST_F(AssetLayerTest, ALoadReleasedOrReplacedWhileARequestAwaitsItEndsTheRequestCleanly)
{
    auto units = Reference("Configs/Units");
    _resolver->AddAssets<std::int32_t>(TypeKey::Of<JsonValue>(),
                                       References{{1, units}, {2, Reference("Configs/Waves")}});
    // Released before it arrives: the table is not kept, and the request yields none.
    auto released = _resolver->RequestAsset<std::int32_t, JsonValue>(1, true, false);
    // The release has to hit a load in flight. Had the request completed already, the checks below
    // would test an ordinary unload instead.
    ASSERT_FALSE(released.IsCompleted());
    _resolver->UnloadAssets<std::int32_t, JsonValue>(false);
    EXPECT_EQ(Finish(released), nullptr);
    EXPECT_FALSE(units->HasAsset());

    // Loaded anew meanwhile: the request yields the table of the load that replaced its own.
    auto replaced = _resolver->RequestAsset<std::int32_t, JsonValue>(2, true, false);
    // Loading everything starts each reference anew, including the one the request for id 2 is
    // waiting on.
    auto all = _resolver->LoadAllAssets<std::int32_t, JsonValue>(true);
    ASSERT_NE(Finish(replaced), nullptr);
    EXPECT_EQ(Finish(replaced)->Find("name")->AsString(), "Configs/Waves");
    EXPECT_EQ(Finish(all).size(), 2u);
}

// No frame is run here: the tasks are already failed when they are returned. An unknown id and an
// id type without a list both fail, and the messages name the id types as Int32 and String.
TEST_F(AssetLayerTest, UnregisteredIdsFailTheirRequests)
{
    RegisterTables();
    auto request = _resolver->RequestAsset<std::int32_t, JsonValue>(9, true, false);
    EXPECT_TRUE(request.IsFailed());
    EXPECT_EQ(FailureOf(request), "The AssetResolverService does not have the catalog reference config to load the "
                                  "necessary asset for the given JsonValue type with the given 9 id of Int32 type");
    auto byName = _resolver->RequestAsset<std::string, JsonValue>("units", true, false);
    EXPECT_NE(FailureOf(byName), "");
    auto all = _resolver->LoadAllAssets<std::string, JsonValue>(true);
    EXPECT_EQ(FailureOf(all), "The AssetResolverService does not have the 'JsonValue' asset list for the 'String' type "
                              "to load. Use the AddAssets method to add it.");
}

// One reference is registered for two asset types and first loaded as a JSON table. Asking for it
// as a Template is not an error: the request succeeds with null, and its callback still runs and
// receives that null. Callbacks therefore have to check the asset they get.
TEST_F(AssetLayerTest, AReferenceHoldingAnotherTypeYieldsNothing)
{
    auto units = Reference("Configs/Units");
    _resolver->AddAsset<std::int32_t>(TypeKey::Of<JsonValue>(), 1, units);
    _resolver->AddAsset<std::int32_t>(TypeKey::Of<Engine::Template>(), 1, units);
    Finish(_resolver->RequestAsset<std::int32_t, JsonValue>(1, true, false));
    bool called = false;
    auto wrong = _resolver->RequestAsset<std::int32_t, Engine::Template>(
        1, true, false,
        Engine::Callback<void(std::int32_t, std::shared_ptr<Engine::Template>, bool)>(_owner,
                                                                                      [&](auto, auto asset, bool) {
                                                                                          EXPECT_EQ(asset, nullptr);
                                                                                          called = true;
                                                                                      }));
    EXPECT_EQ(Finish(wrong), nullptr);
    EXPECT_TRUE(called);
}

TEST_F(AssetLayerTest, LoadingAllFollowsCompletionAndLoadsEveryReferenceAgain)
{
    RegisterTables();
    // Started together, the held table comes at once and the others arrive in the next update, in list
    // order; one at a time, the list keeps the registry's order.
    const std::pair<bool, std::vector<std::int32_t>> cases[] = {{true, {2, 1, 3}}, {false, {1, 2, 3}}};
    for (const auto& [loadAsynchronously, expected] : cases)
    {
        // Id 2 is loaded beforehand so that its table is already held when the whole list is
        // loaded. That puts it first in the concurrent case and makes no difference when loading
        // one at a time.
        Finish(_resolver->RequestAsset<std::int32_t, JsonValue>(2, true, false));
        std::vector<std::int32_t> called;
        auto all = _resolver->LoadAllAssets<std::int32_t, JsonValue>(
            loadAsynchronously,
            Engine::Callback<void(std::int32_t, Table)>(_owner, [&](std::int32_t id, Table) { called.push_back(id); }));
        const auto& loaded = Finish(all);
        std::vector<std::int32_t> ids;
        for (const auto& pair : loaded)
            ids.push_back(pair.Key);
        EXPECT_EQ(ids, expected) << (loadAsynchronously ? "together" : "one at a time");
        // Callbacks run in the same order in which the results enter the list.
        EXPECT_EQ(called, ids);
        // Passing false releases the tables but keeps the ids registered, so the next case starts
        // with the full list and nothing held.
        _resolver->UnloadAssets<std::int32_t, JsonValue>(false);
    }

    // A list that is registered but empty loads to an empty result; only a list that was never
    // registered fails.
    _resolver->AddAssets<std::int32_t>(TypeKey::Of<Engine::Sprite>(), References{});
    EXPECT_TRUE(Finish(_resolver->LoadAllAssets<std::int32_t, Engine::Sprite>(false)).empty());
}

// A later batch goes in front of the ids already there, giving 5, 1, 2, 3. A repeat is refused
// both against the registry and within one batch, and a refused call changes nothing: after the
// batch with two 7s the ids are as before.
TEST_F(AssetLayerTest, RegisteringMergesNewIdsFirstAndRefusesRepeats)
{
    RegisterTables();
    _resolver->AddAssets<std::int32_t>(TypeKey::Of<JsonValue>(), References{{5, Reference("Configs/Units")}});
    EXPECT_EQ(RegisteredIds(), (std::vector<std::int32_t>{5, 1, 2, 3}));
    EXPECT_THROW(_resolver->AddAsset<std::int32_t>(TypeKey::Of<JsonValue>(), 2, Reference("Configs/Waves")),
                 Engine::DuplicateKeyError);
    EXPECT_THROW(_resolver->AddAssets<std::int32_t>(TypeKey::Of<JsonValue>(),
                                                    References{{7, Reference("a")}, {7, Reference("b")}}),
                 Engine::DuplicateKeyError);
    EXPECT_EQ(RegisteredIds(), (std::vector<std::int32_t>{5, 1, 2, 3}));

    // One id under another id type or asset type is an entry of its own.
    _resolver->AddAsset<std::string>(TypeKey::Of<JsonValue>(), "2", Reference("Configs/Stages"));
    _resolver->AddAsset<std::int32_t>(TypeKey::Of<Engine::Sprite>(), 2, Reference("Configs/Stages"));
    EXPECT_EQ(Finish(_resolver->RequestAsset<std::string, JsonValue>("2", true, false))->Find("name")->AsString(),
              "Configs/Stages");
}

// Releasing and forgetting are separate steps. The first argument decides whether ids also leave
// the registry, and the optional span limits the call to the given ids.
TEST_F(AssetLayerTest, UnloadingReleasesAndForgetsOnlyWhenAsked)
{
    RegisterTables();
    Finish(_resolver->RequestAsset<std::int32_t, JsonValue>(1, true, false));
    Finish(_resolver->RequestAsset<std::int32_t, JsonValue>(3, true, false));
    EXPECT_EQ(_catalog->HoldCount("Configs/Units"), 1);

    // Id 8 is not registered and is passed over, while id 3 in the same call is still released and
    // removed.
    const std::vector<std::int32_t> ids{3, 8};
    _resolver->UnloadAssets<std::int32_t, JsonValue>(true, std::span<const std::int32_t>(ids));
    EXPECT_EQ(_catalog->HoldCount("Configs/Stages"), 0);
    EXPECT_EQ(RegisteredIds(), (std::vector<std::int32_t>{1, 2}));

    _resolver->UnloadAssets<std::int32_t, JsonValue>(false);
    EXPECT_EQ(_catalog->HoldCount("Configs/Units"), 0);
    // This request succeeds only because the unload before it kept id 1 registered. After the next
    // unload, which forgets the ids, the same request fails.
    Finish(_resolver->RequestAsset<std::int32_t, JsonValue>(1, true, false));
    EXPECT_EQ(_catalog->HoldCount("Configs/Units"), 1);

    _resolver->UnloadAssets<std::int32_t, JsonValue>(true);
    EXPECT_EQ(_catalog->HoldCount("Configs/Units"), 0);
    EXPECT_NE(FailureOf(_resolver->RequestAsset<std::int32_t, JsonValue>(1, true, false)), "");
    // Lists that were never registered are only logged.
    _resolver->UnloadAssets<std::string, JsonValue>(true);
}

TEST_F(AssetLayerTest, ScenesLoadAndUnloadByIdAndPath)
{
    Engine::Handle<Engine::SceneObject> board;
    // Builds the scene's content when it loads and keeps the Board it created, so that later
    // checks look at the object of the latest load.
    Scenes().RegisterScene("Arena", Engine::Callback<void(Engine::Scene&)>(
                                        _owner, [&](Engine::Scene& scene) { board = scene.CreateObject("Board"); }));
    _resolver->AddAsset<std::int32_t>(TypeKey::Of<Engine::Scene>(), 1,
                                      std::make_shared<CatalogSceneReference>(_catalog, "Arena"));
    auto instance = Finish(_resolver->LoadSceneAsync<std::int32_t>(1, SceneLoadMode::Additive, false));
    ASSERT_NE(instance.Scene, nullptr);
    EXPECT_EQ(instance.Scene->Name(), "Arena");
    // The false passed as the last argument loads the scene without activating its objects. The
    // load by path further down does activate them.
    EXPECT_FALSE(board->IsActiveSelf());

    std::vector<std::int32_t> unloaded;
    Finish(_resolver->UnloadSceneAsync<std::int32_t>(
        1, Engine::Callback<void(std::int32_t)>(_owner, [&](std::int32_t id) { unloaded.push_back(id); })));
    EXPECT_EQ(unloaded, std::vector<std::int32_t>{1});
    EXPECT_EQ(Scenes().FindScene("Arena"), nullptr);
    // The unload ended the reference's load, so the same id loads the scene again.
    auto again = Finish(_resolver->LoadSceneAsync<std::int32_t>(1, SceneLoadMode::Additive, true));
    ASSERT_NE(again.Scene, nullptr);
    EXPECT_EQ(Scenes().FindScene("Arena"), again.Scene);
    Finish(_resolver->UnloadSceneAsync<std::int32_t>(1));
    EXPECT_EQ(Scenes().FindScene("Arena"), nullptr);

    // Unloading an unregistered id finishes successfully but does not run the callback, so the
    // list keeps its single entry. Loading the same id fails its task.
    Finish(_resolver->UnloadSceneAsync<std::int32_t>(
        4, Engine::Callback<void(std::int32_t)>(_owner, [&](std::int32_t id) { unloaded.push_back(id); })));
    EXPECT_EQ(unloaded.size(), 1u);
    EXPECT_EQ(FailureOf(_resolver->LoadSceneAsync<std::int32_t>(4, SceneLoadMode::Single, true)),
              "The AssetResolverService does not have the scene config to load with the given 4 id of Int32 type. "
              "Use the AddAssets method to add it.");

    // Loading by path needs no registered id. The returned instance is what the matching unload
    // takes.
    auto byPath = Finish(_resolver->LoadSceneAsync("Arena"));
    EXPECT_TRUE(board->IsActiveSelf());
    bool done = false;
    Finish(_resolver->UnloadSceneAsync(byPath, Engine::Callback<void()>(_owner, [&] { done = true; })));
    EXPECT_TRUE(done);
    EXPECT_FALSE(CatalogSceneReference(_catalog, "Arena").ValidateAsset(std::string_view("Scenes/Arena")));
}

// The name is what follows the last slash, cut at the dot. Folders go first, so the dot in "a.b/c"
// does not cut anything and the name is "c"; "Scenes/.x" has nothing before its dot and gives an
// empty name.
TEST(CatalogAssetConfigTest, SceneNamesDropFoldersAndTheExtension)
{
    auto labels = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"battle"});
    for (const auto& [address, name] : std::vector<std::pair<std::string, std::string>>{
             {"Scenes/Level01.scene", "Level01"},
             {"Level01", "Level01"},
             {"Scenes/Level01", "Level01"},
             {"a.b/c", "c"},
             {"Scenes/.x", ""},
         })
        EXPECT_EQ(CatalogAssetConfig(1, address, "x", TypeKey::Of<Engine::Scene>(), labels).GetSceneName(), name);

    CatalogAssetConfig hero(1, "Heroes/Hero", "Assets/Hero.asset", TypeKey::Of<JsonValue>(), labels);
    // The file type comes from the third argument, not the address: "Assets/Hero.asset" gives
    // "asset", and a value without a dot is taken whole, as "Hero" is two lines below.
    EXPECT_EQ(hero.AssetFileType, "asset");
    EXPECT_EQ(hero.Labels().front(), "battle");
    EXPECT_EQ(CatalogAssetConfig(1, "", "Hero", TypeKey::Of<JsonValue>(), labels).AssetFileType, "Hero");
    // Only a config whose type is Scene has a scene name; another type throws. Labels may not be
    // null, which the constructor checks itself.
    EXPECT_THROW(hero.GetSceneName(), Engine::InvalidOperationError);
    EXPECT_THROW(CatalogAssetConfig(1, "", "Hero", TypeKey::Of<JsonValue>(), nullptr), Engine::ArgumentNullError);

    // Same id, type and labels, but another address and path: the comparer ignores those two.
    // Configs it calls equal must also hash alike, or hashed lookups would miss them.
    CatalogAssetConfig other(1, "Elsewhere", "Other.asset", TypeKey::Of<JsonValue>(), labels);
    CatalogAssetConfigComparer comparer;
    EXPECT_TRUE(comparer.Equals(hero, other));
    EXPECT_EQ(comparer.GetHashCode(hero), comparer.GetHashCode(other));
}

// Fixes the template to int ids and JSON tables for the test below.
class TableList final : public AssetConfigsAsset<std::int32_t, JsonValue>
{};

// The dictionary is null until the first OnAfterDeserialize, which builds one even for an empty
// list. A repeated id makes the rebuild throw while the earlier two entries stay, so the new
// dictionary has to be complete before it replaces the old one.
TEST(AssetConfigsAssetTest, TheDictionaryIsRebuiltOnReadingAndKeptWhenARebuildFails)
{
    TableList list;
    EXPECT_EQ(list.AssetType(), TypeKey::Of<JsonValue>());
    EXPECT_EQ(list.ConfigsDictionary(), nullptr);
    list.OnAfterDeserialize();
    ASSERT_NE(list.ConfigsDictionary(), nullptr);
    EXPECT_TRUE(list.ConfigsDictionary()->empty());

    // The reference needs no catalog because nothing is loaded here. It may stand under several
    // ids, as only the ids have to be unique.
    auto units = std::make_shared<AssetReference>(nullptr, "Configs/Units");
    list.SetConfigs({{1, units}, {2, units}});
    list.OnAfterDeserialize();
    EXPECT_EQ(list.ConfigsDictionary()->size(), 2u);
    list.SetConfigs({{1, units}, {1, units}});
    EXPECT_THROW(list.OnAfterDeserialize(), Engine::DuplicateKeyError);
    EXPECT_EQ(list.ConfigsDictionary()->size(), 2u);
}

// Only needs the loop support of its base, since the tasks are completed by hand through
// completion sources.
class InterleavedTest : public Testing::LoopTest
{};

// Slot n receives the nth task to finish, whatever its place in the input. Here c, a and b finish
// in that order, so the slots hold 3, the failure of a, and 2. Each slot yields the finished task
// itself, hence the double Result().
TEST_F(InterleavedTest, TasksComeOutInTheOrderTheyFinish)
{
    EXPECT_TRUE(AssetLoaderUtils::Interleaved<int>({}).empty());

    Engine::CompletionSource<int> a, b, c;
    auto slots = AssetLoaderUtils::Interleaved<int>({a.Task(), b.Task(), c.Task()});
    ASSERT_EQ(slots.size(), 3u);
    c.TrySetResult(3);
    a.TrySetException(std::make_exception_ptr(Engine::InvalidOperationError("a failed")));
    b.TrySetResult(2);
    // The slot for a succeeds although a failed: the failure stays inside the inner task, so one
    // bad task does not stop a caller from walking through the rest. The slots are filled as their
    // tasks complete, with no frame in between.
    ASSERT_TRUE(slots[0].IsSucceeded() && slots[1].IsSucceeded() && slots[2].IsSucceeded());
    EXPECT_EQ(slots[0].Result().Result(), 3);
    EXPECT_TRUE(slots[1].Result().IsFailed());
    EXPECT_EQ(FailureOf(slots[1].Result()), "a failed");
    EXPECT_EQ(slots[2].Result().Result(), 2);

    Engine::CompletionSource<int> late;
    Engine::CompletionSource<int> early;
    // A task that is already complete when passed in takes the first slot, even though an
    // unfinished one is listed before it.
    early.TrySetResult(1);
    auto mixed = AssetLoaderUtils::Interleaved<int>({late.Task(), early.Task()});
    EXPECT_EQ(mixed[0].Result().Result(), 1);
    late.TrySetResult(5);
    EXPECT_EQ(mixed[1].Result().Result(), 5);
}

} // namespace
