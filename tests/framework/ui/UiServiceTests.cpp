/*
 * Drives a UiService through loading, opening, closing, unloading and disposing, and judges it by
 * its list of visible presenters, the warnings it logs, the presenters' journal and whether their
 * objects are doomed. Most tests build screens from prefabs registered under an address and read
 * Result() at once; the last ones load from the asset catalog and have to let frames pass. A
 * service gets its configs through Init before it opens anything, and one that has opened a screen
 * is disposed before its test ends.
 */
#include "UiFrameworkTestSupport.h"

#include "engine/async/Cancellation.h"
#include "engine/core/Error.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/PrefabRegistryUiAssetLoader.h"
#include "framework/ui/UiConfigs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Tavrik::Services::TypeKey;
using Tavrik::UiService::DeviceOrientation;
using Tavrik::UiService::PrefabRegistryUiAssetLoader;
using Tavrik::UiService::UiConfig;
using Tavrik::UiService::UiConfigs;
using Tavrik::UiService::UiInstanceId;
using Tavrik::UiService::UiService;
using Tavrik::UiService::UiServiceHost;
using Tavrik::UiService::UiSetConfig;
using Testing::OtherPresenter;
using Testing::PlainPresenter;
using Testing::TestPopupPresenter;

// Keys for the calls that take a class and an address, where the template calls name the class
// alone.
const TypeKey Plain = TypeKey::Of<PlainPresenter>();
const TypeKey Other = TypeKey::Of<OtherPresenter>();

// Made inactive before the components are added, so that none of them joins an active object. The
// canvas is there for its sorting order, which the test of lifted screens reads.
Handle<SceneObject> MakePrefab(bool other)
{
    auto prefab = SceneObject::Create(other ? "OtherPrefab" : "PlainPrefab");
    prefab->SetActive(false);
    prefab->AddComponent<Engine::Ui::Canvas>();
    if (other)
        prefab->AddComponent<OtherPresenter>();
    else
        prefab->AddComponent<PlainPresenter>();
    return prefab;
}

// A service with Plain on layer 2 and Other on layer 1; the tests below count on these numbers.
// The prefabs are registered before the loader is moved into the service, which owns it from then
// on.
class ServiceTest : public Testing::UiServiceTest
{
protected:
    ServiceTest()
    {
        auto loader = std::make_unique<PrefabRegistryUiAssetLoader>();
        loader->RegisterPrefab("ui/Plain", MakePrefab(false));
        loader->RegisterPrefab("ui/Other", MakePrefab(true));
        _service = std::make_unique<UiService>(std::move(loader));
        _service->Init(ConfigsOf({{"ui/Plain", 2, Plain}, {"ui/Other", 1, Other}}));
    }
    // Runs before the base class takes down the UI system and the journal. It may be a repeated
    // call, as one test disposes the service itself.
    ~ServiceTest() override { _service->Dispose(); }

    UiService& Service() { return *_service; }

private:
    std::unique_ptr<UiService> _service;
};

TEST_F(ServiceTest, OpeningAnOpenPresenterWarnsAndGivesTheSamePresenter)
{
    Testing::WarningLog warnings;
    // Without an address the instance takes the one in its config, so its id is "ui/Plain" and not
    // the default id.
    auto first = Service().OpenUiAsync<PlainPresenter>().Result();
    auto second = Service().OpenUiAsync<PlainPresenter>().Result();
    EXPECT_EQ(first, second);
    EXPECT_EQ(warnings.Count("Is trying to open the PlainPresenter:ui/Plain ui but is already open"), 1);
    EXPECT_THAT(Service().VisiblePresenters(), testing::ElementsAre(UiInstanceId(Plain, "ui/Plain")));
}

TEST_F(ServiceTest, ClosingWhatIsNotOpenOnlyWarns)
{
    Testing::WarningLog warnings;
    Service().LoadUiAsync<PlainPresenter>().Result();
    // The presenter is loaded but was never opened, so even a close that asks for destruction
    // leaves it loaded.
    Service().CloseUi<PlainPresenter>(true);
    EXPECT_EQ(warnings.Count("Is trying to close the PlainPresenter:ui/Plain ui but is not open"), 1);
    EXPECT_EQ(Service().GetLoadedPresenters().size(), 1u) << "destroy has no effect then";

    Service().LoadUiAsync<PlainPresenter>(true).Result();
    EXPECT_EQ(warnings.Count("The Ui PlainPresenter:ui/Plain was already loaded"), 1);
    EXPECT_FALSE(Service().IsVisible<PlainPresenter>());
}

