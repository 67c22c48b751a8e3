// The whole start-up on a fresh data folder, against the game's own server inside the test: the title,
// the checks before the server, the kits, pause and language, and restarts.

#include "GameStartFixture.h"
#include "game/core/AudioFocusHandler.h"
#include "game/core/GameBootstrapper.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "backend/Database.h"
#include "backend/Server.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/audio/AudioMixer.h"
#include "engine/device/DataFolder.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Kits.h"
#include "engine/device/LinkOpener.h"
#include "engine/device/NotificationScheduler.h"
#include "engine/device/Preferences.h"
#include "engine/device/RemoteSettings.h"
#include "engine/device/Vibration.h"
#include "engine/net/HttpClient.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/IDataService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IStaminaService.h"
#include "game/contracts/boot/IBootProgress.h"
#include "game/core/GameSceneService.h"
#include "game/core/GameScreens.h"
#include "game/data/records/ProgressRecords.h"
#include "game/platform/analytics/IAnalyticsService.h"
#include "game/platform/audio/AudioService.h"
#include "game/platform/audio/CombatAudioBinder.h"
#include "game/platform/haptics/IHapticService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/notifications/ILocalNotificationGateway.h"
#include "game/platform/notifications/LocalPushNotificationService.h"
#include "game/platform/review/ReviewPromptService.h"
#include "game/platform/time/IGameTimeService.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/IServerService.h"
#include "game/shop/store/StandInStoreIapService.h"
#include "game/ui/battle/hud/HudPresenter.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"
#include "game/ui/kit/popups/NetworkRetryPopupPresenter.h"
#include "game/ui/lobby/title/TitlePresenter.h"
#include "game/ui/lobby/title/TitleView.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Quellmark::Contracts::BootPhase;
using Tavrik::Services::MainInstaller;

using GameBootstrapperTest = Testing::GameStartFixture;

TEST_F(GameBootstrapperTest, AFreshStartLogsInLoadsAndWaitsOnTheTitle)
{
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    Start(server.BaseUrl());

    ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Ready; })) << Engine::EnumToString(Phase());
    auto ui = MainInstaller::Resolve<Tavrik::UiService::IUiService>();
    EXPECT_TRUE(ui->IsVisible<Quellmark::Ui::TitlePresenter>());
    auto progress = MainInstaller::Resolve<Quellmark::Contracts::IBootProgress>();
    EXPECT_FLOAT_EQ(progress->Progress().Value(), 1.0f);
    // The title speaks the player's language once the texts are loaded.
    auto texts = MainInstaller::Resolve<Quellmark::ILocalizationService>();
    const std::string hint = texts->Get(Quellmark::LocalizationKeys::TitleTouchToStart);
    EXPECT_FALSE(hint.starts_with("[MISSING:")) << hint;
    auto title = ui->GetUi<Quellmark::Ui::TitlePresenter>();
    EXPECT_EQ(title->Owner().FindChild("Ready/Hint/Text")->GetComponent<Engine::Ui::Label>()->Text(), hint);
    EXPECT_TRUE(bootstrapper->Owner().GetComponent<Quellmark::Core::AudioFocusHandler>());
    // Holding the starting skills, grade 6 among them, is no moment to ask a new player for a review.
    auto review = std::dynamic_pointer_cast<Quellmark::ReviewPromptService>(
        MainInstaller::Resolve<Quellmark::IReviewPromptService>());
    ASSERT_TRUE(review);
    EXPECT_FALSE(review->IsEligible(Quellmark::ReviewPromptTrigger::Lobby));

    // Shutting down empties the locator.
    bootstrapper->Owner().Destroy();
    scenes.DestroyDoomed();
    bootstrapper = {};
    EXPECT_FALSE(MainInstaller::TryResolve<Quellmark::Contracts::IBootProgress>().has_value());
}

