// The Ark lobby's upgrade, stage info, module list and result views as the game builds them, over scripted services.

#include "game/ui/kit/KitScreenTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/ConfigsProvider.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/modes/ark/season/IArkBanService.h"
#include "game/modes/ark/stats/IArkStatService.h"
#include "game/modes/ark/stats/IArkUpgradeService.h"
#include "game/modes/ark/ui/deck/ArkModuleListPopupPresenter.h"
#include "game/modes/ark/ui/deck/ArkModuleListPopupView.h"
#include "game/modes/ark/ui/deck/ArkModuleListSlotView.h"
#include "game/modes/ark/ui/lobby/ArkListLayoutRebuilder.h"
#include "game/modes/ark/ui/lobby/ArkStageInfoPopupPresenter.h"
#include "game/modes/ark/ui/lobby/ArkUpgradePopupPresenter.h"
#include "game/modes/ark/ui/lobby/ArkUpgradePopupView.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/lists/CellListView.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Quellmark::ArkCurrencyType;
using Quellmark::Ui::ArkUpgradePopupData;
using Quellmark::Ui::ArkUpgradePopupPresenter;
using Quellmark::Ui::ArkUpgradePopupView;
using Tavrik::Services::MainInstaller;

// The first object of that name below the root, depth first.
Handle<Engine::SceneObject> Below(const Handle<Engine::SceneObject>& root, std::string_view name)
{
    // A direct child is tested before its own subtree is entered, and that whole subtree is
    // searched before the next sibling. A match nested under the first child therefore wins over
    // one that is the second child itself. The root's own name is not compared, and a name found
    // nowhere gives an empty handle.
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
    {
        const auto child = root->Child(i);
        if (child->Name() == name)
            return child;
        if (auto deeper = Below(child, name))
            return deeper;
    }
    return {};
}

// One upgrade raises the tech power by 150 and the hit points by 25; the top level refuses.
class ScriptedUpgrades final : public Quellmark::Modes::IArkUpgradeService, public Quellmark::Modes::IArkStatService
{
public:
    std::int32_t UpgradeLevel() const override { return level; }
    // Each figure derives from the level alone, so raising the level changes them together: level
    // 1 gives 1200 power and 1000 hit points, level 2 gives 1350 and 1025, level 3 gives 1500 and
    // 1050.
    std::int32_t TechPower() const override { return 1200 + 150 * (level - 1); }
    std::int32_t ModuleTechPowerBonus() const override { return 0; }
    std::int32_t BunkerMaxHp() const override { return 1000 + 25 * (level - 1); }
    bool IsMaxLevel() const override { return level >= topLevel; }
    ArkCurrencyType GetUpgradeCurrency(bool, bool premium) const override
    {
        return premium ? ArkCurrencyType::ArkGem : ArkCurrencyType::ArkGold;
    }
    std::int32_t GetUpgradeCost(bool isHp, bool premium) const override
    {
        // The four prices are 100 and 200 for a normal upgrade of attack and hit points, and 10
        // and 20 for a premium one. The level plays no part, which is why a purchase leaves the
        // displayed costs unchanged.
        return (premium ? 10 : 100) * (isHp ? 2 : 1);
    }
    // At the top level the next figure equals the current one instead of promising another 150.
    std::int32_t GetNextTechPower() const override { return IsMaxLevel() ? TechPower() : TechPower() + 150; }
    std::int32_t GetNextBunkerHp() const override { return IsMaxLevel() ? BunkerMaxHp() : BunkerMaxHp() + 25; }
    bool TryUpgrade(bool, bool premium) override
    {
        // Both records are written before the level check, so a refused attempt is counted as well
        // and also overwrites the last premium flag.
        lastPremium = premium;
        ++attempts;
        if (IsMaxLevel())
            return false;
        ++level;
        return true;
    }

    // Starting at 1 with a top of 3 leaves room for exactly two purchases; a third is refused.
    std::int32_t level = 1;
    std::int32_t topLevel = 3;
    bool lastPremium = false;
    int attempts = 0;
};