TEST_F(ServiceTest, UnloadingAnOpenPresenterRunsNoCloseHooks)
{
    auto presenter = Service().OpenUiAsync<PlainPresenter>().Result();
    // Throws away what opening has noted, so that an empty journal afterwards speaks for the
    // unload alone.
    TakeJournal();
    Service().UnloadUi<PlainPresenter>();
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_TRUE(Service().VisiblePresenters().empty());
    // The object is doomed but not yet gone, so the handle can still be followed here.
    EXPECT_TRUE(presenter->Owner().IsDoomed());
    try
    {
        // The second unload finds nothing. The exception is caught by hand because its exact text
        // is checked, and that text names the class without an address.
        Service().UnloadUi<PlainPresenter>();
        FAIL();
    }
    catch (const Engine::KeyNotFoundError& error)
    {
        EXPECT_STREQ(error.what(), "Cannot unload UI PlainPresenter. It is not loaded.");
    }
}

TEST_F(ServiceTest, SeveralInstancesOfATypeResolveToTheFirstWithAWarning)
{
    Testing::WarningLog warnings;
    // An empty address passed on purpose gives the default id, which the warning prints as
    // "default"; only calls without an address fall back on the config's.
    auto first = Service().LoadUiAsync(Plain, "", false).Result();
    auto second = Service().OpenUiAsync(Plain, "second").Result();
    EXPECT_NE(first, second);
    // GetUi and the first IsVisible name no address, so each warns once, which makes the 2 below.
    // Both settle on the default instance, loaded first and not open, hence the false although
    // "second" is visible.
    EXPECT_EQ(Service().GetUi<PlainPresenter>(), first);
    EXPECT_FALSE(Service().IsVisible<PlainPresenter>());
    EXPECT_TRUE(Service().IsVisible(Plain, "second"));
    EXPECT_EQ(warnings.Count("[UiService] Ambiguous call for PlainPresenter: found 2 instances [default, second]. "
                             "Using 'default'. Specify instance address explicitly to avoid ambiguity."),
              2);
}

TEST_F(ServiceTest, ClosingALayerLeavesTheOthersOpen)
{
    Service().OpenUiAsync(Plain, "a").Result();
    Service().OpenUiAsync<OtherPresenter>().Result();
    Service().OpenUiAsync(Plain, "b").Result();
    // Every instance of Plain shares the layer of its class's config, so "a" and "b" both close
    // while Other, on layer 1, stays. The two closed ones are still loaded, as two is the number
    // kept.
    Service().CloseAllUi(2);
    EXPECT_THAT(Service().VisiblePresenters(), testing::ElementsAre(UiInstanceId(Other, "ui/Other")));
    EXPECT_FALSE(Service().GetUi(Plain, "a")->IsOpen());
    EXPECT_TRUE(Service().GetUi<OtherPresenter>()->IsOpen());
}

// Closed popups stay built for their next open, up to a few; the one closed longest ago beyond them is
// unloaded, and a popup opened again leaves the list.
TEST_F(ServiceTest, OnlyTheLastFewClosedPopupsStayBuilt)
{
    const std::vector<std::string> names{"a", "b", "c", "d"};
    std::vector<Handle<Tavrik::UiService::UiPresenter<>>> popups;
    for (const auto& name : names)
    {
        // The handles are held so that each object can be asked for its fate afterwards. Closing
        // "c" makes three closed popups and unloads "a"; closing "d" unloads "b".
        popups.push_back(Service().OpenUiAsync(Plain, name).Result());
        Service().CloseUi(Plain, name, false);
    }
    // The names and the expectations are counted out for two kept popups; another number must stop
    // the build here rather than fail obscurely below.
    static_assert(UiService::KeptClosedPopups == 2);
    EXPECT_TRUE(popups[0]->Owner().IsDoomed());
    EXPECT_TRUE(popups[1]->Owner().IsDoomed());
    EXPECT_FALSE(popups[2]->Owner().IsDoomed());
    EXPECT_FALSE(popups[3]->Owner().IsDoomed());

    // "c" opened again is not closed: two more closes unload "d" and keep "c", still open, built.
    EXPECT_EQ(Service().OpenUiAsync(Plain, "c").Result(), popups[2]);
    // With "c" out of the list only "d" is left in it. Closing "e" gives "d", "e"; closing "f"
    // makes three and drops "d". Had "c" stayed listed, closing "e" would have unloaded it.
    Service().OpenUiAsync(Plain, "e").Result();
    Service().CloseUi(Plain, "e", false);
    Service().OpenUiAsync(Plain, "f").Result();
    Service().CloseUi(Plain, "f", false);
    EXPECT_TRUE(popups[3]->Owner().IsDoomed());
    EXPECT_FALSE(popups[2]->Owner().IsDoomed());
    EXPECT_TRUE(Service().IsVisible(Plain, "c"));
}