// The title waits only for what it draws: the bunker's and the arena's templates, and the folders that
// they name, load once it is ready, and the first battle finds them.
TEST_F(GameBootstrapperTest, TheTitleShowsBeforeTheBattlesTemplatesLoadAndTheBattleStillFindsThem)
{
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    Start(server.BaseUrl());
    const auto catalog = bootstrapper->Environment().Catalog;
    const auto titleShows = [] {
        auto ui = MainInstaller::TryResolve<Tavrik::UiService::IUiService>();
        return ui && *ui && (*ui)->IsVisible<Quellmark::Ui::TitlePresenter>();
    };
    ASSERT_TRUE(RunUntil(titleShows));
    EXPECT_FALSE(catalog->IsLoaded("Prefabs/Player"));
    EXPECT_FALSE(catalog->IsLoaded("battle/Arena"));
    EXPECT_FALSE(catalog->IsLoaded("bunker_base"));

    ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Ready; })) << Engine::EnumToString(Phase());
    auto scenes = std::dynamic_pointer_cast<Quellmark::Core::GameSceneService>(
        MainInstaller::Resolve<Quellmark::Contracts::IGameSceneService>());
    ASSERT_TRUE(scenes);
    // Asked for at once, the battle's scene waits for the loads to end.
    auto load = scenes->LoadGameSceneAsync();
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }));
    load.Result();
    EXPECT_TRUE(catalog->IsLoaded("Prefabs/Player"));
    EXPECT_TRUE(catalog->IsLoaded("battle/Arena"));
    EXPECT_TRUE(scenes->Player());
    EXPECT_TRUE(Engine::SceneManager::Current().FindObject("Arena"));
    auto unload = scenes->UnloadGameSceneAsync();
    ASSERT_TRUE(RunUntil([&] { return unload.IsCompleted(); }));
}

TEST_F(GameBootstrapperTest, LeavingBelowFullStaminaSchedulesItsReminderAndComingBackCancelsIt)
{
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    Start(server.BaseUrl());
    ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Ready; })) << Engine::EnumToString(Phase());

    const auto find = [&](std::int32_t id) -> std::optional<Engine::ScheduledNotification> {
        for (const auto& notification : notifications.Scheduled())
            if (notification.Id == id)
                return notification;
        return std::nullopt;
    };
    constexpr std::int32_t StaminaFull = 730001;
    constexpr std::int32_t ReturnReminder = 730002;
    ASSERT_TRUE(find(ReturnReminder)) << "the session's return reminder";

    auto stamina = MainInstaller::Resolve<Quellmark::IStaminaService>();
    ASSERT_TRUE(stamina->TrySpendForBattle());
    const auto fullAt = stamina->GetFullRecoveryTimeUtc();
    ASSERT_TRUE(fullAt);

    loop.NotifyFocus(false);
    const auto reminder = find(StaminaFull);
    ASSERT_TRUE(reminder);
    EXPECT_EQ(reminder->DeliveryTimeUtc, *fullAt);
    auto texts = MainInstaller::Resolve<Quellmark::ILocalizationService>();
    EXPECT_EQ(reminder->Title, texts->Get(Quellmark::LocalizationKeys::PushStaminaFullTitle));
    EXPECT_EQ(reminder->Channel, "tessik_reminders");

    loop.NotifyFocus(true);
    EXPECT_FALSE(find(StaminaFull));
    EXPECT_TRUE(find(ReturnReminder)) << "a fresh return reminder from the return";
}

TEST_F(GameBootstrapperTest, TheServerHearsTheDevicesLanguageAtTheFirstLoginAndTheChosenOneAfterAChange)
{
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    // Opened while the server is idle: opening checks the schema in a write of its own, which a write of
    // the server's (the saves that follow the log-in at once) would refuse.
    Backend::Database database(temp / "server" / "server" / "server.sqlite3");
    Start(server.BaseUrl());
    ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Ready; })) << Engine::EnumToString(Phase());

    const auto storedLanguage = [&] {
        Backend::Statement select(database, "SELECT language FROM accounts");
        return select.Step() ? select.Text(0) : std::string("(no account)");
    };
    // The device speaks German and nobody has chosen yet.
    EXPECT_EQ(storedLanguage(), "de");

    MainInstaller::Resolve<Quellmark::ILocalizationService>()->SetLanguage(Quellmark::Language::Ja);
    EXPECT_TRUE(RunUntil([&] { return storedLanguage() == "ja"; }, 10)) << storedLanguage();
}

