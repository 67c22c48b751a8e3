/*
 * Runs the Ark battle HUD on a test frame loop and reads its labels, bars, icons and colours as
 * the battle state changes. The inputs arrive in two ways: the timer and the steampack gauge are
 * checked after a frame has run, while health, speed step and broker messages are checked at once.
 * The session, enemy board, time service and broker come from the shared fixture, and this file
 * adds a bunker gun and an Ark run. A test that needs a run binds it before opening the HUD.
 * Closing the HUD must end its listening, which two tests check.
 */
#include "game/modes/BattleHudTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/battle/bunker/BunkerTemplates.h"
#include "game/battle/ui/PlayerHealthBarView.h"
#include "game/contracts/modes/IArkBattleServices.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/modes/ark/ArkSessionState.h"
#include "game/modes/ark/ui/battle/ArkHudPresenter.h"
#include "game/modes/ark/ui/battle/ArkHudView.h"
#include "game/modes/ark/ui/battle/ArkSteampackGaugeView.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Quellmark;
using Engine::Handle;
using Tavrik::Services::MainInstaller;
using Ui::ArkHudPresenter;
using Ui::ArkSteampackGaugeView;

// Compared exactly with the timer's colour, so it must equal the red of the blink and not merely
// resemble it.
constexpr Engine::Color Red{1, 0, 0, 1};

// A bunker gun whose steampack state the test sets.
class HeldGun final : public Contracts::IArkBunkerAttackService
{
public:
    void Start() override {}
    void Stop() override {}
    void Update(float) override {}
    float Range() const override { return 10; }
    void SetManualAimDirection(Engine::Vector2) override {}
    void ClearManualAim() override {}
    void RefreshCardModifiers() override {}
    std::optional<Contracts::ArkSteampackHudState> TryGetSteampackState() const override { return state; }

    // Empty means that the gun has no steampack, which hides the gauge. Tests write it directly,
    // and the HUD takes it up on the next frame.
    std::optional<Contracts::ArkSteampackHudState> state;
};

// Binds the gun for each test but leaves the Ark run unbound, so a test that skips BindArk sees
// the HUD without a run.
class ArkHudTest : public Testing::BattleHudTest<ArkHudPresenter, Ui::ArkHudView>
{
protected:
    ArkHudTest()
        : BattleHudTest("en", {"common", "ui", "combatlog", "settings", "toast"})
    {
        BunkerTemplates::Register();
        MainInstaller::Bind<Contracts::IArkBunkerAttackService>(
            std::static_pointer_cast<Contracts::IArkBunkerAttackService>(gun));
    }

    // Starts the run before it is bound. The HUD shows the stage within its chapter: id 6012 reads
    // as STAGE 12.
    void BindArk(std::int32_t stageId)
    {
        ark->Begin(stageId);
        MainInstaller::Bind<Contracts::IArkSessionState>(std::static_pointer_cast<Contracts::IArkSessionState>(ark));
    }

    std::shared_ptr<HeldGun> gun = std::make_shared<HeldGun>();
    std::shared_ptr<ArkSessionState> ark = std::make_shared<ArkSessionState>();
};

TEST_F(ArkHudTest, TheStageAndItsTimeLimitShowInWholeSecondsRoundedUp)
{
    BindArk(6012);
    auto& wave = session->Wave();
    wave.WaveDurationSeconds = 130;
    // 130 minus 4.8 leaves 125.2 seconds, which rounds up to 126, or two minutes and six seconds.
    wave.WaveElapsedSeconds = 4.8f;
    auto hud = OpenHud();
    EXPECT_EQ(view->StageText()->Text(), "STAGE 12");
    const auto& timer = view->TimeLimitText();
    EXPECT_EQ(timer->Text(), "02:06") << "125.2 s left";
    EXPECT_EQ(timer->Color(), Engine::Color::White());

    // Any started second counts whole, so 0.1 reads as one second and 59.5 carries into a full
    // minute. Time below zero stays at zero. 6000 seconds are 100 minutes: there is no hour field,
    // and the minutes may take three digits.
    const std::vector<std::pair<float, std::string>> cases{
        {0.1f, "00:01"}, {0, "00:00"}, {-3, "00:00"}, {59.5f, "01:00"}, {6000, "100:00"}};
    for (const auto& [remaining, shown] : cases)
    {
        // The wave stores elapsed time, so each case is turned round: 59.5 left of 130 means 70.5
        // elapsed, and minus 3 left means 133 elapsed.
        wave.WaveElapsedSeconds = wave.WaveDurationSeconds - remaining;
        loop.RunFrame();
        EXPECT_EQ(timer->Text(), shown) << remaining;
    }
    Screenshot("ark-hud");
}

