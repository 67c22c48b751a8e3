/*
 * Checks how the remote config service fetches its values, retries, and falls back to built-in
 * defaults. Scripted remote settings decide whether a fetch succeeds, fails or hangs, while the
 * fixture moves a virtual clock frame by frame, so that time limits and pauses can be measured
 * without real waiting. The getters are read before and after a fetch to see which value wins. The
 * maintenance message additionally depends on a localization service bound in the global
 * installer.
 */
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/remote/RemoteConfigService.h"

#include "FakeLocalization.h"
#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "engine/device/RemoteSettings.h"
#include "framework/services/MainInstaller.h"
#include "game/server/ServerConfig.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using Behaviour = Engine::ScriptedRemoteSettings::FetchBehaviour;

class RemoteConfigServiceTest : public ::testing::Test
{
protected:
    RemoteConfigServiceTest()
        : _clock(new Engine::VirtualClock())
        , _loop(std::unique_ptr<Engine::Clock>(_clock))
    {}

    static RemoteConfigDefaults Defaults()
    {
        // The last entry is the name of a remote key, not a value: the service looks up its
        // purchase log switch under that name.
        return {.DevServerUrl = "http://dev.example",
                .LiveServerUrl = "http://live.example",
                .LocalServerUrl = "http://local.example",
                .AttributionPurchaseKey = "attribution_iap_log"};
    }

    // Runs frames until the fetch ends, and gives its result and the real time that it took.
    std::pair<RemoteConfigFetchResult, double> RunFetch(RemoteConfigService& service,
                                                        Engine::CancellationToken token = {})
    {
        const double start = _clock->Now();
        auto task = service.FetchAndActivateAsync(token);
        // The bound of 3600 frames is 60 seconds of virtual time, so a fetch that never ends fails
        // the test instead of blocking it.
        for (int frame = 0; frame < 60 * 60 && !task.IsCompleted(); ++frame)
            Frame();
        EXPECT_TRUE(task.IsSucceeded());
        return {task.Result(), _clock->Now() - start};
    }

    void Frame()
    {
        // Time moves first, so that a wait falling due in this step is seen by the frame that
        // follows.
        _clock->Advance(1.0 / 60.0);
        _loop.RunFrame();
    }

    // The loop owns the clock and this is only a borrowed pointer. It must stay declared before
    // the loop, whose initializer reads it.
    Engine::VirtualClock* _clock;
    Engine::Loop _loop;
    Engine::ScriptedRemoteSettings _remote;
};

TEST_F(RemoteConfigServiceTest, BeforeAnyFetchTheBuiltInValuesHold)
{
    RemoteConfigService service(&_remote, Defaults());
    EXPECT_EQ(service.ServerBaseUrl(), "http://live.example");
    EXPECT_FALSE(service.IsMaintenance());
    EXPECT_EQ(service.MaintenanceMessage(), RemoteConfigService::DefaultMaintenanceMessage);
    EXPECT_TRUE(service.IosCouponEnabled());
    EXPECT_FALSE(service.SendIapLogForAttribution());
    EXPECT_FALSE(service.ArkForceClose());
    EXPECT_EQ(service.GetServerBaseUrl(Server::ServerEnvironmentType::Dev), "http://dev.example");
    EXPECT_EQ(service.GetServerBaseUrl(Server::ServerEnvironmentType::Local), "http://local.example");
    // 9 is no named environment here; such a value gets the live address.
    EXPECT_EQ(service.GetServerBaseUrl(static_cast<Server::ServerEnvironmentType>(9)), "http://live.example");
}

TEST_F(RemoteConfigServiceTest, AFetchLoadsEveryKeyAndBlankTextsFallBack)
{
    // A text of spaces counts as blank just like an empty one, so the built-in live address stays.
    // For the switches, both "true" and "1" read as true.
    _remote.SetRemoteValues({{"live_server_url", "   "},
                             {"dev_server_url", "http://dev2.example"},
                             {"is_maintenance", "true"},
                             {"maintenance_message", ""},
                             {"ios_coupon_enabled", "false"},
                             {"attribution_iap_log", "true"},
                             {"ark_force_close", "1"}});
    RemoteConfigService service(&_remote, Defaults());

    EXPECT_EQ(RunFetch(service).first, RemoteConfigFetchResult::Success);
    EXPECT_EQ(service.ServerBaseUrl(), "http://live.example");
    EXPECT_EQ(service.GetServerBaseUrl(Server::ServerEnvironmentType::Dev), "http://dev2.example");
    EXPECT_TRUE(service.IsMaintenance());
    EXPECT_EQ(service.MaintenanceMessage(), RemoteConfigService::DefaultMaintenanceMessage);
    EXPECT_FALSE(service.IosCouponEnabled());
    EXPECT_TRUE(service.SendIapLogForAttribution());
    EXPECT_TRUE(service.ArkForceClose());
}