class ArkUpgradePopupTest : public Testing::KitScreenTest
{
protected:
    ArkUpgradePopupTest()
    {
        UseRewardIcons();
        // One object stands behind both interfaces, so a level bought through the upgrade service
        // is at once visible in the figures read from the stat service. Two separate objects would
        // let them drift apart.
        MainInstaller::Bind<Quellmark::Modes::IArkUpgradeService>(
            std::static_pointer_cast<Quellmark::Modes::IArkUpgradeService>(upgrades));
        MainInstaller::Bind<Quellmark::Modes::IArkStatService>(
            std::static_pointer_cast<Quellmark::Modes::IArkStatService>(upgrades));
    }

    Handle<ArkUpgradePopupPresenter> Open(bool hpMode)
    {
        // The open runs as a task, so frames are run until it completes, ten at most, before its
        // result is read. The view is kept in the fixture because Find, Text and Scale start from
        // it; a test has to call Open before any of them. The 30 further frames give the popup
        // time to come to rest before anything is measured.
        auto open = service->OpenUiAsync<ArkUpgradePopupPresenter>(ArkUpgradePopupData{.IsHpMode = hpMode});
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        auto popup = open.Result();
        view = popup->Owner().GetComponent<ArkUpgradePopupView>();
        loop.RunFrames(30);
        return popup;
    }

    // The element at the end of a chain of names, each found anywhere below the one before.
    Handle<Engine::SceneObject> Find(std::string_view path) const
    {
        auto at = view->OwnerHandle();
        // Each turn cuts one name off the front of the path and searches below the object found so
        // far. "Figures/Now/Attack" looks for Figures under the view, then Now under Figures, then
        // Attack under Now, which keeps it apart from the Attack under Next. The last name has no
        // slash, so the path becomes empty and the loop ends. A name that isn't found leaves the
        // handle empty and ends it too.
        while (at && !path.empty())
        {
            const auto slash = path.find('/');
            const auto name = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            at = Below(at, name);
        }
        return at;
    }
    // The path must lead to an existing object that carries a label, as neither lookup is checked
    // here.
    std::string Text(const char* path) const { return Find(path)->GetComponent<Engine::Ui::Label>()->Text(); }
    float Scale(const char* path) const { return Find(path)->Transform().LocalScale().X; }

    std::shared_ptr<ScriptedUpgrades> upgrades = std::make_shared<ScriptedUpgrades>();
    Handle<ArkUpgradePopupView> view;
};

// A purchase counts the changed figures up with a punch; the costs, which stay, snap.
TEST_F(ArkUpgradePopupTest, APurchaseCountsTheChangedFiguresUpAndTheTopLevelChangesNothing)
{
    // Attack mode at level 1: the prices are the undoubled 100 and 10, and the next attack is 1200
    // + 150.
    auto popup = Open(false);
    EXPECT_EQ(Text("Figures/Now/Attack"), "1,200");
    EXPECT_EQ(Text("Figures/Next/Attack"), "1,350");
    EXPECT_EQ(Text("Tracks/Normal/Cost"), "100");
    EXPECT_EQ(Text("Tracks/Special/Cost"), "10");

    popup->OnNormalUpgradeClicked();
    // Three frames are few enough to catch the punch while the figure is still enlarged. The 60
    // frames that follow let it finish, so the final text and the scale of exactly 1 can be
    // compared.
    loop.RunFrames(3);
    EXPECT_EQ(upgrades->attempts, 1);
    EXPECT_GT(Scale("Figures/Now/Attack"), 1.0f);
    EXPECT_FLOAT_EQ(Scale("Tracks/Normal/Cost"), 1.0f);
    loop.RunFrames(60);
    EXPECT_EQ(Text("Figures/Now/Attack"), "1,350");
    EXPECT_EQ(Text("Figures/Next/Attack"), "1,500");
    EXPECT_EQ(Text("Figures/Now/Level"), "2");
    EXPECT_FLOAT_EQ(Scale("Figures/Now/Attack"), 1.0f);

    // This second purchase takes the level from 2 to 3, the top, so the current and the next level
    // both read 3.
    popup->OnSpecialUpgradeClicked();
    EXPECT_TRUE(upgrades->lastPremium);
    loop.RunFrames(60);
    EXPECT_EQ(Text("Figures/Now/Level"), "3");
    EXPECT_EQ(Text("Figures/Next/Level"), "3");
    // The upgrade service refuses this one. Two frames later a punch would still be under way, so
    // a scale of 1 shows that none was started, and the attack stays at 1200 + 2 * 150.
    popup->OnNormalUpgradeClicked();
    loop.RunFrames(2);
    EXPECT_FLOAT_EQ(Scale("Figures/Now/Attack"), 1.0f);
    EXPECT_EQ(Text("Figures/Now/Attack"), "1,500");
}

