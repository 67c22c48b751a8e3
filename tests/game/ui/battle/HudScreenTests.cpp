// The battle HUD as the game builds it: the real templates, art and texts over a scripted battle
// session, played by taps.

#include "BattleScreenTest.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/contracts/tutorial/ITutorialTargetRegistry.h"
#include "game/data/messages/SkillMessages.h"
#include "game/ui/battle/actionbar/ActionBarView.h"
#include "game/ui/battle/craft/CraftPanelView.h"
#include "game/ui/battle/hud/HudPresenter.h"
#include "game/ui/battle/hud/HudView.h"
#include "game/ui/battle/hud/ResourceGainLabel.h"
#include "game/ui/battle/skills/SkillCellView.h"
#include "game/ui/battle/skills/SkillDetailPopup.h"
#include "game/ui/battle/skills/SkillGridPresenter.h"
#include "game/ui/battle/skills/SkillGridView.h"
#include "game/ui/kit/tooltips/CurrencyTooltipPopupPresenter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using Engine::Handle;
using Quellmark::ElementType;
using Quellmark::SkillId;
using Quellmark::Ui::HudPresenter;
using Quellmark::Ui::HudView;
using Quellmark::Ui::SkillCellView;
using Quellmark::Ui::SkillDetailPopupPresenter;

// The scripted draw hands out FireOne and a merge of it yields FireTwo, so these two ids are both
// ends of one merge.
const SkillId FireOne = SkillId::Create(ElementType::Fire, 1);
const SkillId FireTwo = SkillId::Create(ElementType::Fire, 2);

// Keeps the open HUD's root so that the helpers can reach widgets by their path below it. All of
// them but PressBoard go through root, so a test calls OpenHud first and stops if it fails.
class HudScreenTest : public Testing::BattleScreenTest
{
protected:
    // Replaces both handles on each call, so a test that closes the HUD and opens it again gets
    // paths resolved in the new one. If the open fails, root is left empty and hud is not
    // dereferenced.
    Handle<HudPresenter> OpenHud()
    {
        hud = Open<HudPresenter>();
        root = hud ? hud->OwnerHandle() : Handle<Engine::SceneObject>();
        return hud;
    }

    std::string Text(std::string_view path) const { return Find(path)->GetComponent<Engine::Ui::Label>()->Text(); }
    // A path that is not found fails the test by name but does not end it, and the empty handle
    // goes back to the caller.
    Handle<Engine::SceneObject> Find(std::string_view path) const
    {
        auto found = root->FindChild(path);
        EXPECT_TRUE(found) << path;
        return found;
    }
    // Goes from skill to cell through the grid index, the same mapping for each element and grade,
    // and looks the cell up afresh on each call.
    Handle<SkillCellView> Cell(SkillId skill) const
    {
        auto grid = Find("BottomPanel/SkillGrid")->GetComponent<Quellmark::Ui::SkillGridView>();
        return grid->GetCell(skill.ToGridIndex());
    }
    // Clicks the button component itself, so no pointer input is involved. PressBoard is the
    // helper for tests that depend on who receives a press.
    void TapCell(SkillId skill) const
    {
        Cell(skill)->Owner().FindChild("Hit")->GetComponent<Engine::Ui::Button>()->Click();
    }
    void Draw() const { Find("BottomPanel/ActionBar/DrawSlot/Button")->GetComponent<Engine::Ui::Button>()->Click(); }
    // A press and its release on the board, in drawable pixels.
    void PressBoard()
    {
        // Press and release go in as two snapshots with a frame after each, so the UI handles the
        // press before it hears of the release.
        for (const auto phase : {Engine::PointerPhase::Down, Engine::PointerPhase::Up})
        {
            Engine::InputSnapshot input;
            input.Pointers.push_back({.Phase = phase, .Id = Engine::MousePointerId, .Position = {540, 1500}});
            ui.ProcessInput(input);
            loop.RunFrame();
        }
    }

    Handle<HudPresenter> hud;
    Handle<Engine::SceneObject> root;
};