TEST_F(GameBootstrapperTest, TheKitsJoinOnceStartUpIsDoneWithTheUserAndHearTheEventsAfter)
{
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    Start(server.BaseUrl());
    ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Ready; })) << Engine::EnumToString(Phase());

    const auto calls = [&](std::string_view kit, std::string_view call) {
        std::vector<Engine::KitFields> found;
        for (const auto& made : kits.Calls())
            if (made.Kit == kit && made.Call == call)
                found.push_back(made.Arguments);
        return found;
    };
    const auto text = [](const Engine::KitFields& fields, std::string_view name) {
        for (const auto& [key, value] : fields)
            if (key == name)
                if (const auto* held = std::get_if<std::string>(&value.Value))
                    return *held;
        return std::string();
    };
    EXPECT_EQ(calls("crash", "enable").size(), 1u);
    EXPECT_EQ(calls("attribution", "start").size(), 1u);
    // Each kit hears who plays, and the two user properties, although they were set before it joined.
    const auto gamerId = MainInstaller::Resolve<Quellmark::Server::IServerService>()->GamerId();
    ASSERT_FALSE(gamerId.empty());
    for (const auto& [kit, call] :
         {std::pair{"analytics", "setUserId"}, std::pair{"crash", "setUserId"}, std::pair{"attribution", "setUserId"}})
    {
        const auto told = calls(kit, call);
        ASSERT_EQ(told.size(), 1u) << kit;
        EXPECT_EQ(text(told[0], "userId"), gamerId) << kit;
    }
    std::vector<std::string> properties;
    for (const auto& fields : calls("analytics", "setUserProperty"))
        properties.push_back(text(fields, "name"));
    EXPECT_EQ(properties, (std::vector<std::string>{"highest_wave", "tutorial_progress"}));

    MainInstaller::Resolve<Quellmark::IAnalyticsService>()->LogFirstIngame();
    ASSERT_EQ(calls("analytics", "logEvent").size(), 1u);
    EXPECT_EQ(text(calls("analytics", "logEvent")[0], "name"), "first_ingame");
    EXPECT_EQ(calls("attribution", "trackEvent").size(), 1u);

    // A purchase that the store takes up is reported as an attempt, even one the player then cancels.
    auto store = std::dynamic_pointer_cast<Quellmark::Shop::StandInStoreIapService>(
        MainInstaller::Resolve<Quellmark::Contracts::IIapService>());
    ASSERT_TRUE(store);
    store->ScriptNext(Quellmark::Shop::StandInStoreOutcome::Cancel);
    auto purchase = store->PurchaseAsync("membership_vip");
    ASSERT_TRUE(RunUntil([&] { return purchase.IsCompleted(); }));
    ASSERT_EQ(calls("analytics", "logEvent").size(), 2u);
    EXPECT_EQ(text(calls("analytics", "logEvent")[1], "name"), "iap_purchase_attempt");
}

TEST_F(GameBootstrapperTest, MaintenanceStopsStartUpBeforeTheServer)
{
    std::ofstream(folder.Path() / "remote-settings.json") << R"({"is_maintenance": true})";
    // No server listens there: a call to it would fail the login.
    Start("http://127.0.0.1:9");

    ASSERT_TRUE(RunUntil([] {
        auto ui = MainInstaller::TryResolve<Tavrik::UiService::IUiService>();
        return ui && *ui && (*ui)->IsVisible<Quellmark::CommonMessagePopupPresenter>();
    }));
    auto ui = MainInstaller::Resolve<Tavrik::UiService::IUiService>();
    RunUntil([] { return false; }, 1.0);
    EXPECT_EQ(Phase(), BootPhase::LoggingIn);
    auto progress = MainInstaller::Resolve<Quellmark::Contracts::IBootProgress>();
    EXPECT_FLOAT_EQ(progress->Progress().Value(), 0.0f);

    // Its one button quits.
    ui->GetUi<Quellmark::CommonMessagePopupPresenter>()->Confirm();
    EXPECT_TRUE(loop.IsQuitRequested());
}

