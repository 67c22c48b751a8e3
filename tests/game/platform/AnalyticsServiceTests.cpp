/*
 * Checks how analytics calls travel from the service, or from game messages through the binder, to
 * the registered providers. The first fixture uses a provider that turns calls into text lines, so
 * whole sequences can be compared, including parameter order and value types. The second registers
 * the real providers over kits that write to one in-memory sink and looks at the calls that arrive
 * there. The service keeps two kinds of state that the tests probe: the user's id and properties,
 * replayed to a late provider, and the list of units summoned in a run.
 */
#include "game/platform/analytics/AnalyticsService.h"

#include "FakeUserProfileModel.h"
#include "FixedRemoteConfig.h"
#include "engine/core/Error.h"
#include "engine/device/Kits.h"
#include "framework/services/MessageBrokerService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/platform/analytics/AnalyticsBinder.h"
#include "game/platform/analytics/AnalyticsNames.h"
#include "game/platform/analytics/AnalyticsProviders.h"
#include "game/platform/remote/IRemoteConfigService.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

// Writes down every call it gets as one line.
class RecordingProvider final : public IAnalyticsProvider
{
public:
    // Keeps a reference to the caller's vector, which has to outlive the provider. The name starts
    // each line and tells two providers apart in one test.
    explicit RecordingProvider(std::vector<std::string>& lines, std::string name = "recording")
        : _lines(lines)
        , _name(std::move(name))
    {}

    // While set, the event, id, property and disposal calls throw before they write a line.
    // ProviderName does not, so a handler can still name the provider that failed.
    bool Throws = false;

    std::string_view ProviderName() const override { return "RecordingProvider"; }
    void LogEvent(std::string_view eventName, const AnalyticsParameters* parameters) override
    {
        Fail();
        std::string line = _name + " event " + std::string(eventName);
        // A null pointer is written as (none), while an empty set of parameters would add nothing,
        // so the two can be told apart.
        if (parameters == nullptr)
            line += " (none)";
        else
            for (const auto& [key, value] : parameters->Entries())
                line += " " + key + "=" + Text(value);
        _lines.push_back(line);
    }
    void SetUserId(std::string_view userId) override
    {
        Fail();
        _lines.push_back(_name + " id " + std::string(userId));
    }
    void SetUserProperty(std::string_view name, std::optional<std::string_view> value) override
    {
        Fail();
        // A missing value means the property is taken away, which has to look different from an
        // empty text.
        _lines.push_back(_name + " property " + std::string(name) + "=" + std::string(value.value_or("(removed)")));
    }
    void Dispose() override
    {
        Fail();
        _lines.push_back(_name + " disposed");
    }

    // Texts get quotes so that '3' and the number 3 differ in the expected lines. Doubles go
    // through std::to_string with its six decimals: 0.5 becomes 0.500000.
    static std::string Text(const AnalyticsValue& value)
    {
        if (auto text = std::get_if<std::string>(&value))
            return "'" + *text + "'";
        if (auto number = std::get_if<std::int32_t>(&value))
            return std::to_string(*number);
        if (auto flag = std::get_if<bool>(&value))
            return *flag ? "true" : "false";
        return std::to_string(std::get<double>(value));
    }

private:
    void Fail() const
    {
        if (Throws)
            throw Engine::Error("provider down");
    }

    std::vector<std::string>& _lines;
    std::string _name;
};

class AnalyticsTest : public ::testing::Test
{
protected:
    // The members are ready when this body runs, so the recording provider hears everything a test
    // logs.
    AnalyticsTest() { _service.RegisterProvider(_provider); }

    std::vector<std::string> _lines;
    // Built from _lines, so it has to stay declared below it.
    std::shared_ptr<RecordingProvider> _provider = std::make_shared<RecordingProvider>(_lines);
    AnalyticsService _service;
};

TEST_F(AnalyticsTest, TypedEventsCarryTheirParametersInOrder)
{
    _service.LogFirstOpen();
    _service.LogFirstLoading();
    // Action and label are derived from the arguments: "intro" and 3 give tutorial_intro and
    // step_3.
    _service.LogTutorialStep("intro", 3);
    _service.LogShopPurchase(AnalyticsShopTypes::GoldShop, 12, "Gem", 300, 2);
    _service.LogRewardedAdResult("lobby_speed_boost", true);
    // Fields that are not filled in are still sent, as empty texts, so the event keeps the same
    // set of keys. Action and label repeat the source and the network placement.
    _service.LogAdClick({.AdSource = "net", .NetworkPlacement = "np", .Placement = "p", .Value = 0.5});

    const std::vector<std::string> expected{
        "recording event new_user_init (none)",
        "recording event first_loading action='AppOpen' label='SplashScreen'",
        "recording event tutorial_step sequence_id='intro' step_index=3 action='tutorial_intro' label='step_3'",
        "recording event shop_purchase shop_item_id=12 cost_type='Gem' cost_amount=300 quantity=2 action='Shop' "
        "label='GoldShop'",
        "recording event rewarded_ad_result placement='lobby_speed_boost' rewarded=true",
        "recording event ad_click ad_platform='' ad_source='net' ad_unit_name='' ad_format='' "
        "ad_network_placement='np' ad_creative_id='' ad_dsp_name='' ad_country_code='' placement='p' "
        "value=0.500000 currency='' action='net' label='np'",
    };
    EXPECT_EQ(_lines, expected);
}