TEST_F(ArkHudTest, WithoutAnArkRunTheStageReadsZeroAndAWaveWithoutDurationShowsNoTime)
{
    // No duration with 12 seconds elapsed would leave minus 12, yet the label must show zero and
    // no negative time.
    session->Wave().WaveDurationSeconds = 0;
    session->Wave().WaveElapsedSeconds = 12;
    auto hud = OpenHud();
    EXPECT_EQ(view->StageText()->Text(), "STAGE 0");
    EXPECT_EQ(view->TimeLimitText()->Text(), "00:00");
}

TEST_F(ArkHudTest, TheTimerBlinksFromFourSecondsOnRealTimeAlsoWhileThePauseHoldsTheBattle)
{
    // Just above the limit the colour is plain white; the loop below then takes exactly 4.0, which
    // already blinks.
    EXPECT_EQ(Ui::ArkHudView::EvaluateTimerColor(4.01f), Engine::Color::White());
    // Collects which of the two states were seen. Two entries prove that both red and not-red
    // occurred, without fixing the frame on which the colour flips.
    std::set<bool> reds;
    for (int frame = 0; frame < 40; ++frame)
    {
        loop.RunFrames(1);
        reds.insert(Ui::ArkHudView::EvaluateTimerColor(4.0f) == Red);
    }
    EXPECT_EQ(reds.size(), 2u) << "at exactly four seconds it blinks between red and white";

    BindArk(6003);
    session->Wave().WaveDurationSeconds = 60;
    // 57 of 60 seconds leaves 3, inside the blinking span.
    session->Wave().WaveElapsedSeconds = 57;
    auto hud = OpenHud();
    time->RequestPause(this);
    // Must be emptied, or the two entries from the first loop would satisfy the last check by
    // themselves.
    reds.clear();
    for (int frame = 0; frame < 40; ++frame)
    {
        loop.RunFrames(1);
        reds.insert(view->TimeLimitText()->Color() == Red);
    }
    EXPECT_EQ(reds.size(), 2u);
}

TEST_F(ArkHudTest, TheBossBarFollowsTheLatestBossUntilItsDeathIsToldAsABoss)
{
    auto hud = OpenHud();
    EXPECT_FALSE(view->BossHpRoot()->IsActiveSelf());
    // Enemy 1 has a maximum of 1000, so 250 health fills a quarter of the bar. Enemy 2 has a
    // maximum of 0, which tests the division by zero.
    auto first = board->Add(1, 1000);
    board->Add(2, 0);
    broker->Publish(BossSpawnedMessage{.EnemyConfigId = 900, .InstanceId = 1});
    first->CurrentHp.SetValue(250);
    EXPECT_TRUE(view->BossHpRoot()->IsActiveSelf());
    EXPECT_FLOAT_EQ(view->BossHpSlider()->FillAmount(), 0.25f);

    // The board lets the boss go; the bar keeps the model it shares.
    board->enemies.erase(1);
    first->CurrentHp.SetValue(100);
    EXPECT_FLOAT_EQ(view->BossHpSlider()->FillAmount(), 0.1f);
    broker->Publish(EnemyDiedMessage{.InstanceId = 1, .IsBoss = false});
    EXPECT_TRUE(view->BossHpRoot()->IsActiveSelf()) << "a death not told as a boss's leaves the bar";
    // A boss's death with another instance id. The bar closes only when both the id and the boss
    // flag match, and each of these two messages fails one of them.
    broker->Publish(EnemyDiedMessage{.InstanceId = 4, .IsBoss = true});
    EXPECT_TRUE(view->BossHpRoot()->IsActiveSelf());

    broker->Publish(BossSpawnedMessage{.EnemyConfigId = 900, .InstanceId = 2});
    EXPECT_EQ(hud->ShownBossInstanceId(), 2);
    EXPECT_FLOAT_EQ(view->BossHpSlider()->FillAmount(), 0.0f) << "no maximum, an empty bar";
    first->CurrentHp.SetValue(900);
    EXPECT_FLOAT_EQ(view->BossHpSlider()->FillAmount(), 0.0f) << "the first boss is no longer heard";
    broker->Publish(EnemyDiedMessage{.InstanceId = 2, .IsBoss = true});
    EXPECT_FALSE(view->BossHpRoot()->IsActiveSelf());

    // Instance 7 was never added to the board. The bar stays hidden and the shown id goes back to
    // 0, so no earlier boss is left behind.
    broker->Publish(BossSpawnedMessage{.EnemyConfigId = 900, .InstanceId = 7});
    EXPECT_FALSE(view->BossHpRoot()->IsActiveSelf()) << "a boss the board cannot find shows nothing";
    EXPECT_EQ(hud->ShownBossInstanceId(), 0);
}