TEST_F(GameBootstrapperTest, ARequiredUpdateStopsStartUpBehindItsPopupWhoseButtonOpensTheStore)
{
    // The device runs 1.0.0.
    fs::create_directories(temp / "server" / "server");
    std::ofstream(temp / "server" / "server" / "version.json")
        << R"({"minimumVersion": "2.0.0", "latestVersion": "2.1.0"})";
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    Start(server.BaseUrl());

    auto popupUp = [] {
        auto ui = MainInstaller::TryResolve<Tavrik::UiService::IUiService>();
        return ui && *ui && (*ui)->IsVisible<Quellmark::CommonMessagePopupPresenter>();
    };
    ASSERT_TRUE(RunUntil(popupUp));
    RunUntil([] { return false; }, 1.0);
    EXPECT_NE(Phase(), BootPhase::Ready);
    auto ui = MainInstaller::Resolve<Tavrik::UiService::IUiService>();

    // Its one button opens the store and the popup stays.
    ui->GetUi<Quellmark::CommonMessagePopupPresenter>()->Confirm();
    RunUntil([] { return false; }, 0.5);
    EXPECT_EQ(links.Opened(), std::vector<std::string>{"https://store.quellmark.example/app"});
    EXPECT_TRUE(popupUp());
    EXPECT_FALSE(loop.IsQuitRequested());
}

TEST_F(GameBootstrapperTest, RemoteSettingsThatTimeOutThreeTimesOfferTheRetry)
{
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    Engine::ScriptedRemoteSettings hanging;
    hanging.SetFetchBehaviour(Engine::ScriptedRemoteSettings::FetchBehaviour::Wait);
    Start(server.BaseUrl(), &hanging);

    ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Failed; }));
    EXPECT_EQ(hanging.FetchCount(), 3);
    auto ui = MainInstaller::Resolve<Tavrik::UiService::IUiService>();
    auto title = ui->GetUi<Quellmark::Ui::TitlePresenter>();
    auto retry = title->Owner().FindChild("Failed/Retry");
    ASSERT_TRUE(retry);
    EXPECT_TRUE(retry->IsActiveInHierarchy()) << "the title offers the retry";

    // The remote settings answer again: the retry goes on to the title's touch.
    hanging.SetFetchBehaviour(Engine::ScriptedRemoteSettings::FetchBehaviour::Succeed);
    retry->GetComponent<Engine::Ui::Button>()->Click();
    ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Ready; })) << Engine::EnumToString(Phase());
}

// The retry question on screen, if one is asked.
Engine::Handle<Quellmark::NetworkRetryPopupView> RetryQuestion()
{
    auto ui = MainInstaller::Resolve<Tavrik::UiService::IUiService>();
    if (!ui->IsVisible<Quellmark::NetworkRetryPopupPresenter>())
        return {};
    return ui->GetUi<Quellmark::NetworkRetryPopupPresenter>()->Owner().GetComponent<Quellmark::NetworkRetryPopupView>();
}

std::string CancelCaption(const Engine::Handle<Quellmark::NetworkRetryPopupView>& view)
{
    return view->CancelButton()->Owner().FindChild("Caption")->GetComponent<Engine::Ui::Label>()->Text();
}