TEST_F(AnalyticsTest, ARunReportsItsUnitsOnceEachInOrderOfFirstSummon)
{
    // Recorded before the run starts: LogIngameStart clears the list, so 9 must not appear in the
    // finish.
    _service.RecordRunUnitSummoned(9);
    _service.LogIngameStart(4);
    // The second 3 is dropped and the first keeps its place, which gives '3,1,2' and not a sorted
    // list.
    for (int id : {3, 1, 3, 2})
        _service.RecordRunUnitSummoned(id);
    _service.LogIngameFinish(4, 17, false);
    _service.LogIngameFinish(4, 1, true);

    ASSERT_EQ(_lines.size(), 3u);
    EXPECT_EQ(_lines[0], "recording event ingame_start stage=4 action='stage_4'");
    EXPECT_EQ(_lines[1], "recording event ingame_finish stage=4 wave=17 cleared=false units='3,1,2' action='stage_4' "
                         "label='wave_17'");
    // The space after the quotes belongs to the search: it makes sure that the value is empty and
    // ends there.
    EXPECT_NE(_lines[2].find("units='' "), std::string::npos) << "the list is cleared after the finish";
}

TEST_F(AnalyticsTest, AnArkFinishAddsItsDiagnosticsOnlyWhenGathered)
{
    _service.RecordRunUnitSummoned(5);
    // With nothing filled in, none of the ark_ parameters are added. The wave is reported as 1 in
    // both Ark finishes.
    _service.LogArkIngameFinish(30, true, {});
    // Numbers are cut to a readable form: 61.9 seconds become 61, 38 of 40 become '38/40' and
    // 12.345 becomes '12.3'. Fields left out here are sent as 0 or an empty text.
    _service.LogArkIngameFinish(30, false,
                                {.EndReason = "bunker",
                                 .ElapsedSeconds = 61.9f,
                                 .TotalToSpawn = 40,
                                 .Spawned = 38,
                                 .MaxDistance = 12.345f,
                                 .SpeedMultiplier = 1.5f});
    _service.LogIngameFinish(30, 2, false);

    EXPECT_EQ(_lines[0], "recording event ingame_finish stage=30 wave=1 cleared=true action='stage_30' label='wave_1'");
    EXPECT_EQ(_lines[1], "recording event ingame_finish stage=30 wave=1 cleared=false action='stage_30' "
                         "label='wave_1' ark_end_reason='bunker' ark_elapsed=61 ark_spawned='38/40' ark_alive=0 "
                         "ark_facades=0 ark_mc=0 ark_offscreen=0 ark_out_of_range=0 ark_max_dist='12.3' "
                         "ark_bunker_hp=0 ark_speed='1.5' ark_units=''");
    EXPECT_NE(_lines[2].find("units='5'"), std::string::npos) << "an Ark finish leaves the run's list alone";
}

TEST_F(AnalyticsTest, ALateProviderLearnsTheUserButNotTheEarlierEvents)
{
    // Nothing but the final state is kept for later providers: 15 replaces 12, the removed
    // tutorial_progress is forgotten, and a property with an empty name is not stored.
    _service.SetUserId("gamer-7");
    _service.SetUserProperty("highest_wave", "12");
    _service.SetUserProperty("tutorial_progress", "3");
    _service.SetUserProperty("highest_wave", "15");
    _service.SetUserProperty("tutorial_progress", std::nullopt);
    _service.SetUserProperty("", "ignored");
    _service.LogFirstIngame();

    std::vector<std::string> late;
    // Registering replays the id and then the remaining property. The event logged before it is
    // missing from the expected list, since events are not stored.
    _service.RegisterProvider(std::make_shared<RecordingProvider>(late, "late"));
    // A null provider is ignored; the next event still goes through.
    _service.RegisterProvider(nullptr);
    _service.LogPurchaseUnit(8);

    const std::vector<std::string> expected{"late id gamer-7", "late property highest_wave=15",
                                            "late event purchase_unit unit_id=8"};
    EXPECT_EQ(late, expected);
}

