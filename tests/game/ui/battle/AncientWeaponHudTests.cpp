// The equipped weapons' row on the battle HUD and the info box its cells open.

#include "BattleScreenTest.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/contracts/battle/IUnitSkillFigures.h"
#include "game/data/configs/AncientWeaponConfigs.h"
#include "game/ui/battle/hud/HudPresenter.h"
#include "game/ui/battle/weapons/AncientWeaponHudCellView.h"
#include "game/ui/battle/weapons/AncientWeaponHudPresenter.h"
#include "game/ui/battle/weapons/AncientWeaponInfoPopupPresenter.h"

#include <gtest/gtest.h>

namespace {

using Quellmark::Contracts::AncientWeaponBadgeKind;
using Quellmark::Contracts::AncientWeaponHudState;
using Quellmark::Ui::AncientWeaponHudCellView;
using Quellmark::Ui::AncientWeaponHudPresenter;
using Quellmark::Ui::AncientWeaponInfoPopupPresenter;
using Quellmark::Ui::HudPresenter;
using Tavrik::Services::MainInstaller;

// Constant figures whatever the unit or argument, so nothing on the HUD depends on unit data.
class FlatFigures final : public Quellmark::Contracts::IUnitSkillFigures
{
public:
    float CastCooldown(const Quellmark::UnitConfig&, float) const override { return 4; }
    float MainStarFanSpreadDeg(float) const override { return 60; }
};

// Adds the weapon rows and parameter keys to the battle fixture. A test sets SlotWeapons first and
// opens the HUD afterwards, since the row is expected to show what was equipped at opening.
class AncientWeaponHudTest : public Testing::BattleScreenTest
{
protected:
    AncientWeaponHudTest()
    {
        std::vector<Quellmark::AncientWeaponListConfig> rows;
        // The only weapon ids with a row; a test that equips another id has to add it here.
        for (const int id : {3, 6, 7})
        {
            Quellmark::AncientWeaponListConfig row;
            row.Id = id;
            row.NameKey = "ancientweapon.name." + std::to_string(id);
            row.IconAddressable = "ancient_weapon_" + std::to_string(id);
            rows.push_back(row);
        }
        configs->AddConfigs<Quellmark::AncientWeaponListConfig>([](const auto& row) { return row.Id; }, rows);
        // Registered without rows: the tables exist for whoever asks the provider, and hold
        // nothing.
        configs->AddConfigs<Quellmark::UnitConfig>([](const auto& row) { return row.Id; },
                                                   std::vector<Quellmark::UnitConfig>{});
        configs->AddConfigs<Quellmark::UnitSubSkillConfig>([](const auto& row) { return row.Id; },
                                                           std::vector<Quellmark::UnitSubSkillConfig>{});
        MainInstaller::Bind<Quellmark::Contracts::IUnitSkillFigures>(
            std::static_pointer_cast<Quellmark::Contracts::IUnitSkillFigures>(std::make_shared<FlatFigures>()));
        // Omega's parameters: a cooldown and a duration, no third.
        weapons->ParamKeys[{6, 1}] = "CooldownSec";
        // Weapon 6 has keys for parameters 1 and 2 only, and weapons 3 and 7 get none. The info
        // box's row count and height below rest on this.
        weapons->ParamKeys[{6, 2}] = "DurationSec";
    }

    // Keeps the HUD in the fixture and returns the weapon row found beneath it. The three extra
    // frames let the row build its cells before a test counts them.
    Engine::Handle<AncientWeaponHudPresenter> OpenHud()
    {
        hud = Open<HudPresenter>();
        loop.RunFrames(3);
        return hud->Owner().FindChild("AncientWeapons")->GetComponent<AncientWeaponHudPresenter>();
    }

    static float CellX(const Engine::Handle<AncientWeaponHudCellView>& cell)
    {
        return cell->Owner().GetComponent<Engine::Ui::RectTransform>()->AnchoredPosition().X;
    }