// A save that must reach the server offers no "cancel", only the quit. The player who quits from it gives
// the save its answer at once: no, nothing stored. Left unanswered, the save and whoever waits on it (a
// purchase that is confirmed only once it is stored) would wait until the quit has torn the game down.
TEST_F(GameBootstrapperTest, QuittingFromTheSaveQuestionEndsTheWaitingSaveUnstoredAsTheQuitBegins)
{
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    Start(server.BaseUrl());
    ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Ready; })) << Engine::EnumToString(Phase());

    auto data = MainInstaller::Resolve<Tavrik::Services::IDataService>();
    data->GetData<Quellmark::PlayerProgressData>()->HighestWaveReached = 7;
    data->SaveData<Quellmark::PlayerProgressData>();
    server.Stop();
    auto save = MainInstaller::Resolve<Quellmark::Server::IServerSaveSyncService>()->SaveImmediateAsync(
        std::nullopt, true, false, {});

    // The server client asks first; declined, the save asks again, with the quit in place of the cancel.
    const auto quitLabel = MainInstaller::Resolve<Quellmark::ILocalizationService>()->Get(
        Quellmark::LocalizationKeys::CriticalSaveQuitLabel);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(RetryQuestion()); }));
    ASSERT_NE(CancelCaption(RetryQuestion()), quitLabel);
    RunUntil([] { return false; }, 0.5);
    RetryQuestion()->CancelButton()->Click();
    ASSERT_TRUE(
        RunUntil([&] { return static_cast<bool>(RetryQuestion()) && CancelCaption(RetryQuestion()) == quitLabel; }));
    RunUntil([] { return false; }, 0.5);
    ASSERT_FALSE(save.IsCompleted());

    RetryQuestion()->CancelButton()->Click();
    EXPECT_TRUE(loop.IsQuitRequested());
    ASSERT_TRUE(save.IsCompleted()) << "the save still waits on a question that no one will answer";
    EXPECT_FALSE(save.Result());
}

TEST_F(GameBootstrapperTest, ARestartBeginsStartUpAgainFromNothing)
{
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    Start(server.BaseUrl());
    ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Ready; }));
    auto firstProgress = MainInstaller::Resolve<Quellmark::Contracts::IBootProgress>();
    const auto focusListeners = loop.FocusChanged().Count();
    const auto pauseListeners = loop.PauseChanged().Count();
    std::weak_ptr<Quellmark::IReviewPromptService> oldReview =
        MainInstaller::Resolve<Quellmark::IReviewPromptService>();
    std::weak_ptr<Quellmark::ILocalPushNotificationService> oldReminders =
        MainInstaller::Resolve<Quellmark::ILocalPushNotificationService>();
    std::weak_ptr<Quellmark::ILocalNotificationGateway> oldGateway =
        MainInstaller::Resolve<Quellmark::ILocalNotificationGateway>();
    // The services of the first start, one of them holding a pause when the restart comes.
    std::weak_ptr<Quellmark::IGameTimeService> oldTime = MainInstaller::Resolve<Quellmark::IGameTimeService>();
    std::weak_ptr<Quellmark::IAudioService> oldAudio = MainInstaller::Resolve<Quellmark::IAudioService>();
    std::weak_ptr<Quellmark::IHapticService> oldHaptics = MainInstaller::Resolve<Quellmark::IHapticService>();
    std::weak_ptr<Quellmark::IVibrationService> oldVibration = MainInstaller::Resolve<Quellmark::IVibrationService>();
    std::weak_ptr<Quellmark::ICombatAudioBinder> oldCombatAudio =
        MainInstaller::Resolve<Quellmark::ICombatAudioBinder>();
    const int pauseHolder = 0;
    oldTime.lock()->RequestPause(&pauseHolder);
    ASSERT_EQ(loop.TimeScale(), 0.0f);

    bootstrapper->RestartToTitleAsync();
    ASSERT_TRUE(RunUntil([&] {
        auto progress = MainInstaller::TryResolve<Quellmark::Contracts::IBootProgress>();
        return progress && *progress && *progress != firstProgress && Phase() == BootPhase::Ready;
    }));
    // The reminders, the notification host and the audio listen once again, not twice.
    EXPECT_EQ(loop.FocusChanged().Count(), focusListeners);
    EXPECT_EQ(loop.PauseChanged().Count(), pauseListeners);
    // The first run's review prompt and reminders are gone, so nothing of theirs hears the new game.
    EXPECT_TRUE(oldReview.expired());
    EXPECT_TRUE(oldReminders.expired());
    EXPECT_TRUE(oldGateway.expired());
    EXPECT_NE(MainInstaller::Resolve<Quellmark::ILocalPushNotificationService>(), nullptr);
    // The sound, speed and vibration services of the first start are gone, not left listening to the
    // settings and messages of the second.
    EXPECT_TRUE(oldTime.expired());
    EXPECT_TRUE(oldAudio.expired());
    EXPECT_TRUE(oldHaptics.expired());
    EXPECT_TRUE(oldVibration.expired());
    EXPECT_TRUE(oldCombatAudio.expired());
    EXPECT_EQ(loop.TimeScale(), 1.0f);
    bootstrapper = {};
    if (auto object = scenes.FindObject("GameBootstrapper"))
        bootstrapper = object->GetComponent<Quellmark::Core::GameBootstrapper>();
    EXPECT_TRUE(bootstrapper);
}

