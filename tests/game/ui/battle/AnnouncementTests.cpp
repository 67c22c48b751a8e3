// The wave-start and boss announcements of a running battle, opened by their controllers over the
// real templates, and the all-clear screen's hold.

#include "BattleScreenTest.h"
#include "engine/async/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/battle/gameover/GameOverPresenter.h"
#include "game/ui/battle/popups/BattlePopupControllers.h"
#include "game/ui/battle/popups/BossSpawnedPopup.h"
#include "game/ui/battle/popups/WaveStartPopup.h"

#include <gtest/gtest.h>

namespace {

using Quellmark::WaveRewardType;
using Quellmark::Ui::BossSpawnedPopupPresenter;
using Quellmark::Ui::WaveStartPopupPresenter;

// Each test creates the controllers it needs over the fixture's services and drives them through
// the session's wave field or the broker. The wave rows go to the base constructor, while the one
// boss row is added here.
class AnnouncementTest : public Testing::BattleScreenTest
{
protected:
    AnnouncementTest()
        : BattleScreenTest(Waves())
    {
        Quellmark::EnemyConfig boss;
        boss.Id = 900;
        // A borrowed key that has a text in the game's tables, so the boss's name can be looked up
        // in each tested language. No portrait is set on the row.
        boss.NameKey = Quellmark::LocalizationKeys::SkillGradeLegendary;
        configs->AddConfigs<Quellmark::EnemyConfig>([](const auto& row) { return row.Id; },
                                                    std::vector<Quellmark::EnemyConfig>{boss});
    }

    // Static, because it is called to build the base's argument, before this object's own part
    // exists.
    static std::vector<Quellmark::WaveConfig> Waves()
    {
        std::vector<Quellmark::WaveConfig> waves;
        // Index, reward type, amount. Waves 2 and 3 have a full reward; wave 4 has an amount
        // without a type and wave 5 a type without an amount, so both must stay quiet.
        const std::tuple<int, WaveRewardType, int> rows[] = {{2, WaveRewardType::Gas, 3},
                                                             {3, WaveRewardType::Mineral, 50},
                                                             {4, WaveRewardType::None, 10},
                                                             {5, WaveRewardType::Mineral, 0}};
        for (const auto& [index, type, amount] : rows)
        {
            Quellmark::WaveConfig row;
            row.Id = index;
            row.StageId = 1;
            row.WaveIndex = index;
            row.RewardType = type;
            row.RewardAmount = amount;
            waves.push_back(row);
        }
        return waves;
    }