// Closing in the middle of a count-up leaves the figure at rest, at its full size.
TEST_F(ArkUpgradePopupTest, ClosingDuringACountUpStopsItAtFullSize)
{
    auto popup = Open(true);
    // Hit point mode doubles the normal price of 100.
    EXPECT_EQ(Text("Tracks/Normal/Cost"), "200");
    popup->OnNormalUpgradeClicked();
    loop.RunFrames(3);
    // Without a figure still enlarged at this point, the close would have nothing to stop and the
    // checks below would prove nothing.
    ASSERT_GT(Scale("Figures/Now/Attack"), 1.0f);
    popup->OnCloseClicked();
    loop.RunFrames(2);
    EXPECT_FLOAT_EQ(Scale("Figures/Now/Attack"), 1.0f);
    // The text is taken as the close left it, whichever number that is; what matters is that 60
    // more frames do not change it.
    const auto shown = Text("Figures/Now/Attack");
    loop.RunFrames(60);
    EXPECT_EQ(Text("Figures/Now/Attack"), shown);
}

// A list laid out at once: the list and the row it sits in; a hidden list not at all, nor its row.
class ArkListLayoutTest : public Testing::KitScreenTest
{};

TEST_F(ArkListLayoutTest, AListIsLaidOutAtOnceWithItsParentOnlyWhileShown)
{
    using Engine::Ui::RectTransform;
    const auto element = [](const char* name, const Handle<Engine::SceneObject>& parent, float width) {
        auto object = Engine::SceneObject::Create(name, parent);
        auto rect = object->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        // Every element starts at x 700, a place the layouts below would not give the ones that
        // are checked. An x still at 700 therefore means that no layout has touched the element.
        rect->SetAnchoredPosition({700, 0});
        rect->SetSizeDelta({10, 10});
        auto layout = object->AddComponent<Engine::Ui::LayoutElement>();
        layout->SetPreferredSize(0, width);
        layout->SetPreferredSize(1, 50);
        return object;
    };
    auto canvas = Engine::SceneObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Engine::Ui::Canvas>();
    auto row = element("Row", canvas, 1000);
    // Row and list each lay out their own children, so the two levels can be told apart: the
    // position of "First" reveals a pass over the row, that of "Cell" a pass over the list.
    row->AddComponent<Engine::Ui::RowLayout>()->SetControlsChildSize(0, true);
    auto first = element("First", row, 100);
    auto list = element("List", row, 300);
    list->AddComponent<Engine::Ui::RowLayout>()->SetPadding({.Left = 40});
    auto cell = element("Cell", list, 100);
    const auto x = [](const Handle<Engine::SceneObject>& object) {
        return object->GetComponent<RectTransform>()->AnchoredPosition().X;
    };

    // The list is hidden before the first rebuild, and both probes must stay at 700: the cell
    // because its list is skipped, "First" because the row is skipped along with it.
    list->SetActive(false);
    Quellmark::Ui::ArkListLayoutRebuilder::Rebuild(list->GetComponent<RectTransform>(), {});
    EXPECT_EQ(x(cell), 700.0f);
    EXPECT_EQ(x(first), 700.0f);

    // Once shown, the same list is laid out within the call, with no frame run in between. The
    // cell lands at 40, the list's left padding, and "First" at 0, since the row has no padding.
    list->SetActive(true);
    Quellmark::Ui::ArkListLayoutRebuilder::Rebuild(list->GetComponent<RectTransform>());
    EXPECT_EQ(x(cell), 40.0f);
    EXPECT_EQ(x(first), 0.0f);
    canvas->Destroy();
}