// A screen that opens while a host lies over it is drawn at the host's order, opened last; once the host
// has closed it opens on its own layer again.
TEST_F(ServiceTest, AHostLiftsWhatOpensUnderItUntilItCloses)
{
    // Generic because the host and the detail are handles of different presenter classes.
    auto order = [](const auto& presenter) {
        return presenter->Owner().template GetComponent<Engine::Ui::Canvas>()->SortingOrder();
    };
    auto host = Service().OpenUiAsync<PlainPresenter>().Result();
    // Other's own layer is 1, so the 2 read below can only come from the host's lift.
    Service().LiftOpeningsOver(host);
    auto detail = Service().OpenUiAsync<OtherPresenter>().Result();
    EXPECT_EQ(order(detail), 2);
    EXPECT_EQ(order(host), 2);

    Service().CloseUi<OtherPresenter>();
    Service().CloseUi<PlainPresenter>();
    detail = Service().OpenUiAsync<OtherPresenter>().Result();
    EXPECT_EQ(order(detail), 1) << "the host's close ends its lift";
    Service().CloseUi<OtherPresenter>();
    // The host opens again but does not ask for the lift again, so the detail must come out on
    // layer 1.
    host = Service().OpenUiAsync<PlainPresenter>().Result();
    detail = Service().OpenUiAsync<OtherPresenter>().Result();
    EXPECT_EQ(order(detail), 1) << "a host lifts only while the opening that asked for it lasts";
}

// A screen opened under one drawn over it is hidden where the other lies, and the service warns of it;
// a screen that comes by itself over everything (20 to 39, and from 300) neither hides what opens after
// it nor counts as opened from the screen over it.
class OpenedUnderTest : public Testing::UiServiceTest
{};