    // Sends a real press through the input path, so hit testing decides what receives it. Down and
    // up carry the same pointer id and get a frame each; the point is given in canvas units and
    // turned into pixels first.
    void Press(Engine::Vector2 canvasPoint)
    {
        const auto pixels = ui.Frame().CanvasToScreen(canvasPoint);
        Engine::InputSnapshot down;
        down.Pointers = {{Engine::PointerPhase::Down, 1, pixels}};
        ui.ProcessInput(down);
        loop.RunFrame();
        Engine::InputSnapshot up;
        up.Pointers = {{Engine::PointerPhase::Up, 1, pixels}};
        ui.ProcessInput(up);
        loop.RunFrame();
    }

    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre whatever the cell's
    // pivot.
    static Engine::Vector2 CentreOf(const Engine::Handle<AncientWeaponHudCellView>& cell)
    {
        const auto corners = cell->Owner().GetComponent<Engine::Ui::RectTransform>()->WorldCorners();
        return {(corners[0].X + corners[2].X) / 2, (corners[0].Y + corners[2].Y) / 2};
    }

    // Clicks the button directly, bypassing hit testing, then gives the popup five frames to open
    // or update.
    void TapCell(const Engine::Handle<AncientWeaponHudCellView>& cell)
    {
        cell->Owner().FindChild("Hit")->GetComponent<Engine::Ui::Button>()->Click();
        loop.RunFrames(5);
    }