// One stage before it is fought, from its config id or its number alike.
class ArkStageInfoPopupTest : public Testing::KitScreenTest
{
protected:
    ArkStageInfoPopupTest()
    {
        UseRewardIcons();
        // Only enemies 3 and 4 have rows, so the 99 listed in the stage below refers to nothing.
        Put(std::vector<Quellmark::EnemyConfig>{Enemy(3, "battle/enemies/grub"), Enemy(4, "battle/enemies/skitter")});
        Quellmark::ArkStageConfig stage;
        stage.Id = 6012;
        // The same id twice must give two figures. Of the normal enemies "4|99|4", the 99 is
        // dropped and two remain, so both rows end up showing two.
        stage.EliteEnemyIds = "3|3";
        stage.EnemyIds = "4|99|4";
        // The first reward has an amount but no type, so it pays nothing despite its 500. The 700
        // gold, configured second, is the only one left and moves up into the first slot.
        stage.RewardType1 = Quellmark::StageRewardType::None;
        stage.RewardAmount1 = 500;
        stage.RewardType2 = Quellmark::StageRewardType::Gold;
        stage.RewardAmount2 = 700;
        Put(std::vector<Quellmark::ArkStageConfig>{stage});
    }

    template <typename Row>
    void Put(std::vector<Row> rows)
    {
        // Rows are stored under their own id, and the table goes into the map under a key made
        // from the row type. Each call adds a table for one type, so enemies and stages are put in
        // separately.
        auto table = std::make_shared<Tavrik::DataExtensions::ConfigTable<Row>>(rows.size());
        for (const auto& row : rows)
            table->Add(row.Id, row);
        Tavrik::DataExtensions::ConfigsMap map;
        map[Tavrik::DataExtensions::Detail::RowKey<Row>()] = table;
        configs->AddAllConfigs(map);
    }

    static Quellmark::EnemyConfig Enemy(std::int32_t id, std::string prefab)
    {
        Quellmark::EnemyConfig row;
        row.Id = id;
        row.Name = "Enemy " + std::to_string(id);
        row.PrefabAddressable = std::move(prefab);
        return row;
    }

    Handle<Quellmark::Ui::ArkStageInfoPopupPresenter> Open(std::int32_t stage)
    {
        auto open = service->OpenUiAsync<Quellmark::Ui::ArkStageInfoPopupPresenter>(
            Quellmark::Ui::ArkStageInfoPopupData{.StageConfigId = stage});
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        auto popup = open.Result();
        loop.RunFrames(30);
        return popup;
    }

    static std::size_t Shown(const Handle<Engine::SceneObject>& row)
    {
        // Only direct children that are switched on are counted; a child that is present but
        // hidden does not add to the sum.
        std::size_t shown = 0;
        for (std::size_t i = 0; i < row->ChildCount(); ++i)
            shown += row->Child(i)->IsActiveSelf() ? 1 : 0;
        return shown;
    }
};

// Both forms of the stage show its title, each elite as often as it is listed (an id without a row left
// out) and the one reward that pays something in the first slot; the close takes the figures away.
TEST_F(ArkStageInfoPopupTest, AStagesNumberAndItsConfigIdShowTheSameStage)
{
    for (const auto stage : {6012, 12})
    {
        auto popup = Open(stage);
        // The root and the two figure rows are looked up while the popup is open and used again
        // after it closes, so the rows themselves have to outlive the close.
        const auto root = popup->OwnerHandle();
        const auto frame = root->GetComponent<Quellmark::PopupFrame>();
        ASSERT_TRUE(frame && frame->Title());
        EXPECT_EQ(frame->Title()->Text(), "스테이지 12") << stage;
        const auto elites = Below(root, "EliteFigures");
        const auto normals = Below(root, "NormalFigures");
        ASSERT_TRUE(elites && normals);
        EXPECT_TRUE(elites->IsActiveSelf()) << stage;
        EXPECT_FALSE(Below(root, "NoElite")->IsActiveSelf()) << stage;
        EXPECT_EQ(Shown(elites), 2u) << stage;
        EXPECT_EQ(Shown(normals), 2u) << stage;
        EXPECT_TRUE(Below(root, "Reward1")->IsActiveSelf()) << stage;
        EXPECT_FALSE(Below(root, "Reward2")->IsActiveSelf()) << stage;

        service->CloseUi<Quellmark::Ui::ArkStageInfoPopupPresenter>();
        loop.RunFrames(5);
        // The count covers all children here, not only the active ones as in Shown: the figures
        // must be gone from the rows, and hiding them would not be enough.
        EXPECT_EQ(elites->ChildCount(), 0u) << stage;
        EXPECT_EQ(normals->ChildCount(), 0u) << stage;
    }
}