TEST_F(GameBootstrapperTest, TenRestartsInTheMiddleOfLoadingAndOfABattleLeaveAGameThatGoesOnFromTheTitle)
{
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    Start(server.BaseUrl());
    auto current = [&] {
        auto object = scenes.FindObject("GameBootstrapper");
        return object ? object->GetComponent<Quellmark::Core::GameBootstrapper>()
                      : Engine::Handle<Quellmark::Core::GameBootstrapper>{};
    };
    auto touchTheTitle = [&] {
        // The touch leads on once the flow has left its boot state.
        loop.RunFrames(2);
        auto title = MainInstaller::Resolve<Tavrik::UiService::IUiService>()->GetUi<Quellmark::Ui::TitlePresenter>();
        ASSERT_TRUE(title);
        title->Owner().FindChild("TouchToStart")->GetComponent<Engine::Ui::Button>()->Click();
    };
    auto inBattle = [&] {
        auto ui = MainInstaller::TryResolve<Tavrik::UiService::IUiService>();
        return ui && *ui && (*ui)->IsVisible<Quellmark::Ui::HudPresenter>();
    };
    auto objectsKept = [&] {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < scenes.BootScene().RootCount(); ++i)
            names.push_back(scenes.BootScene().Root(i)->Name());
        std::sort(names.begin(), names.end());
        return names;
    };
    std::vector<std::string> objectsAtTheTitle;
    for (int restart = 0; restart < 10; ++restart)
    {
        // Some restarts wait for the title, two come in the middle of a new player's first battle, with
        // its guide speaking, and the others cut the loading short at different points.
        if (restart % 3 == 0 || restart == 4 || restart == 8)
        {
            ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Ready; })) << "restart " << restart;
            if (restart == 0)
                objectsAtTheTitle = objectsKept();
        }
        else
            for (int frame = 0; frame < restart * 3; ++frame)
                loop.RunFrame();
        if (restart == 4 || restart == 8)
        {
            touchTheTitle();
            ASSERT_TRUE(RunUntil(inBattle)) << "restart " << restart;
            RunUntil([] { return false; }, 3.0);
        }
        auto running = current();
        ASSERT_TRUE(running) << "restart " << restart;
        running->RestartToTitleAsync();
        loop.RunFrame();
    }
    ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Ready; }));
    bootstrapper = current();
    ASSERT_TRUE(bootstrapper);
    EXPECT_EQ(scenes.SceneCount(), 1u) << "the battle's scene went with its start";
    EXPECT_EQ(objectsKept(), objectsAtTheTitle) << "nothing of the earlier starts is left";

    // A new player's touch still leads into the tutorial's battle.
    touchTheTitle();
    ASSERT_TRUE(
        RunUntil([&] { return scenes.FindScene(Quellmark::Core::GameSceneService::GameSceneName) != nullptr; }));
    ASSERT_TRUE(RunUntil(inBattle));
}

} // namespace