    Engine::Handle<HudPresenter> hud;
};

TEST_F(AncientWeaponHudTest, SlotsZeroAndTwoStandRightAlignedAtTheirPitch)
{
    // -1 marks an empty slot: three slots give two cells here, the last of them at 0 and the other
    // 165 to its left.
    weapons->SlotWeapons = {3, -1, 7};
    const auto row = OpenHud();
    ASSERT_TRUE(row);
    ASSERT_EQ(row->Cells().size(), 2u);
    EXPECT_EQ(CellX(row->Cells()[0]), -165.0f);
    EXPECT_EQ(CellX(row->Cells()[1]), 0.0f);
    // Cells are packed while slots are not: cell 1 stands for slot 2, and this list keeps the link
    // between them.
    EXPECT_EQ(row->SlotIndices(), (std::vector<std::int32_t>{0, 2}));

    weapons->SlotWeapons = {-1, -1, -1};
    service->CloseUi(Tavrik::Services::TypeKey::Of<HudPresenter>());
    loop.RunFrames(3);
    // The old row is still reachable through its handle after closing, and has let its cells go;
    // the next line checks a fresh opening with nothing equipped.
    EXPECT_TRUE(row->Cells().empty());
    EXPECT_TRUE(OpenHud()->Cells().empty());
}

TEST_F(AncientWeaponHudTest, ACellFollowsItsSlotsStateAndRewritesItsBadgeOnlyOnChange)
{
    weapons->SlotWeapons = {6, -1, -1};
    const auto row = OpenHud();
    ASSERT_EQ(row->Cells().size(), 1u);
    const auto cell = row->Cells()[0];
    // Before the slot has a runtime the cell keeps its look.
    loop.RunFrame();
    // States is still empty, so the slot's lookup gives nullopt and the cell stays at its full
    // fill.
    EXPECT_EQ(cell->CooldownFill(), 1.0f);

    struct Case
    {
        AncientWeaponHudState State;
        float Fill;
        bool Glow;
        bool Badge;
        std::string Text;
    };
    // Fill is held to 0..1: 1.2 shows as 1 and -0.1 as 0. The second row hides the badge yet
    // expects the old "3", since a hidden badge's text is not rewritten. The last row changes only
    // the badge's kind and value, and 35 becomes "35%".
    for (const auto& c : {Case{{6, 1.2f, true, AncientWeaponBadgeKind::Stack, 3}, 1, true, true, "3"},
                          Case{{6, -0.1f, false, AncientWeaponBadgeKind::None, 0}, 0, false, false, "3"},
                          Case{{6, 0.5f, false, AncientWeaponBadgeKind::Stack, 3}, 0.5f, false, true, "3"},
                          Case{{6, 0.5f, false, AncientWeaponBadgeKind::Percent, 35}, 0.5f, false, true, "35%"}})
    {
        weaponCombat->States[0] = c.State;
        loop.RunFrame();
        EXPECT_FLOAT_EQ(cell->CooldownFill(), c.Fill);
        EXPECT_EQ(cell->IsGlowing(), c.Glow);
        EXPECT_EQ(cell->IsBadgeShown(), c.Badge);
        EXPECT_EQ(cell->BadgeText(), c.Text);
    }
}

TEST_F(AncientWeaponHudTest, ACellsTapOpensItsWeaponOverTheLastCellAndAnotherTapUpdatesIt)
{
    weapons->SlotWeapons = {3, 6, 7};
    const auto row = OpenHud();
    ASSERT_EQ(row->Cells().size(), 3u);
    TapCell(row->Cells()[0]);
    // Fetched once and used to the end: later taps are expected to change this same popup, not
    // open another.
    const auto popup = service->GetUi<AncientWeaponInfoPopupPresenter>();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(service->IsVisible<AncientWeaponInfoPopupPresenter>());
    EXPECT_EQ(popup->Data().WeaponId, 3);
    // The anchor is the last cell, not the tapped one, so the box does not move as weapons change.
    EXPECT_EQ(popup->Data().AnchorCell->Owner().InstanceId(), row->Cells()[2]->Owner().InstanceId());

    TapCell(row->Cells()[1]);
    EXPECT_EQ(popup->Data().WeaponId, 6);
    EXPECT_EQ(popup->Data().AnchorCell->Owner().InstanceId(), row->Cells()[2]->Owner().InstanceId());
    // Omega has two parameters: the third row is hidden.
    EXPECT_TRUE(popup->Owner().FindChild("Panel/Box/Fade/Param2Slot/Param2")->IsActiveSelf());
    EXPECT_FALSE(popup->Owner().FindChild("Panel/Box/Fade/Param3Slot/Param3")->IsActiveSelf());
    // The box ends 30 below its last shown row, as it ends below the third one.
    const auto box = popup->Owner().FindChild("Panel/Box")->GetComponent<Engine::Ui::RectTransform>();
    // Less the 30 of margin, the second row ends at 322. The 196 expected below puts the first
    // row's top at 166, so two rows take 156.
    EXPECT_FLOAT_EQ(box->Size().Y, 352);
    Screenshot("ancient-weapon-info");
    // A weapon without a parameter row ends 30 below where the first row would stand.
    TapCell(row->Cells()[0]);
    EXPECT_FLOAT_EQ(box->Size().Y, 196);
    // Back to weapon 6, so the press below lands on a cell other than the one on show.
    TapCell(row->Cells()[1]);

    // A press on another cell keeps it open; one on the board closes it.
    Press(CentreOf(row->Cells()[0]));
    EXPECT_TRUE(service->IsVisible<AncientWeaponInfoPopupPresenter>());
    // A point away from the row, on the board; the frames after it let the popup finish closing.
    Press({200, 1800});
    loop.RunFrames(5);
    EXPECT_FALSE(service->IsVisible<AncientWeaponInfoPopupPresenter>());
}

TEST_F(AncientWeaponHudTest, ClosingTheHudTakesTheInfoBoxWithItsCells)
{
    // One weapon in the middle slot makes a single cell, at index 0, which is both the tapped cell
    // and the popup's anchor.
    weapons->SlotWeapons = {-1, 7, -1};
    const auto row = OpenHud();
    TapCell(row->Cells()[0]);
    ASSERT_TRUE(service->IsVisible<AncientWeaponInfoPopupPresenter>());
    // Only the HUD is closed here; the popup has to follow by itself, as its anchor cell goes with
    // the HUD.
    service->CloseUi(Tavrik::Services::TypeKey::Of<HudPresenter>());
    loop.RunFrames(5);
    EXPECT_FALSE(service->IsVisible<AncientWeaponInfoPopupPresenter>());
}

} // namespace