TEST(HudViewTest, TimerRoundsUpToWholeSecondsAsMinutesAndSeconds)
{
    // A started second counts as a whole one: 61.2 becomes 62 and reads 01:02, and 0.4 still reads
    // 00:01, so 00:00 means the time is really up. A whole 59.0 is not pushed to 60, and a
    // negative time is held at zero.
    const std::pair<float, const char*> cases[] = {{61.2f, "01:02"}, {0.4f, "00:01"},  {0, "00:00"},
                                                   {-3, "00:00"},    {59.0f, "00:59"}, {600, "10:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(HudView::FormatTimer(seconds), text) << seconds;
}

TEST_F(HudScreenTest, ADrawnSkillCountsOnlyWhenItsTrailLands)
{
    ASSERT_TRUE(OpenHud());
    // The landing is a plain publish: while it is delivered no handler may change subscriptions.
    Engine::LifetimeToken listener;
    // Gets one entry for each landing, holding whether the broker was publishing at that moment.
    // The last check therefore proves two things: a single landing, and one delivered inside a
    // publish.
    std::vector<bool> publishing;
    broker->Subscribe<Quellmark::SkillTrailArrivedMessage>(
        {listener, [&](const Quellmark::SkillTrailArrivedMessage&) { publishing.push_back(broker->IsPublishing()); }});
    EXPECT_EQ(Text("BottomPanel/SkillCount/Count"), "0/25");
    Draw();
    EXPECT_EQ(gacha->Draws, 1);
    // The inventory owns the copy as soon as it is drawn. Only the display waits: it shows held
    // minus pending, here 1 - 1 = 0.
    EXPECT_EQ(session->SkillInventory().GetSlot(FireOne).Count, 1);
    EXPECT_FALSE(Cell(FireOne)->IsCountShown()) << "in flight";
    EXPECT_EQ(Text("BottomPanel/SkillCount/Count"), "0/25");
    EXPECT_EQ(Text("BottomPanel/FireCount/Count"), "0");

    // Long enough for the trail to land, which clears the pending copy and lets the cell and both
    // counters show it.
    loop.RunFrames(30);
    EXPECT_TRUE(Cell(FireOne)->IsCountShown());
    EXPECT_EQ(Text("BottomPanel/SkillCount/Count"), "1/25");
    EXPECT_EQ(Text("BottomPanel/FireCount/Count"), "1");
    EXPECT_EQ(Text("BottomPanel/ActionBar/DrawSlot/Button/Cost"), "24");
    EXPECT_EQ(publishing, std::vector<bool>{true});
}

TEST_F(HudScreenTest, ACopyMergedWhileInFlightLeavesTheCountsAtZero)
{
    // Copies added this way have no trail and so are never pending. With the draw on top, three
    // are held and one is in flight, which gives the 2/25 below.
    gacha->Add(FireOne, 2);
    ASSERT_TRUE(OpenHud());
    Draw();
    EXPECT_EQ(Text("BottomPanel/SkillCount/Count"), "2/25");
    // The third copy is merged away before its trail lands: held 0, still pending 1.
    ASSERT_TRUE(gacha->MergeSkill(FireOne));
    // Held minus pending would be 0 - 1 = -1 here, so the counters have to stop at zero.
    EXPECT_EQ(Text("BottomPanel/SkillCount/Count"), "0/25");
    EXPECT_EQ(Text("BottomPanel/FireCount/Count"), "0");
}

TEST_F(HudScreenTest, ACopyWithoutATrailCountsAtOnce)
{
    ASSERT_TRUE(OpenHud());
    // With the trail hidden its arrival comes inside the draw's own publish, so the HUD and the grid
    // must already have heard the draw to count it.
    Find("SkillAcquireVfx")->SetActive(false);
    Draw();
    // No frame has run since the draw, so the count can only have come from the draw's own message
    // handling.
    EXPECT_EQ(Text("BottomPanel/SkillCount/Count"), "1/25");
    EXPECT_EQ(Text("BottomPanel/FireCount/Count"), "1");
    EXPECT_TRUE(Cell(FireOne)->IsCountShown());
}

TEST_F(HudScreenTest, ACopyFliesFromWhereItWasMade)
{
    ASSERT_TRUE(OpenHud());
    Find("BottomPanel/ActionBar/CraftSlot/Button")->GetComponent<Engine::Ui::Button>()->Click();
    // The craft panel has to be open before its button's position is read as the expected start.
    loop.RunFrames(3);
    auto craftPanel = Find("BottomPanel/ActionBar/Panels/CraftPanel");
    ASSERT_TRUE(craftPanel->IsActiveInHierarchy());
    auto flights = Find("SkillAcquireVfx/Flights");
    // Asked for with 4, which is also the grade of the skill published below.
    const auto craftButton = craftPanel->GetComponent<Quellmark::Ui::CraftPanelView>()->GetCraftButtonRect(4);
    const auto drawButton = Find("BottomPanel/ActionBar/DrawSlot/Button");
    const std::pair<Quellmark::SkillAcquireSource, Engine::Vector3> cases[] = {
        {Quellmark::SkillAcquireSource::Craft, craftButton->Owner().Transform().Position()},
        {Quellmark::SkillAcquireSource::Gacha, drawButton->Transform().Position()}};
    for (const auto& [source, start] : cases)
    {
        // A new flight is appended as the last child, so the count before the publish is its
        // index. Flights from the previous case may still be there and do no harm.
        const auto before = flights->ChildCount();
        const SkillId skill = SkillId::Create(ElementType::Ice, 4);
        // Publishing the message directly lets the source be chosen without a real craft or draw.
        // No frame runs before the position is read, so the flight is still at its start.
        broker->Publish(
            Quellmark::SkillAcquiredMessage{.SkillId = skill, .SkillConfigId = skill.ToConfigId(), .Source = source});
        // Has to stop the test on failure, because the next line reads the child at that index.
        ASSERT_EQ(flights->ChildCount(), before + 1) << static_cast<int>(source);
        const auto position = flights->Child(before)->Transform().Position();
        EXPECT_NEAR(position.X, start.X, 0.01f) << static_cast<int>(source);
        EXPECT_NEAR(position.Y, start.Y, 0.01f) << static_cast<int>(source);
    }
}

// The first battle's tutorial forces three fire grade 1 draws and has them merged: its pointer and
// highlight stand over that cell, not over any other of the grid.
TEST_F(HudScreenTest, TheFirstBattlesTutorialMarksTheFireGradeOneCell)
{
    // A registry that only remembers targets by id, so the test can ask where the HUD put its
    // mark.
    class MapRegistry final : public Quellmark::Contracts::ITutorialTargetRegistry
    {
    public:
        void Register(std::string targetId, Handle<Engine::Ui::RectTransform> target) override
        {
            // A later registration under the same id takes the place of the earlier one.
            Targets[targetId] = target;
        }
        void Unregister(std::string_view targetId, const Handle<Engine::Ui::RectTransform>& target) override
        {
            // Removes the entry only while it still holds the caller's own target. If A registers,
            // then B under the same id, a late unregister from A leaves B in place.
            const auto found = Targets.find(std::string(targetId));
            if (found != Targets.end() && found->second == target)
                Targets.erase(found);
        }
        Handle<Engine::Ui::RectTransform> TryGet(std::string_view targetId) const override
        {
            // An unknown id gives an empty handle, which the test checks before it reads any
            // bounds.
            const auto found = Targets.find(std::string(targetId));
            return found != Targets.end() ? found->second : Handle<Engine::Ui::RectTransform>();
        }

        std::map<std::string, Handle<Engine::Ui::RectTransform>> Targets;
    };
    auto registry = std::make_shared<MapRegistry>();
    // Bound before the HUD opens, so that it is already there when the HUD registers its targets.
    Tavrik::Services::MainInstaller::Bind<Quellmark::Contracts::ITutorialTargetRegistry>(
        std::shared_ptr<Quellmark::Contracts::ITutorialTargetRegistry>(registry));
    ASSERT_TRUE(OpenHud());
    loop.RunFrames(2);

    const auto mark = registry->TryGet("Skill_FirstA1");
    ASSERT_TRUE(mark);
    const auto bounds = mark->WorldBounds();
    // Measures a cell by its centre, so the mark may be larger or smaller than the cell and still
    // count as standing over it.
    const auto centreOf = [this](SkillId skill) {
        return Cell(skill)->Owner().GetComponent<Engine::Ui::RectTransform>()->WorldBounds().Center();
    };
    EXPECT_TRUE(bounds.Contains(centreOf(FireOne)));
    // The neighbours differ from the right cell by one grade or by element alone, so a mark that
    // is off in either way is caught.
    for (const auto other : {FireTwo, SkillId::Create(ElementType::Ice, 1), SkillId::Create(ElementType::Thunder, 1)})
        EXPECT_FALSE(bounds.Contains(centreOf(other))) << other.ToConfigId();
}

TEST_F(HudScreenTest, FirstTapOpensTheDetailAndTheSecondMerges)
{
    // Three copies are what one merge uses up, so the slot is expected to drop to exactly zero
    // later.
    gacha->Add(FireOne, 3);
    ASSERT_TRUE(OpenHud());
    auto cell = Cell(FireOne);
    EXPECT_TRUE(cell->IsSynthesizeShown()) << "three copies can merge";

    TapCell(FireOne);
    loop.RunFrames(3);
    EXPECT_TRUE(cell->IsSelectedShown());
    ASSERT_TRUE(service->IsVisible<SkillDetailPopupPresenter>());
    auto popup = service->GetUi<SkillDetailPopupPresenter>()->OwnerHandle();
    EXPECT_EQ(popup->FindChild("Panel/DamageBonus")->GetComponent<Engine::Ui::Label>()->Text(), "+30");
    EXPECT_EQ(popup->FindChild("Panel/CooldownBonus")->GetComponent<Engine::Ui::Label>()->Text(), "-0.25s");

    // The cell is already selected, so this tap merges instead of opening the detail, and it
    // closes the popup as well.
    TapCell(FireOne);
    loop.RunFrames(3);
    EXPECT_FALSE(service->IsVisible<SkillDetailPopupPresenter>());
    EXPECT_FALSE(cell->IsSelectedShown());
    // The three copies are spent at once, but the result enters the inventory only when its trail
    // lands. A drawn copy is the other way round: it is held at once and only its display waits.
    EXPECT_EQ(session->SkillInventory().GetSlot(FireOne).Count, 0);
    EXPECT_EQ(session->SkillInventory().GetSlot(FireTwo).Count, 0) << "the result waits for its trail";
    loop.RunFrames(30);
    EXPECT_EQ(session->SkillInventory().GetSlot(FireTwo).Count, 1);
    EXPECT_TRUE(Cell(FireTwo)->IsCountShown());
    EXPECT_EQ(Text("BottomPanel/SkillCount/Count"), "1/25");
}

TEST_F(HudScreenTest, APressOnTheBoardClosesTheDetailButNotWhileABubbleIsOpen)
{
    ASSERT_TRUE(OpenHud());
    TapCell(FireOne);
    loop.RunFrames(3);
    ASSERT_TRUE(service->IsVisible<SkillDetailPopupPresenter>());
    // Opens a tooltip bubble on top of the detail, so that two popups could both react to the same
    // press.
    service->OpenUiAsync<Quellmark::CurrencyTooltipPopupPresenter>(
        Quellmark::CurrencyTooltipPopupData("Burn", Find("WaveBox")->GetComponent<Engine::Ui::RectTransform>()));
    loop.RunFrames(5);
    ASSERT_TRUE(service->IsVisible<Quellmark::CurrencyTooltipPopupPresenter>());
    PressBoard();
    EXPECT_TRUE(service->IsVisible<SkillDetailPopupPresenter>()) << "the press belongs to the bubble";
    // The bubble has to be gone before the second press, or it would claim that one too and the
    // detail would stay open.
    service->CloseUi<Quellmark::CurrencyTooltipPopupPresenter>();
    loop.RunFrames(5);
    PressBoard();
    loop.RunFrames(3);
    EXPECT_FALSE(service->IsVisible<SkillDetailPopupPresenter>());
    EXPECT_FALSE(Cell(FireOne)->IsSelectedShown());
}

TEST_F(HudScreenTest, ALockedSkillToastsAndChangesNothing)
{
    // Locks are keyed by config id and set before the HUD opens, so the cell is built as unowned
    // from the start.
    collection->Locked.insert(FireOne.ToConfigId());
    ASSERT_TRUE(OpenHud());
    EXPECT_TRUE(Cell(FireOne)->IsUnownedShown());
    TapCell(FireOne);
    // One tap gives exactly one toast, and it replaces the detail rather than coming with it.
    EXPECT_EQ(toasts->Shown.size(), 1u);
    EXPECT_FALSE(service->IsVisible<SkillDetailPopupPresenter>());
}

TEST_F(HudScreenTest, TimerCurrenciesAndBossLabelFollowTheSession)
{
    ASSERT_TRUE(OpenHud());
    auto& wave = session->Wave();
    // A plain field, unlike the observable values around it, so the label picks it up when a frame
    // runs. It is rounded up: 61.2 seconds shows as 01:02.
    wave.WaveDurationSeconds = 61.2f;
    wave.CurrentWaveIndex.SetValue(12);
    loop.RunFrame();
    EXPECT_EQ(Text("WaveBox/Wave"), "WAVE 12");
    EXPECT_EQ(Text("WaveBox/Timer"), "01:02");
    // The boss flag wins over the clock: the label reads BOSS although the duration is still set.
    wave.AwaitingBossKill.SetValue(true);
    loop.RunFrame();
    EXPECT_EQ(Text("WaveBox/Timer"), "BOSS");

    // Mineral goes up to 1240 and then down to 1000, a gain followed by a spend of 240, while gas
    // only goes up. That makes two gain labels, and the amount shows the last value.
    session->Player().Mineral.SetValue(1240);
    session->Player().Gas.SetValue(7);
    session->Player().Mineral.SetValue(1000);
    loop.RunFrames(2);
    EXPECT_EQ(Text("BottomPanel/Mineral/Amount"), "1000");
    EXPECT_EQ(Text("BottomPanel/Gas/Amount"), "7");
    std::vector<std::string> gains;
    // Only labels that are active count, so those lying idle in the tree are not taken for gains.
    for (const auto& label : Find("BottomPanel/Gains")->GetComponentsInChildren<Quellmark::Ui::ResourceGainLabel>())
        if (label->Owner().IsActiveSelf())
            gains.push_back(label->Owner().FindChild("text")->GetComponent<Engine::Ui::Label>()->Text());
    EXPECT_EQ(gains.size(), 2u) << "a gain each, none for the spend";
}

TEST_F(HudScreenTest, ReopeningForTheNextRunStartsClean)
{
    ASSERT_TRUE(OpenHud());
    Draw();
    // Closes while the drawn copy is still in flight, which is the state that could leak into the
    // next run.
    service->CloseUi<HudPresenter>();
    loop.RunFrames(30);
    // The session outlives the HUD, so the next run's empty inventory has to be made by hand.
    session->SkillInventory().Reset();
    ASSERT_TRUE(OpenHud());
    EXPECT_EQ(Text("BottomPanel/SkillCount/Count"), "0/25");
    gacha->Add(FireOne, 1);
    // The check at zero could not reveal a leftover, since the count stops at zero anyway. With
    // one copy held, a stale pending one would give 1 - 1 and still show 0/25.
    EXPECT_EQ(Text("BottomPanel/SkillCount/Count"), "1/25") << "no copy left pending from the last run";
}

TEST_F(HudScreenTest, ATrailInFlightWhenTheHudClosesLandsSilently)
{
    ASSERT_TRUE(OpenHud());
    Engine::LifetimeToken listener;
    int arrivals = 0;
    broker->Subscribe<Quellmark::SkillTrailArrivedMessage>(
        {listener, [&](const Quellmark::SkillTrailArrivedMessage&) { ++arrivals; }});
    Draw();
    ASSERT_EQ(arrivals, 0) << "in flight";
    // Taken while the HUD is open, because the path is looked up from its root.
    auto flights = Find("SkillAcquireVfx/Flights");
    service->CloseUi<HudPresenter>();
    loop.RunFrames(30);
    EXPECT_EQ(arrivals, 0) << "a flight stopped by the close publishes no landing";
    // The close may have destroyed the container, and then there is nothing left to count.
    if (flights)
        EXPECT_EQ(flights->ChildCount(), 0u) << "no grade label or trail is left behind";
}

TEST_F(HudScreenTest, LooksLikeTheBattleInEveryLanguageAndShape)
{
    // Three fire copies give a cell that can merge, and the single ones put something in the ice
    // and thunder cells, so the pictures show cells in different states.
    gacha->Add(FireOne, 3);
    gacha->Add(SkillId::Create(ElementType::Ice, 2), 1);
    gacha->Add(SkillId::Create(ElementType::Thunder, 5), 1);
    session->Player().Mineral.SetValue(1240);
    session->Player().Gas.SetValue(7);
    session->Wave().WaveDurationSeconds = 18;
    session->Wave().CurrentWaveIndex.SetValue(12);
    // Five languages in two shapes make ten pictures. The names stand for the ratios: 1080 by 1920
    // is 9:16 and 1080 by 2520 is 9:21.
    for (const char* language : {"ko", "en", "ja", "zh-TW", "de"})
        for (const auto& [shape, height] : {std::pair{"916", 1920}, std::pair{"921", 2520}})
        {
            // Language and size are set while the HUD is closed, so each picture shows one built
            // for them from the start.
            UseLanguage(language);
            ui.SetDrawableSize({1080, height});
            ASSERT_TRUE(OpenHud());
            TapCell(FireOne);
            loop.RunFrames(20);
            Screenshot(std::string("battle_hud_") + language + "_" + shape);
            // Both are closed before the next round, so the next tap opens the detail afresh
            // instead of counting as a second tap on a selected cell.
            service->CloseUi<SkillDetailPopupPresenter>();
            service->CloseUi<HudPresenter>();
            loop.RunFrames(2);
        }
}

} // namespace