TEST_F(AnalyticsTest, AThrowingProviderIsLoggedAndTheNextStillHearsTheEvent)
{
    std::vector<std::string> second;
    _service.RegisterProvider(std::make_shared<RecordingProvider>(second, "second"));
    // The failing provider was registered first, so the second one hears something only if the
    // error is caught for each provider separately.
    _provider->Throws = true;

    // Has to exist before the calls, since it counts the errors logged while it is alive: three
    // calls with one failure each.
    Testing::ExpectLogError expected("[Analytics] Provider");
    _service.LogRewardedAdBypass("daily_shop_free_item");
    _service.SetUserId("gamer-1");
    _service.Dispose();

    EXPECT_EQ(expected.Count(), 3);
    const std::vector<std::string> heard{"second event rewarded_ad_bypass placement='daily_shop_free_item'",
                                         "second id gamer-1", "second disposed"};
    EXPECT_EQ(second, heard);
    // Logged after disposal, so neither provider is left to hear it and the count stays at 3.
    _service.LogFirstOpen();
    EXPECT_EQ(second.size(), 3u) << "disposal empties the list";
}

TEST_F(AnalyticsTest, TheBinderStartsEachRunOnceAndReportsPurchasesWithTheLevel)
{
    Tavrik::Services::MessageBrokerService broker;
    Testing::FakeUserProfileModel profile;
    // Set before the purchase; it comes back as player_level=6 in the purchase event, which the
    // shop message itself does not carry.
    profile.Level().SetValue(6);
    AnalyticsBinder binder(broker, _service, profile);

    // Nine messages, three phases in each of three waves, lead to a single ingame_start: later
    // waves and phases of the same run must not start it again.
    for (int wave = 1; wave <= 3; ++wave)
        for (GamePhase phase : {GamePhase::Preparing, GamePhase::Spawning, GamePhase::Fighting})
            broker.Publish(WavePhaseChangedMessage{.NewPhase = phase, .StageId = 2, .WaveIndex = wave});
    // A message with IsSummoned = false is not a summon, so the finish lists only unit 7.
    broker.Publish(UnitSummonedMessage{.UnitConfigId = 4, .IsSummoned = false});
    broker.Publish(UnitSummonedMessage{.UnitConfigId = 7, .IsSummoned = true});
    broker.Publish(MilestoneProgressChangedMessage{.HighestWaveReached = 21});
    broker.Publish(IapPurchaseSucceededMessage{
        .ProductId = "gem_1", .TransactionId = "t1", .Price = 1.99, .Currency = "USD", .ProductName = "Gems"});
    _service.LogIngameFinish(2, 3, false);
    binder.Dispose();
    // Published after the binder is disposed: a line with highest_wave=22 would mean that it still
    // listens.
    broker.Publish(MilestoneProgressChangedMessage{.HighestWaveReached = 22});

    const std::vector<std::string> expected{
        "recording event ingame_start stage=2 action='stage_2'",
        "recording property highest_wave=21",
        "recording event iap_purchase_success product_id='gem_1' transaction_id='t1' value=1.990000 currency='USD' "
        "product_name='Gems' player_level=6",
        "recording event ingame_finish stage=2 wave=3 cleared=false units='7' action='stage_2' label='wave_3'",
    };
    EXPECT_EQ(_lines, expected);
}

// Three kits write to one sink under different names, so a test can see which of them a call
// reached. The sink and the kits are declared before the service, whose providers are built on
// them.
class KitProvidersTest : public ::testing::Test
{
protected:
    Engine::MemoryKitSink _sink;
    Engine::AnalyticsKit _analyticsKit{_sink, "analytics"};
    Engine::CrashKit _crashKit{_sink, "crash"};
    Engine::AttributionKit _attributionKit{_sink, "attribution"};
    Testing::FixedRemoteConfig _remote;
    AnalyticsService _service;

    void RegisterAll()
    {
        _service.RegisterProvider(std::make_shared<DevLogAnalyticsProvider>());
        _service.RegisterProvider(std::make_shared<SdkAnalyticsProvider>(_analyticsKit, _crashKit));
        _service.RegisterProvider(std::make_shared<AttributionAnalyticsProvider>(_attributionKit, _remote));
        // Registering may leave calls of its own in the sink; clearing it here lets the tests
        // count from zero.
        _sink.Clear();
    }