TEST_F(ArkHudTest, TheBunkerBarFollowsThePlayerAndTheSpeedIconItsStep)
{
    auto hud = OpenHud();
    auto bar = view->Owner().GetComponentsInChildren<PlayerHealthBarView>(true);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_TRUE(bar[0]->Owner().IsActiveSelf());
    // 40 health gives a ratio of 0.4, so the fixture's bunker has a maximum of 100.
    session->Player().CurrentHp.SetValue(40);
    EXPECT_FLOAT_EQ(bar[0]->LastRatio(), 0.4f);

    ASSERT_EQ(view->SpeedIcons().size(), 2u);
    // Each pair is a step and the index of its icon. There are two icons, so a step below 0 takes
    // the first and a step above 1 the last. The final 0 shows that the icon also goes back.
    for (const auto& [step, sprite] : std::vector<std::pair<int, std::size_t>>{{-1, 0}, {1, 1}, {5, 1}, {0, 0}})
    {
        time->SpeedStepIndex().SetValue(step);
        EXPECT_EQ(view->SpeedIcon()->Sprite(), view->SpeedIcons()[sprite]) << step;
    }

    service->CloseUi<ArkHudPresenter>();
    loop.RunFrames(2);
    // Ten health would move the bar to 0.1 if it still listened. The view can still be read after
    // closing, so the old 0.4 proves that the subscription ended.
    session->Player().CurrentHp.SetValue(10);
    EXPECT_FLOAT_EQ(bar[0]->LastRatio(), 0.4f) << "closed, the bar hears the bunker no more";
}

TEST_F(ArkHudTest, ASpeedTapCyclesTheStepsOrWithoutOneHoldsTheBattleUntilTheOfferIsGone)
{
    auto hud = OpenHud();
    auto speed = view->Owner().GetComponentsInChildren<Engine::Ui::Button>(true);
    Handle<Engine::Ui::Button> speedButton;
    // The view holds several buttons, and the speed button is told apart by its object's name, so
    // renaming that object in the HUD breaks this test.
    for (const auto& button : speed)
        if (button->Owner().Name() == "Speed")
            speedButton = button;
    ASSERT_TRUE(speedButton);
    speedButton->Click();
    EXPECT_EQ(time->SpeedStepIndex().Value(), 1);

    // With no step above 0 allowed, the tap cannot raise the speed and takes the other path, which
    // asks for a pause while the offer is open.
    time->MaxAllowed = 0;
    time->SpeedStepIndex().SetValue(0);
    speedButton->Click();
    // Gives the attempt to open the offer time to end and release its pause.
    loop.RunFrames(3);
    EXPECT_EQ(time->SpeedStepIndex().Value(), 0);
    // One request in total after both taps, so a tap that changes the step does not add a pause.
    EXPECT_EQ(time->requests, 1);
    // This build has no lobby, so no offer opens and the battle goes on at once.
    EXPECT_TRUE(time->pauses.empty());

    service->CloseUi<ArkHudPresenter>();
    loop.RunFrames(2);
    speedButton->Click();
    EXPECT_EQ(time->requests, 1) << "a closed HUD takes no tap";
}