// Opens Plain and then Other on the layers of each case and looks for the warning. For instance 10
// under 150 warns, as both are outside the ranges named above; 10 under 500 does not, because of
// the screen on top, and 20 under 150 does not, because of the one being opened.
TEST_F(OpenedUnderTest, OnlyAScreenOpenedUnderOneOpenedFromThePlayerWarns)
{
    struct Case
    {
        std::string Name;
        int Over;  // the layer of the screen open first, Plain's
        int Under; // the layer of the screen opened next, Other's
        bool Warns;
    };
    const Case cases[] = {
        {"a popup opened under a menu's popup", 60, 10, true},
        {"a popup opened under a detail over everything that the player uses", 150, 10, true},
        {"a popup opened under a banner", 20, 10, false},
        {"a popup opened under a toast", 30, 10, false},
        {"a popup opened under the retry question", 500, 10, false},
        {"a banner opened under a detail", 150, 20, false},
        {"a bottom screen under a popup", 10, 0, false},
        {"a popup opened over a banner", 10, 20, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        auto loader = std::make_unique<PrefabRegistryUiAssetLoader>();
        loader->RegisterPrefab("ui/Plain", MakePrefab(false));
        loader->RegisterPrefab("ui/Other", MakePrefab(true));
        // Layers are fixed by the configs given to Init, so each case needs a service of its own.
        UiService service(std::move(loader));
        service.Init(ConfigsOf({{"ui/Plain", c.Over, Plain}, {"ui/Other", c.Under, Other}}));
        Testing::WarningLog warnings;
        service.OpenUiAsync<PlainPresenter>().Result();
        service.OpenUiAsync(Other, "first").Result();
        // The short fragment comes first: it also catches a warning with other names or numbers,
        // which the full line checked next would miss in the cases that must stay silent.
        EXPECT_EQ(warnings.Count("opens under"), c.Warns ? 1 : 0) << testing::PrintToString(warnings.Lines());
        if (c.Warns)
            EXPECT_EQ(warnings.Count(fmt::format("OtherPresenter:first opens under PlainPresenter:ui/Plain, "
                                                 "which is drawn over it ({} over {})",
                                                 c.Over, c.Under)),
                      1)
                << testing::PrintToString(warnings.Lines());
        // Takes this case's screens away, so that the next one starts with none of them open.
        service.Dispose();
    }
}

TEST_F(ServiceTest, ClosingALayerFailsAtAPresenterWithoutAConfigAfterTheLaterOnes)
{
    auto loader = std::make_unique<PrefabRegistryUiAssetLoader>();
    loader->RegisterPrefab("ui/Plain", MakePrefab(false));
    UiService service(std::move(loader));
    service.Init(ConfigsOf({{"ui/Plain", 2, Plain}}));
    auto added = MakePrefab(true);
    // Puts a presenter on layer 2 and opens it without a config for its class, a state that
    // opening by class cannot reach.
    service.AddUi(added->GetComponent<OtherPresenter>(), 2, true);
    service.OpenUiAsync(Plain).Result();

    // The walk goes from the presenter opened last to the one opened first. Plain closes, then
    // Other's missing config throws, so Other is still listed as visible under its empty address.
    EXPECT_THAT([&] { service.CloseAllUi(2); }, testing::ThrowsMessage<Engine::KeyNotFoundError>(
                                                    testing::HasSubstr("was not present in the dictionary")));
    EXPECT_FALSE(service.GetUi<PlainPresenter>()->IsOpen()) << "opened later, so closed before the walk failed";
    EXPECT_THAT(service.VisiblePresenters(), testing::ElementsAre(UiInstanceId(Other, "")));
    service.Dispose();
}

TEST_F(ServiceTest, InitWarnsOfOddLayersAndRefusesAnEmptyAddress)
{
    UiService service(std::make_unique<PrefabRegistryUiAssetLoader>());
    Testing::WarningLog warnings;
    // One odd row for each warning: a negative layer, one above 1000, and a second row for Plain.
    // The last shows that configs are told apart by class, since its address is new.
    service.Init(ConfigsOf({{"ui/Plain", -1, Plain}, {"ui/Other", 1001, Other}, {"ui/Again", 0, Plain}}));
    EXPECT_EQ(warnings.Count("UiConfig for type 'PlainPresenter' has negative layer number (-1). This may cause "
                             "unexpected behavior."),
              1);
    EXPECT_EQ(warnings.Count("UiConfig for type 'OtherPresenter' has very high layer number (1001). Consider using "
                             "lower values for better organization."),
              1);
    EXPECT_EQ(warnings.Count("The UiConfig ui/Again was already added"), 1);
    EXPECT_EQ(warnings.Lines().size(), 3u) << "layers 0 and 1000 are fine";

    UiService refusing(std::make_unique<PrefabRegistryUiAssetLoader>());
    try
    {
        // The row with layer 1000 passes, so the exception comes from the empty address after it.
        refusing.Init(ConfigsOf({{"ui/Other", 1000, Other}, {"", 0, Plain}}));
        FAIL();
    }
    catch (const Engine::ArgumentError& error)
    {
        EXPECT_STREQ(error.what(), "UiConfig for type 'PlainPresenter' has empty address. This UI will fail to load.");
    }
    // The refused row left no config behind, so its class cannot be opened.
    EXPECT_THROW(refusing.OpenUiAsync<PlainPresenter>().Result(), Engine::KeyNotFoundError);
}

TEST_F(ServiceTest, SetsLoadOpenCloseAndRemoveTheirMembers)
{
    Service().AddUiSet({3, {UiInstanceId(Other, "ui/Other"), UiInstanceId(Plain, "ui/Plain")}});
    // An unknown set id is not treated alike by all calls: loading gives an empty list, while
    // closing, unloading and opening throw.
    EXPECT_TRUE(Service().LoadUiSetAsync(9).empty());
    EXPECT_THROW(Service().CloseAllUiSet(9), Engine::KeyNotFoundError);
    EXPECT_THROW(Service().UnloadUiSet(9), Engine::KeyNotFoundError);
    try
    {
        Service().OpenUiSetAsync(9).Result();
        FAIL();
    }
    catch (const Engine::KeyNotFoundError& error)
    {
        EXPECT_STREQ(error.what(), "UI Set with id 9 not found.");
    }

    // The results follow the order in which the set lists its members.
    auto opened = Service().OpenUiSetAsync(3).Result();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[0].As<OtherPresenter>());
    EXPECT_TRUE(opened[1].As<PlainPresenter>());
    Service().CloseAllUiSet(3);
    EXPECT_TRUE(Service().VisiblePresenters().empty());

    // Removing takes the presenters out of the service but hands them to the caller alive, unlike
    // unloading. The set itself stays defined, which is why it can be loaded again below.
    auto removed = Service().RemoveUiSet(3);
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_TRUE(Service().GetLoadedPresenters().empty());
    EXPECT_TRUE(removed[0]) << "a removed presenter's object stays";
    EXPECT_EQ(Service().LoadUiSetAsync(3).size(), 2u);
    Service().UnloadUiSet(3);
    EXPECT_TRUE(Service().GetLoadedPresenters().empty());
}