    // A missing path fails the test by name and yields an empty string, so the remaining checks
    // still run instead of reading a null handle.
    std::string Text(const Engine::Handle<Engine::SceneObject>& root, std::string_view path) const
    {
        auto found = root->FindChild(path);
        EXPECT_TRUE(found) << path;
        return found ? found->GetComponent<Engine::Ui::Label>()->Text() : std::string();
    }
};

TEST_F(AnnouncementTest, OnlyAWaveWithAStartRewardIsAnnouncedAndTheNextReplacesIt)
{
    Quellmark::Ui::WaveStartPopupController controller(*configs, *session, *service);
    // The session's own observable field: setting it is what the controller reacts to, with no
    // battle running.
    auto& wave = session->Wave().CurrentWaveIndex;
    // 4 and 5 have rows without a usable reward; 0 and 1 have no row at all.
    for (const int quiet : {4, 5, 0, 1})
    {
        wave.SetValue(quiet);
        loop.RunFrames(3);
        EXPECT_FALSE(service->IsVisible<WaveStartPopupPresenter>()) << quiet;
    }

    wave.SetValue(2);
    loop.RunFrames(10);
    ASSERT_TRUE(service->IsVisible<WaveStartPopupPresenter>());
    auto popup = service->GetUi<WaveStartPopupPresenter>()->OwnerHandle();
    EXPECT_EQ(Text(popup, "Panel/Wave"), "웨이브 2");
    // The icon is named inside the label's text, so one string carries both the picture and the
    // amount.
    EXPECT_NE(Text(popup, "Panel/Reward").find("icon_gas"), std::string::npos);
    EXPECT_NE(Text(popup, "Panel/Reward").find("+3"), std::string::npos);

    // The next rewarded wave comes before the first banner is gone.
    wave.SetValue(3);
    loop.RunFrames(10);
    ASSERT_TRUE(service->IsVisible<WaveStartPopupPresenter>());
    // Fetched again, as the replacement need not be the same object as the first banner.
    popup = service->GetUi<WaveStartPopupPresenter>()->OwnerHandle();
    EXPECT_EQ(Text(popup, "Panel/Wave"), "웨이브 3");
    EXPECT_NE(Text(popup, "Panel/Reward").find("icon_mineral"), std::string::npos);
    EXPECT_NE(Text(popup, "Panel/Reward").find("+50"), std::string::npos);
    Screenshot("battle_wave_start_ko");

    // Paused battles do not hold it: the banner's clock is real time.
    loop.SetTimeScale(0);
    // Four seconds at 60 frames each, with the time scale at 0: a banner on game time would still
    // be up.
    loop.RunFrames(4 * 60);
    EXPECT_FALSE(service->IsVisible<WaveStartPopupPresenter>());
    controller.Dispose();
    // The field goes from 3 to 2, a real change that announced a wave earlier; after Dispose
    // nothing may answer it.
    wave.SetValue(2);
    loop.RunFrames(10);
    EXPECT_FALSE(service->IsVisible<WaveStartPopupPresenter>()) << "disposed";
}

// The warning is written in the player's language.
TEST_F(AnnouncementTest, ABossIsAnnouncedByNameWithoutAPortraitItHasNot)
{
    // The language is switched before the controller is made, and each round has a controller of
    // its own, so the warning is built from that round's texts.
    for (const char* language : {"ko", "de"})
    {
        UseLanguage(language);
        Quellmark::Ui::BossSpawnPopupController controller(*configs, *broker, *service);
        // The enemy table holds only row 900, so this id finds nothing and the message is dropped.
        broker->Publish(Quellmark::BossSpawnedMessage{.EnemyConfigId = 1234, .InstanceId = 1});
        loop.RunFrames(10);
        EXPECT_FALSE(service->IsVisible<BossSpawnedPopupPresenter>()) << "no row, no warning";

        broker->Publish(Quellmark::BossSpawnedMessage{.EnemyConfigId = 900, .InstanceId = 2});
        loop.RunFrames(20);
        ASSERT_TRUE(service->IsVisible<BossSpawnedPopupPresenter>());
        auto popup = service->GetUi<BossSpawnedPopupPresenter>()->OwnerHandle();
        // Only the warning word is coloured; the boss's name follows outside the tag.
        EXPECT_EQ(Text(popup, "Panel/Title"),
                  "<color=#F3AAA8>" + localization->Get(Quellmark::LocalizationKeys::UiBossWarning) + "</color> " +
                      localization->Get(Quellmark::LocalizationKeys::SkillGradeLegendary));
        EXPECT_EQ(Text(popup, "Panel/Title").find("Warning"), std::string::npos) << "not English in " << language;
        // The image is switched off when the row names no portrait, so no blank picture shows.
        EXPECT_FALSE(popup->FindChild("Panel/Portrait")->GetComponent<Engine::Ui::Image>()->IsEnabled());
        Screenshot(std::string("battle_boss_warning_") + language);
        loop.SetTimeScale(0);
        loop.RunFrames(4 * 60);
        EXPECT_FALSE(service->IsVisible<BossSpawnedPopupPresenter>()) << "gone after its time, paused or not";
        // The loop is shared by both rounds; left at 0, the second language would start paused.
        loop.SetTimeScale(1);
    }
}

// The HUD closes before the all-clear plays: a warning still on show must not wait under its dim.
TEST_F(AnnouncementTest, AnnouncementsStillShowingCloseWithTheHud)
{
    // Each controller is answerable for the popup it opened, so disposing of it has to close that
    // popup too.
    Quellmark::Ui::WaveStartPopupController waves(*configs, *session, *service);
    Quellmark::Ui::BossSpawnPopupController bosses(*configs, *broker, *service);
    session->Wave().CurrentWaveIndex.SetValue(2);
    broker->Publish(Quellmark::BossSpawnedMessage{.EnemyConfigId = 900, .InstanceId = 1});
    loop.RunFrames(20);
    ASSERT_TRUE(service->IsVisible<WaveStartPopupPresenter>());
    ASSERT_TRUE(service->IsVisible<BossSpawnedPopupPresenter>());

    waves.Dispose();
    bosses.Dispose();
    // Two frames are far too few for the banners' own time to run out, so their going is down to
    // Dispose.
    loop.RunFrames(2);
    EXPECT_FALSE(service->IsVisible<WaveStartPopupPresenter>());
    EXPECT_FALSE(service->IsVisible<BossSpawnedPopupPresenter>());
}

TEST_F(AnnouncementTest, TheAllClearHoldsFiveSecondsOfRealTimeAtAnySpeed)
{
    auto open = service->OpenUiAsync<Quellmark::Ui::IngameAllClearPresenter>();
    // Opening may take some frames; the cap keeps a screen that never opens from hanging the test,
    // and the assertion below stops before Result is read from an unfinished task.
    for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
        loop.RunFrame();
    ASSERT_TRUE(open.IsCompleted());
    // Stopped before the hold begins, so none of it can be counted in game time.
    loop.SetTimeScale(0);
    auto hold = open.Result()->PlayAndWaitAsync();
    // 295 frames must not be enough and 305 must be, which brackets the 300 of five seconds at 60
    // a second.
    loop.RunFrames(60 * 5 - 5);
    EXPECT_FALSE(hold.IsCompleted());
    loop.RunFrames(10);
    EXPECT_TRUE(hold.IsCompleted());
}

} // namespace