// Enemies walk in from every edge of an Ark field, so what the HUD always shows stands in the row of its
// buttons along the top or in its bottom area, under the line that popups stand above, on either phone.
TEST_F(ArkHudTest, TheStageBoxAndTheBunkerBarKeepTheFieldClear)
{
    BindArk(6001);
    for (const Engine::PixelSize drawable : {Engine::PixelSize{540, 960}, Engine::PixelSize{540, 1260}})
    {
        // Set before opening, so that the HUD is laid out for this phone's size. Both phones are
        // 540 wide and differ in height only.
        ui.SetDrawableSize(drawable);
        auto hud = OpenHud();
        const auto screen = hud->Owner().GetComponent<Engine::Ui::RectTransform>()->WorldBounds();
        // Heights grow upwards, so the bottom line is the screen's lower edge plus the offset, and
        // the button row is the top 220 units.
        const float bottomLine = screen.Y + hud->BottomPanelSafeAreaOffsetY();
        const float topRow = screen.YMax() - 220;
        ASSERT_GT(hud->BottomPanelSafeAreaOffsetY(), 0.0f);
        for (const auto* name : {"StageBox", "BunkerHealth", "Speed", "Pause"})
        {
            Handle<Engine::Ui::RectTransform> part;
            for (const auto& rect : hud->Owner().GetComponentsInChildren<Engine::Ui::RectTransform>(true))
                if (rect->Owner().Name() == name)
                    part = rect;
            ASSERT_TRUE(part) << name;
            const auto bounds = part->WorldBounds();
            // A part must lie wholly below the bottom line or wholly inside the top row. One that
            // crosses either border fails, even if most of it is outside the field.
            EXPECT_TRUE(bounds.YMax() <= bottomLine || bounds.Y >= topRow)
                << name << " stands in the field from " << bounds.Y - screen.Y << " to " << bounds.YMax() - screen.Y
                << " on a " << drawable.Width << " x " << drawable.Height << " phone";
        }
        // Each size needs a newly opened HUD, so this one is closed and given two frames to go
        // before the next round.
        service->CloseUi<ArkHudPresenter>();
        loop.RunFrames(2);
    }
    ui.SetDrawableSize({1080, 1920});
}

TEST_F(ArkHudTest, WithoutItsViewTheBottomPanelStandsAtZero)
{
    auto root = Engine::SceneObject::Create("ArkHud");
    // The presenter is added to a bare object and never opened, so it has no view to measure and
    // has to answer 0.
    EXPECT_EQ(root->AddComponent<ArkHudPresenter>()->BottomPanelSafeAreaOffsetY(), 0.0f);
    // Created by hand and not through the UI service, so closing a screen would not remove it.
    root->Destroy();
}

TEST_F(ArkHudTest, TheSteampackGaugeShowsOnlyWhileTheGunHasOneAndMovesInSteps)
{
    auto hud = OpenHud();
    auto gauge = view->Owner().GetComponentsInChildren<ArkSteampackGaugeView>(true);
    ASSERT_EQ(gauge.size(), 1u);
    auto slider = gauge[0]->Owner().GetComponentsInChildren<Engine::Ui::Slider>(true)[0];
    EXPECT_FALSE(gauge[0]->IsPanelVisible());

    gun->state = Contracts::ArkSteampackHudState{.IsActive = false, .ChargeRatio = 0.5f};
    loop.RunFrame();
    EXPECT_TRUE(gauge[0]->IsPanelVisible());
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    // A step of 0.001 from the shown 0.5 is too small to redraw, so the slider keeps its old
    // value.
    gun->state->ChargeRatio = 0.501f;
    loop.RunFrame();
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f) << "a change below 0.002 is left";
    // A ratio above 1 is cut to a full bar.
    gun->state->ChargeRatio = 1.3f;
    loop.RunFrame();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);

    Handle<Engine::Ui::Image> fill;
    for (const auto& image : slider->Owner().GetComponentsInChildren<Engine::Ui::Image>(true))
        if (image->Owner().Name() == "Fill")
            fill = image;
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->Color(), ArkSteampackGaugeView::InactiveFillColor);
    // The colour follows this message at once, without a frame, and although the gun's own state
    // still says inactive.
    broker->Publish(ArkSteampackChangedMessage{.Active = true});
    EXPECT_EQ(fill->Color(), ArkSteampackGaugeView::ActiveFillColor);
    Screenshot("ark-hud-steampack");

    // Losing the steampack resets the whole gauge. The colour falls back too, although no message
    // told that the steampack ended, so the next one does not start in the active colour.
    gun->state.reset();
    loop.RunFrame();
    EXPECT_FALSE(gauge[0]->IsPanelVisible());
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_EQ(fill->Color(), ArkSteampackGaugeView::InactiveFillColor);
}

} // namespace