// Owns and switches the modules a test names; activating needs ownership.
class SwitchedModules final : public Quellmark::Contracts::IArkModuleService
{
public:
    const std::vector<std::int32_t>& OwnedModules() const override { return owned; }
    const std::vector<std::int32_t>& ActiveModules() const override { return active; }
    bool IsOwned(std::int32_t id) const override { return std::ranges::find(owned, id) != owned.end(); }
    bool IsActive(std::int32_t id) const override { return std::ranges::find(active, id) != active.end(); }
    void GrantModule(std::int32_t) override {}
    void MarkModuleSeen(std::int32_t) override {}
    bool SetActive(std::int32_t id, bool on) override
    {
        // Calls are counted before the ownership check, so a refused activation counts too.
        ++switches;
        if (on && !IsOwned(id))
            return false;
        // Removing the id first keeps it from being listed twice when an active module is
        // activated again; it then moves to the end of the list. Switching off needs no ownership
        // and succeeds even for a module that was not active.
        std::erase(active, id);
        if (on)
            active.push_back(id);
        return true;
    }
    std::optional<float> TryGetActiveModuleEffectValue(Quellmark::ArkModuleEffectType, std::int32_t) const override
    {
        return std::nullopt;
    }
    std::int32_t GetActiveModuleCount() const override { return static_cast<std::int32_t>(active.size()); }

    std::vector<std::int32_t> owned;
    std::vector<std::int32_t> active;
    int switches = 0;
};

// Bans come solely from the two lists a test fills in. SetBans and Clear do nothing, so calls made
// by the code under test cannot alter the setup.
class BannedModules final : public Quellmark::Modes::IArkBanService
{
public:
    bool DevReleaseUnitBans() const override { return false; }
    void SetDevReleaseUnitBans(bool) override {}
    const std::vector<std::int32_t>& BannedUnitIds() const override { return units; }
    const std::vector<std::int32_t>& BannedModuleIds() const override { return modules; }
    bool IsUnitBanned(std::int32_t id) const override { return std::ranges::find(units, id) != units.end(); }
    bool IsModuleBanned(std::int32_t id) const override { return std::ranges::find(modules, id) != modules.end(); }
    void SetBans(const Quellmark::Server::ArkSeasonData&) override {}
    void Clear() override {}

    std::vector<std::int32_t> units;
    std::vector<std::int32_t> modules;
};

class ArkModuleListPopupTest : public Testing::KitScreenTest
{
protected:
    using Section = Quellmark::Ui::ArkModuleListPopupView::Section;

    ArkModuleListPopupTest()
    {
        UseRewardIcons();
        auto table = std::make_shared<Tavrik::DataExtensions::ConfigTable<Quellmark::ArkModuleConfig>>(4);
        for (const std::int32_t id : {1, 2, 3, 4})
        {
            Quellmark::ArkModuleConfig row;
            row.Id = id;
            table->Add(id, row);
        }
        Tavrik::DataExtensions::ConfigsMap map;
        map[Tavrik::DataExtensions::Detail::RowKey<Quellmark::ArkModuleConfig>()] = table;
        configs->AddAllConfigs(map);
        // The four modules cover each section: 1 is owned and off, 2 is owned and on, 3 is not
        // owned, and 4 is both owned and banned, which tests that the ban takes precedence. The
        // lists are filled before any test opens the popup.
        modules->owned = {1, 2, 4};
        modules->active = {2};
        bans->modules = {4};
        MainInstaller::Bind<Quellmark::Contracts::IArkModuleService>(
            std::static_pointer_cast<Quellmark::Contracts::IArkModuleService>(modules));
        MainInstaller::Bind<Quellmark::Modes::IArkBanService>(
            std::static_pointer_cast<Quellmark::Modes::IArkBanService>(bans));
    }