TEST_F(RemoteConfigServiceTest, AHangingFirstAttemptIsRetriedAfterItsLimitAndAPause)
{
    _remote.SetRemoteValues({{"is_maintenance", "true"}});
    _remote.SetFetchBehaviour(Behaviour::Wait);
    RemoteConfigService service(&_remote, Defaults());

    auto task = service.FetchAndActivateAsync({});
    // The first attempt has already begun inside the call above and keeps hanging; the new
    // behaviour applies from the second attempt on.
    _remote.SetFetchBehaviour(Behaviour::Succeed);
    for (int frame = 0; frame < 60 * 20 && !task.IsCompleted(); ++frame)
        Frame();

    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_EQ(task.Result(), RemoteConfigFetchResult::Success);
    // 8 seconds until the first attempt is given up plus a pause of 1 second; the second attempt
    // succeeds at once.
    EXPECT_NEAR(_clock->Now(), 9.0, 0.1);
    EXPECT_EQ(_remote.FetchCount(), 2);
    EXPECT_TRUE(service.IsMaintenance());
}

TEST_F(RemoteConfigServiceTest, ThreeTimeoutsAreATransientFailureAndALateAnswerStillLoads)
{
    _remote.SetFetchBehaviour(Behaviour::Wait);
    RemoteConfigService service(&_remote, Defaults());

    auto [result, seconds] = RunFetch(service);
    EXPECT_EQ(result, RemoteConfigFetchResult::TransientFailure);
    // Three attempts of 8 seconds with two pauses of 1 second between them: 24 + 2 = 26.
    EXPECT_NEAR(seconds, 26.0, 0.2);
    EXPECT_EQ(_remote.FetchCount(), 3);
    EXPECT_FALSE(service.ArkForceClose());

    _remote.SetRemoteValues({{"ark_force_close", "true"}});
    // The abandoned fetches finish only now, after the caller got its failure, and one frame is
    // enough for the service to take up their values.
    _remote.CompleteFetches();
    Frame();
    EXPECT_TRUE(service.ArkForceClose());
}

TEST_F(RemoteConfigServiceTest, FailedAttemptsAreRetriedAndEndInATransientFailure)
{
    _remote.SetFetchBehaviour(Behaviour::Fail);
    RemoteConfigService service(&_remote, Defaults());
    auto [result, seconds] = RunFetch(service);
    EXPECT_EQ(result, RemoteConfigFetchResult::TransientFailure);
    // A failed attempt ends at once, so only the two pauses of 1 second take time.
    EXPECT_NEAR(seconds, 2.0, 0.1);
    EXPECT_EQ(_remote.FetchCount(), 3);
}

TEST_F(RemoteConfigServiceTest, WithoutRemoteSettingsTheFetchIsUnavailable)
{
    RemoteConfigService service(nullptr, Defaults());
    EXPECT_EQ(RunFetch(service).first, RemoteConfigFetchResult::Unavailable);
    EXPECT_TRUE(service.IosCouponEnabled());
}

TEST_F(RemoteConfigServiceTest, CancellationReachesTheCaller)
{
    RemoteConfigService service(&_remote, Defaults());
    Engine::CancellationSource source;
    // Cancelled before the call, so the error comes out of Result rather than a fetch result.
    source.Cancel();
    EXPECT_THROW(service.FetchAndActivateAsync(source.Token()).Result(), Engine::CancelledError);

    _remote.SetFetchBehaviour(Behaviour::Fail);
    Engine::CancellationSource during;
    auto task = service.FetchAndActivateAsync(during.Token());
    // The first attempt has failed, and the service is in the pause before its retry when the
    // cancel arrives; the next frame ends the task as cancelled instead of as a transient failure.
    Frame();
    during.Cancel();
    Frame();
    EXPECT_TRUE(task.IsCancelled());
}

TEST_F(RemoteConfigServiceTest, OnlyTheBuiltInMaintenanceMessageIsLocalized)
{
    auto localization = std::make_shared<Testing::FakeLocalization>();
    localization->Texts[LocalizationKeys::MaintenanceMessage] = "Under maintenance.";
    Tavrik::Services::MainInstaller::Bind<ILocalizationService>(localization);

    RemoteConfigService service(&_remote, Defaults());
    EXPECT_EQ(service.MaintenanceMessage(), "Under maintenance.");

    // A fetched message is shown as it is, even while a localized text for the built-in one is
    // bound.
    _remote.SetRemoteValues({{"maintenance_message", "Back at 10:00."}});
    RunFetch(service);
    EXPECT_EQ(service.MaintenanceMessage(), "Back at 10:00.");

    // The binding is global and would outlive this test; the tests that expect the default message
    // would then get the localized one.
    Tavrik::Services::MainInstaller::Clean<ILocalizationService>();
}

} // namespace