TEST_F(ServiceTest, DisposingReleasesEverythingOnce)
{
    auto presenter = Service().OpenUiAsync<PlainPresenter>().Result();
    auto root = presenter->Owner().Parent();
    EXPECT_EQ(root->Name(), "Ui");
    Service().Dispose();
    // A second call must do nothing, and the fixture's destructor adds a third.
    Service().Dispose();
    EXPECT_TRUE(Service().VisiblePresenters().empty());
    EXPECT_TRUE(Service().UiSets().empty());
    EXPECT_TRUE(root->IsDoomed());
    // Doomed objects go away as a frame passes; only then does the handle turn empty.
    Frames(1);
    EXPECT_FALSE(root);
}

TEST(UiServiceHostTest, RaisesOnlyRealChanges)
{
    std::vector<std::string> heard;
    // The events are static and outlast this test, so the listeners are tied to this token. It is
    // declared after the list they write to and is therefore destroyed before it.
    Engine::LifetimeToken owner;
    UiService::OnResolutionChanged().Add({Engine::OwnerRef(owner), [&](Engine::Vector2 from, Engine::Vector2 to) {
                                              heard.push_back(
                                                  fmt::format("size {}x{} {}x{}", from.X, from.Y, to.X, to.Y));
                                          }});
    UiService::OnOrientationChanged().Add({Engine::OwnerRef(owner), [&](DeviceOrientation from, DeviceOrientation to) {
                                               heard.push_back(fmt::format("turn {} {}", int(from), int(to)));
                                           }});
    UiServiceHost host;
    host.Observe({1080, 1920}, DeviceOrientation::Portrait);
    // Drops whatever the first observation raised; it only sets the values that later ones are
    // compared with.
    heard.clear();
    // The width differs by a single float step, which must count as no change. Lying flat or an
    // unknown orientation must not be heard either.
    host.Observe({1080.0001f, 1920}, DeviceOrientation::FaceUp);
    host.Observe({1080, 1920}, DeviceOrientation::FaceDown);
    host.Observe({1080, 1920}, DeviceOrientation::Unknown);
    EXPECT_TRUE(heard.empty());
    host.Observe({1920, 1080}, DeviceOrientation::LandscapeLeft);
    // The turn starts from 1, Portrait, so the orientations ignored above have not replaced the
    // remembered one. The size is raised before the turn.
    EXPECT_THAT(heard, testing::ElementsAre("size 1080x1920 1920x1080", "turn 1 3"));
}

// A service that loads its popup from the catalog, where an open is not finished at once and can
// be overtaken by another open or a cancel. The base class is built first, so the catalog exists
// when the service is given it.
class CatalogServiceTest : public Testing::UiServiceTest
{
protected:
    CatalogServiceTest()
        : _service(Catalog())
    {
        _service.Init(ConfigsOf({{"TestPopup", 10, TypeKey::Of<TestPopupPresenter>()}}));
    }
    ~CatalogServiceTest() override { _service.Dispose(); }

    UiService& Service() { return _service; }

private:
    UiService _service;
};

TEST_F(CatalogServiceTest, TwoOpensDuringOneLoadShareOnePresenter)
{
    Testing::WarningLog warnings;
    auto first = Service().OpenUiAsync<TestPopupPresenter>();
    // Started before any frame has passed for the first, so both opens wait on a load at the same
    // time.
    auto second = Service().OpenUiAsync<TestPopupPresenter>();
    FinishWithin(second);
    ASSERT_TRUE(first.IsSucceeded() && second.IsSucceeded());
    EXPECT_EQ(first.Result(), second.Result());
    // The hold count is read a frame later, once the surplus instance has been given back: one
    // hold remains for the one presenter.
    Frames(1);
    EXPECT_EQ(Catalog()->HoldCount("TestPopup"), 1) << "the second instance went back";
    EXPECT_EQ(warnings.Count("but is already open"), 1);
    EXPECT_EQ(Service().VisiblePresenters().size(), 1u);
}

TEST_F(CatalogServiceTest, ACancelledLoadReleasesItsInstanceWhenItArrives)
{
    Engine::CancellationSource cancel;
    auto open = Service().OpenUiAsync<TestPopupPresenter>(cancel.Token());
    // Cancelled before the load has arrived, so the open ends as cancelled with its instance still
    // on the way.
    cancel.Cancel();
    FinishWithin(open);
    EXPECT_TRUE(open.IsCancelled());
    // Gives the load time to arrive after all; the instance must then be released, leaving no hold
    // and no loaded presenter.
    Frames(3);
    EXPECT_EQ(Catalog()->HoldCount("TestPopup"), 0);
    EXPECT_TRUE(Service().GetLoadedPresenters().empty());
}

} // namespace