    // Matches on a part of the kit's name, keeps the order of the sink and returns copies.
    // Pointers into the result are good only as long as the caller holds on to it.
    std::vector<Engine::KitCall> CallsOf(std::string_view kit) const
    {
        std::vector<Engine::KitCall> calls;
        for (const auto& call : _sink.Calls())
            if (call.Kit.find(kit) != std::string::npos)
                calls.push_back(call);
        return calls;
    }

    static const Engine::KitValue* Argument(const Engine::KitCall& call, std::string_view name)
    {
        for (const auto& [key, value] : call.Arguments)
            if (key == name)
                return &value;
        return nullptr;
    }

    // The value has to hold KitFields, or std::get throws. Null means that the name is missing,
    // while a field that is there without a value still gives a pointer.
    static const Engine::KitValue* Field(const Engine::KitValue& fields, std::string_view name)
    {
        for (const auto& [key, value] : std::get<Engine::KitFields>(fields.Value))
            if (key == name)
                return &value;
        return nullptr;
    }
};

TEST_F(KitProvidersTest, APurchaseReachesTheAttributionKitOnlyWhileTheRemoteSwitchAllowsIt)
{
    RegisterAll();
    // Filled without a product name, so that the test can see what happens to a key that is
    // missing.
    AnalyticsParameters purchase;
    purchase.Set(AnalyticsParamKeys::ProductId, std::string("gem_1"));
    purchase.Set(AnalyticsParamKeys::Value, 4.99);
    purchase.Set(AnalyticsParamKeys::PlayerLevel, 3);

    _service.LogEvent(AnalyticsEventNames::IapPurchaseSuccess, &purchase);
    // The switch is off at first and holds back the attribution kit alone; the analytics kit gets
    // the purchase either way.
    EXPECT_TRUE(CallsOf("attribution").empty());
    ASSERT_EQ(CallsOf("analytics").size(), 1u);

    // Changed after registration, so the provider has to ask the remote configuration at each
    // event and not once when it is built.
    _remote.SendIap = true;
    _service.LogEvent(AnalyticsEventNames::IapPurchaseSuccess, &purchase);
    // Kept in a local because the pointers below lead into it.
    const auto tracked = CallsOf("attribution");
    ASSERT_EQ(tracked.size(), 1u);
    const Engine::KitValue* semantic = nullptr;
    const Engine::KitValue* custom = nullptr;
    // The call carries two sets of fields, told apart by position alone: the first one found is
    // taken as the semantic set and the next as the custom one.
    for (const auto& [key, value] : tracked[0].Arguments)
        if (std::holds_alternative<Engine::KitFields>(value.Value))
            (semantic ? custom : semantic) = &value;
    ASSERT_TRUE(semantic && custom);
    EXPECT_EQ(*Field(*semantic, "productID"), Engine::KitValue("gem_1"));
    EXPECT_EQ(*Field(*semantic, "inAppPurchased"), Engine::KitValue(true));
    // The field is there but empty. Were it left out altogether, Field would return null and could
    // not be dereferenced here.
    EXPECT_EQ(*Field(*semantic, "name"), Engine::KitValue()) << "a missing key gives no value";
    // The price sits inside a list with one product, not beside the product id. The player level
    // goes under its own name into the custom set.
    const auto& products = std::get<Engine::KitList>(Field(*semantic, "products")->Value);
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(*Field(products[0], "price"), Engine::KitValue(4.99));
    EXPECT_EQ(*Field(*custom, "player_level"), Engine::KitValue(3));
}

TEST_F(KitProvidersTest, TheAnalyticsKitGetsSwitchesAsIntegersAndTheCrashKitTheUserId)
{
    RegisterAll();
    _service.LogRewardedAdResult("ark_gacha_refresh", false);
    _service.SetUserId("gamer-9");
    // The second id is empty, so two calls to the service should leave one at the crash kit.
    _service.SetUserId("");

    const auto analytics = CallsOf("analytics");
    // At least one and not exactly one, since setting the user id may reach this kit as well. The
    // event was logged first, so it is at index 0.
    ASSERT_GE(analytics.size(), 1u);
    std::optional<Engine::KitValue> rewarded;
    for (const auto& [key, value] : analytics[0].Arguments)
        if (std::holds_alternative<Engine::KitFields>(value.Value))
            rewarded = *Field(value, "rewarded");
    // false arrives as the 64-bit integer 0 and not as a bool. Had no set of fields been found,
    // the optional would be empty and the comparison would fail.
    EXPECT_EQ(rewarded, Engine::KitValue(std::int64_t{0}));
    EXPECT_EQ(CallsOf("crash").size(), 1u) << "an empty id is not passed to crash reporting";
}

} // namespace