    Handle<Quellmark::Ui::ArkModuleListPopupView> Open()
    {
        auto open = service->OpenUiAsync<Quellmark::Ui::ArkModuleListPopupPresenter>();
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        loop.RunFrames(5);
        return open.Result()->Owner().GetComponent<Quellmark::Ui::ArkModuleListPopupView>();
    }

    static std::vector<Handle<Quellmark::Ui::ArkModuleListSlotView>>
    Rows(const Handle<Quellmark::Ui::ArkModuleListPopupView>& view, Section section)
    {
        std::vector<Handle<Quellmark::Ui::ArkModuleListSlotView>> rows;
        const auto list = view->List(section);
        // A section without a list yields an empty result, since the loop condition tests the
        // handle before asking for the count. The rows come in the order in which the list shows
        // them.
        for (std::size_t i = 0; list && i < list->ShownCount(); ++i)
            rows.push_back(list->CellAt(i)->GetComponent<Quellmark::Ui::ArkModuleListSlotView>());
        return rows;
    }

    static Handle<Engine::SceneObject> Part(const Handle<Quellmark::Ui::ArkModuleListSlotView>& row,
                                            std::string_view name)
    {
        // Looks at direct children only, unlike Below, and gives an empty handle when none has the
        // name.
        for (std::size_t i = 0; i < row->Owner().ChildCount(); ++i)
            if (row->Owner().Child(i)->Name() == name)
                return row->Owner().Child(i);
        return {};
    }

    std::shared_ptr<SwitchedModules> modules = std::make_shared<SwitchedModules>();
    std::shared_ptr<BannedModules> bans = std::make_shared<BannedModules>();
};

// A module both owned and banned stands with the banned, dimmed and without a switch; switching an
// owned one redraws only its own row, and the list is not built again.
TEST_F(ArkModuleListPopupTest, ABannedModuleCannotBeSwitchedAndASwitchRedrawsOnlyItsRow)
{
    const auto view = Open();
    // These row handles are held for the whole test, so the checks after each click look at the
    // very rows that were there before it.
    const auto owned = Rows(view, Section::Owned);
    const auto notOwned = Rows(view, Section::NotOwned);
    const auto banned = Rows(view, Section::Banned);
    ASSERT_EQ(owned.size(), 2u);
    ASSERT_EQ(notOwned.size(), 1u);
    ASSERT_EQ(banned.size(), 1u);
    EXPECT_EQ(owned[0]->ModuleId(), 1);
    EXPECT_EQ(owned[1]->ModuleId(), 2);
    EXPECT_EQ(notOwned[0]->ModuleId(), 3);
    EXPECT_EQ(banned[0]->ModuleId(), 4);
    EXPECT_FALSE(banned[0]->IsActive());
    EXPECT_TRUE(Part(banned[0], "Dim")->IsActiveSelf());
    EXPECT_FALSE(Part(banned[0], "Switch")->GetComponent<Engine::Ui::Button>()->IsInteractable());
    EXPECT_FALSE(Part(owned[0], "Dim")->IsActiveSelf());
    EXPECT_TRUE(owned[1]->IsActive());

    // Switching module 1 on leaves module 2 on as well: activating one does not replace another.
    Part(owned[0], "Switch")->GetComponent<Engine::Ui::Button>()->Click();
    loop.RunFrames(2);
    EXPECT_EQ(modules->switches, 1);
    EXPECT_TRUE(owned[0]->IsActive());
    EXPECT_TRUE(owned[1]->IsActive());
    // Handles are compared, not module ids, because a newly made row for module 1 would carry the
    // same id and go unnoticed.
    EXPECT_EQ(Rows(view, Section::Owned)[0], owned[0]);
    Part(owned[1], "Switch")->GetComponent<Engine::Ui::Button>()->Click();
    loop.RunFrames(2);
    EXPECT_TRUE(owned[0]->IsActive());
    EXPECT_FALSE(owned[1]->IsActive());
    // The active list went from {2} to {2, 1} with the first click and to {1} with the second.
    EXPECT_EQ(modules->active, std::vector<std::int32_t>{1});
}

} // namespace
