// The combat log as the HUD makes it: relic, sub-skill and stage-box lines in its own view.

#include "BattleScreenTest.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/support/BattleRelics.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/battle/hud/HudPresenter.h"
#include "game/ui/kit/battle/CombatLogController.h"
#include "game/ui/kit/battle/CombatLogView.h"

#include <gtest/gtest.h>

namespace {

using Quellmark::Ui::CombatLogController;
using Quellmark::Ui::CombatLogView;
using Quellmark::Ui::HudPresenter;
using Tavrik::Services::MainInstaller;

// Gives the same answers for every relic and element, so the log's lines do not depend on which
// relics a player owns.
class FlatRelics final : public ::Testing::BattleRelics
{
public:
    float GetDamageMultiplier(Quellmark::ElementType) const override { return 1; }
    float GetEffectValue(std::int32_t) const override { return 12.5f; }
    std::int32_t GetEffectCap(std::int32_t) const override { return 0; }
};

// Opens the real HUD and takes the log view from it, so messages travel the same way as in a
// battle.
class CombatLogTest : public Testing::BattleScreenTest
{
protected:
    CombatLogTest()
    {
        Quellmark::RelicConfig relic;
        relic.Id = 12;
        relic.NameKey = Quellmark::LocalizationKeys::CommonConfirm;
        configs->AddConfigs<Quellmark::RelicConfig>([](const auto& row) { return row.Id; }, std::vector{relic});
        // The unit and sub-skill tables are registered but empty, so a lookup for unit 999 meets a
        // table without that row.
        configs->AddConfigs<Quellmark::UnitConfig>([](const auto& row) { return row.Id; },
                                                   std::vector<Quellmark::UnitConfig>{});
        configs->AddConfigs<Quellmark::UnitSubSkillConfig>([](const auto& row) { return row.Id; },
                                                           std::vector<Quellmark::UnitSubSkillConfig>{});
        MainInstaller::Bind<Quellmark::Contracts::IRelicService>(
            std::static_pointer_cast<Quellmark::Contracts::IRelicService>(std::make_shared<FlatRelics>()));
        hud = Open<HudPresenter>();
        view = hud->Owner().FindChild("CombatLog")->GetComponent<CombatLogView>();
    }

    Engine::Handle<HudPresenter> hud;
    Engine::Handle<CombatLogView> view;
};

// Needs no fixture, as the key lookup is static and works from the relic id alone.
TEST(CombatLogKeysTest, OnlyTheListedRelicsWriteALine)
{
    for (const int relic : {10, 12, 14, 15, 16, 17, 18, 23, 24})
        EXPECT_TRUE(CombatLogController::RelicLogKey(relic)) << relic;
    for (const int relic : {0, 11, 13, 19, 25})
        EXPECT_FALSE(CombatLogController::RelicLogKey(relic)) << relic;
}

TEST_F(CombatLogTest, ARepeatWithinItsCooldownWritesNothingButStageBoxesAlwaysWrite)
{
    ASSERT_TRUE(view);
    // Three messages leave one line: the first writes, the second falls within the cooldown, and
    // relic 11 is not a listed one.
    broker->Publish(Quellmark::RelicProcMessage{.RelicId = 12});
    broker->Publish(Quellmark::RelicProcMessage{.RelicId = 12});
    broker->Publish(Quellmark::RelicProcMessage{.RelicId = 11});
    EXPECT_EQ(view->ActiveCount(), 1u);
    // At 60 frames a second this is 0.75 s, past the cooldown but short enough that the first line
    // still shows, hence a count of 2.
    loop.RunFrames(45);
    broker->Publish(Quellmark::RelicProcMessage{.RelicId = 12});
    EXPECT_EQ(view->ActiveCount(), 2u) << "past 0.6 s it writes again";

    broker->Publish(Quellmark::UnitSubSkillProcMessage{.UnitConfigId = 999, .SubSkillId = 5});
    EXPECT_EQ(view->ActiveCount(), 2u) << "a unit without a row writes nothing";
    // Sent with no frame between them, so a cooldown on stage boxes would swallow the last two;
    // instead 2 + 3 gives 5.
    for (int i = 0; i < 3; ++i)
        broker->Publish(Quellmark::StageBoxAcquiredMessage{.Count = 1});
    EXPECT_EQ(view->ActiveCount(), 5u);

    // About 4.3 s at 60 frames a second, long enough for the newest lines to go too.
    loop.RunFrames(260);
    EXPECT_EQ(view->ActiveCount(), 0u) << "every line fades out";
}

TEST_F(CombatLogTest, NineLinesReuseTheOldestOfTheEightInThePool)
{
    // The ninth line takes over the oldest one's slot, so the count stops at 8.
    for (int i = 0; i < 9; ++i)
        broker->Publish(Quellmark::StageBoxAcquiredMessage{.Count = i});
    EXPECT_EQ(view->ActiveCount(), 8u);
    // The view is read after the close, so closing must clear the lines while the view's object
    // still exists.
    service->CloseUi<HudPresenter>();
    EXPECT_EQ(view->ActiveCount(), 0u) << "closing the HUD clears the log";
}

} // namespace
