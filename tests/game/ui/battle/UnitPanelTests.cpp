// The unit panel of the battle's action bar as the game builds it, over scripted units: what it counts
// for the red dot, and how a first tap selects, a second summons and a tap elsewhere lets go.

#include "BattleScreenTest.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/battle/units/IUnitService.h"
#include "game/contracts/IRedDotService.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/ui/battle/hud/HudPresenter.h"
#include "game/ui/battle/units/UnitButtonView.h"
#include "game/ui/battle/units/UnitInfoPopupPresenter.h"
#include "game/ui/battle/units/UnitPanelPresenter.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Engine::Handle;
using Quellmark::UnitConfig;
using Quellmark::Ui::HudPresenter;
using Quellmark::Ui::UnitButtonView;
using Quellmark::Ui::UnitInfoPopupPresenter;
using Tavrik::Services::MainInstaller;

// Units whose board a test sets by hand: how many of each stand there, how many may, and whether the
// held skills would let one more come. A summon publishes what the real one does.
class ScriptedUnits final : public Quellmark::IUnitService
{
public:
    // The broker is kept by reference and used in each accepted summon, so it has to outlive this
    // object.
    explicit ScriptedUnits(Tavrik::Services::IMessageBrokerService& broker)
        : _broker(broker)
    {}

    bool HasAnySummoned() const override { return ActiveCount() > 0; }
    // Adds up copies, not kinds: a board of {1: 2, 2: 1} gives 3. Code that needs the number of
    // kinds cannot take it from here.
    std::int32_t ActiveCount() const override
    {
        std::int32_t count = 0;
        for (const auto& [id, onBoard] : OnBoard)
            count += onBoard;
        return count;
    }
    bool IsActive(std::int32_t id) const override { return OnBoardOf(id) > 0; }
    // A unit missing from Max may stand once. The second test relies on this: it leaves Max empty,
    // so a single summon fills the unit's place.
    std::int32_t GetMaxSummonCount(std::int32_t id) const override
    {
        const auto found = Max.find(id);
        return found == Max.end() ? 1 : found->second;
    }
    std::int32_t MaxSummonUnitTypeCount() const override { return TypeLimit; }
    // At or above the maximum counts as full. With one copy on the board and a maximum of 2 there
    // is still room; with the default of 1 there is none.
    bool IsAtSummonLimit(std::int32_t id) const override { return OnBoardOf(id) >= GetMaxSummonCount(id); }
    std::optional<std::int32_t> TryGetUnitAt(Engine::Vector2, float) const override { return {}; }
    float GetManaRatio(std::int32_t) const override { return 0; }
    std::optional<Quellmark::EffectiveUnitStats> TryGetActiveUnitStats(std::int32_t) const override { return {}; }
    std::optional<Quellmark::UnitManaDiagnostics> TryGetManaDiagnostics(std::int32_t) const override { return {}; }
    bool CanSummon(std::int32_t id) override { return Summonable.contains(id); }
    void Summon(std::int32_t id) override
    {
        // The request is noted before the checks, so a summon that is refused still shows up in
        // Summons. A test can therefore tell a panel that did not ask from one that asked in vain.
        Summons.push_back(id);
        if (IsAtSummonLimit(id) || !CanSummon(id))
            return;
        // The board changes before the message goes out, so whoever handles the message already
        // reads the new count. A unit not yet in the map starts from zero.
        ++OnBoard[id];
        _broker.Publish(Quellmark::UnitSummonedMessage{.UnitConfigId = id, .IsSummoned = true});
    }
    void ForceSummon(std::int32_t) override {}
    void Dismiss(std::int32_t) override {}
    void DismissAll() override {}
    void StartService() override {}
    void StopService() override {}
    void Update(float) override {}
    void Cleanup() override {}
    // The span points into Rows, so adding rows while somebody still holds a span may leave it
    // dangling. The fixture fills Rows in its constructor, before the panel opens.
    std::span<const UnitConfig> GetAllUnitConfigs() const override { return Rows; }
    std::int32_t GetSpawnMultiplier() const override { return 1; }
    float GetMineralBonusRate() const override { return 0; }
    std::int32_t RestoreAllUnitsManaByRatio(float, std::string_view) override { return 0; }
    bool RestoreRandomAllyManaByRatio(std::int32_t, float, std::string_view) override { return false; }
    std::int32_t RestoreAllUnitsManaFlat(std::int32_t, float, std::string_view) override { return 0; }
    bool ApplyManaRecoveryBuffToRandomUnit(float) override { return false; }
    std::int32_t ApplyExhaustion(Engine::Vector2, float, float, float, std::string_view) override { return 0; }
    bool IsBerserkActive(std::int32_t) const override { return false; }
    bool TryStartBerserk(std::int32_t, float, float, float) override { return false; }
    bool IsSteampackActive(std::int32_t) const override { return false; }
    bool TryStartSteampack(std::int32_t, float, float, float, float, float) override { return false; }
    bool TryStartBattleForm(std::int32_t, float, float, float, float, bool) override { return false; }
    void GrantBunkerShield(std::int32_t) override {}
    void HealBunkerByMaxHpRatio(float) override {}
    bool HasActiveUnitWithSubSkill(std::int32_t) const override { return false; }
    void ApplyBunkerEmpower(std::int32_t, float) override {}
    void ApplyTapDancer(std::int32_t, float, float, float) override {}
    bool TryFireAssassinExtraThrow(std::int32_t, std::int32_t, float, float, float) override { return false; }
    bool TryApplyMindControlProc(std::int32_t, float, float) override { return false; }
    bool TryApplyBlindProc(std::int32_t, float) override { return false; }
    bool TryApplyHealReductionProc(std::int32_t, float, float, float) override { return false; }

    std::vector<UnitConfig> Rows;
    std::map<std::int32_t, std::int32_t> OnBoard;
    std::map<std::int32_t, std::int32_t> Max;
    std::set<std::int32_t> Summonable;
    // Zero means no limit on kinds, which is also how the first test lifts the limit halfway
    // through.
    std::int32_t TypeLimit = 0;
    std::vector<std::int32_t> Summons;

private:
    // Looks the unit up with find, because operator[] would insert an entry and cannot be called
    // on a const map. An absent unit reads as zero copies.
    std::int32_t OnBoardOf(std::int32_t id) const
    {
        const auto found = OnBoard.find(id);
        return found == OnBoard.end() ? 0 : found->second;
    }

    Tavrik::Services::IMessageBrokerService& _broker;
};

// Answers the unlock question from a set the test fills; everything else comes from the neutral
// base.
class UnlockedUnits final : public Testing::NeutralUnitCollection
{
public:
    bool IsUnitUnlocked(std::int32_t id) const override { return Unlocked.contains(id); }
    std::set<std::int32_t> Unlocked;
};

// Every value written, by path.
class RecordingRedDots final : public Quellmark::Contracts::IRedDotService
{
public:
    void RegisterNode(const std::string&) override {}
    void UnregisterNode(const std::string&) override {}
    void SetLeafValue(const std::string& path, std::int32_t value) override { Values[path] = value; }
    void SetNodeMuted(const std::string&, bool) override {}
    // A path without a value reads as 0, so a result of 0 does not show whether the panel wrote
    // zero or wrote nothing.
    std::int32_t GetValue(const std::string& path) const override
    {
        const auto found = Values.find(path);
        return found == Values.end() ? 0 : found->second;
    }
    void Subscribe(const std::string&, Engine::Callback<void(std::int32_t)>) override {}
    void Unsubscribe(const std::string&, const Engine::Callback<void(std::int32_t)>&) override {}
    void Clear() override { Values.clear(); }
    std::map<std::string, std::int32_t> Values;
};

// Opens the real HUD over the scripted services and drives it through button clicks and frames. A
// test sets up the units first, calls OpenPanel, and then reads the result from labels, the popup,
// the red dot and the recorded messages.
class UnitPanelTest : public Testing::BattleScreenTest
{
protected:
    UnitPanelTest()
    {
        // Four unlocked units, each needing two copies of the same skill 101. One call that adds
        // copies of that skill therefore changes the requirement of all four at once.
        for (const std::int32_t id : {1, 2, 3, 4})
        {
            UnitConfig row;
            row.Id = id;
            row.NameKey = Quellmark::LocalizationKeys::UiUnitSummon;
            row.DescriptionKey = Quellmark::LocalizationKeys::UiUnitSummon;
            row.RequiredSkillId0 = 101;
            row.RequiredCount0 = 2;
            units->Rows.push_back(row);
            collection->Unlocked.insert(id);
        }
        // The config provider and the unit service get the same rows, so this has to come after
        // the loop that fills them.
        configs->AddConfigs<UnitConfig>([](const auto& row) { return row.Id; }, units->Rows);
        // The casts change only the pointer type: the installer and the test share one object, and
        // what a test scripts later is what the screen reads. Binding here puts the services in
        // place before the HUD opens.
        MainInstaller::Bind<Quellmark::IUnitService>(std::static_pointer_cast<Quellmark::IUnitService>(units));
        MainInstaller::Bind<Quellmark::IUnitCollectionService>(
            std::static_pointer_cast<Quellmark::IUnitCollectionService>(collection));
        MainInstaller::Bind<Quellmark::Contracts::IRedDotService>(
            std::static_pointer_cast<Quellmark::Contracts::IRedDotService>(redDots));
        // Keeps every published selection in order, repeats included. A 0 at the end means that
        // the selection was let go.
        broker->Subscribe<Quellmark::UnitSelectionChangedMessage>(
            {_listener, [this](const auto& message) { selections.push_back(message.UnitConfigId); }});
    }
    // The handler writes to selections through this, so the listener is ended while the members
    // still exist.
    ~UnitPanelTest() override { _listener.End(); }

    // Opens the HUD, presses the unit slot of the action bar and gives the panel three frames to
    // build its buttons. It returns false if the HUD did not open or unit 1 has no button. Tests
    // assert on it because the helpers below use hud without a check.
    bool OpenPanel()
    {
        hud = Open<HudPresenter>();
        if (!hud)
            return false;
        hud->OwnerHandle()
            ->FindChild("BottomPanel/ActionBar/UnitSlot/Button")
            ->GetComponent<Engine::Ui::Button>()
            ->Click();
        loop.RunFrames(3);
        return static_cast<bool>(ButtonOf(1));
    }
    // Returns an empty handle when no button shows the unit. Tap, Label and Shown use the handle
    // straight away, so they may be called only for a unit that has a button.
    Handle<UnitButtonView> ButtonOf(std::int32_t id) const
    {
        for (const auto& button : hud->OwnerHandle()->GetComponentsInChildren<UnitButtonView>())
            if (button->UnitConfigId() == id)
                return button;
        return {};
    }
    // The frames after the click let the panel and the popup settle before the test looks at them.
    void Tap(std::int32_t id)
    {
        ButtonOf(id)->Owner().FindChild("Button")->GetComponent<Engine::Ui::Button>()->Click();
        loop.RunFrames(3);
    }
    std::string Label(std::int32_t id, std::string_view child) const
    {
        return ButtonOf(id)->Owner().FindChild(child)->GetComponent<Engine::Ui::Label>()->Text();
    }
    // Asks for activity in the hierarchy, so a child that is itself switched on still counts as
    // hidden under a hidden parent.
    bool Shown(std::int32_t id, std::string_view child) const
    {
        return ButtonOf(id)->Owner().FindChild(child)->IsActiveInHierarchy();
    }
    std::int32_t RedDot() const { return redDots->GetValue("Root/ActionBar/Unit"); }
    // Returns 0 while the popup is closed. That cannot be mistaken for a unit, since the ids here
    // run from 1 to 4.
    std::int32_t PopupUnit() const
    {
        if (!service->IsVisible<UnitInfoPopupPresenter>())
            return 0;
        return service->GetUi<UnitInfoPopupPresenter>()->Data().UnitConfigId;
    }

    // Built from the broker of the base class, which is constructed before this member. The
    // initializers here also run before the constructor body that fills and binds these objects.
    std::shared_ptr<ScriptedUnits> units = std::make_shared<ScriptedUnits>(*broker);
    std::shared_ptr<UnlockedUnits> collection = std::make_shared<UnlockedUnits>();
    std::shared_ptr<RecordingRedDots> redDots = std::make_shared<RecordingRedDots>();
    std::vector<std::int32_t> selections;
    Handle<HudPresenter> hud;

private:
    Engine::LifetimeToken _listener;
};

// With two kinds of unit on the board and room for two, a third kind that could come is not counted,
// while a second copy of a kind already there still is; without the limit both count.
TEST_F(UnitPanelTest, TheRedDotCountsOnlyTheUnitsTheTypeLimitLetsCome)
{
    // Kinds 1 and 2 already use up the limit of two. Unit 1 has one copy of two allowed, so it may
    // come again and is counted; unit 3 would be a third kind and is not. That leaves a red dot of
    // 1.
    units->TypeLimit = 2;
    units->OnBoard = {{1, 1}, {2, 1}};
    units->Max = {{1, 2}};
    units->Summonable = {1, 3};
    gacha->Add(Quellmark::SkillId::FromConfigId(101), 5);
    ASSERT_TRUE(OpenPanel());
    EXPECT_EQ(RedDot(), 1);
    EXPECT_EQ(Label(1, "Button/Requirement"), "2/2") << "held copies count up to what is required";
    // The left number is not the count of units on the board, which is two here. The right one is
    // the type limit, which is lower than the four units shown.
    EXPECT_EQ(hud->OwnerHandle()
                  ->FindChild("BottomPanel/ActionBar/Panels/UnitPanel/Count/Text")
                  ->GetComponent<Engine::Ui::Label>()
                  ->Text(),
              "1/2");

    // Setting this field notifies nobody. The extra skill copy after it is the change that comes
    // before the panel's next frame, and units 1 and 3 then both count.
    units->TypeLimit = 0;
    gacha->Add(Quellmark::SkillId::FromConfigId(101), 1);
    loop.RunFrame();
    EXPECT_EQ(RedDot(), 2);
}

TEST_F(UnitPanelTest, AFirstTapSelectsASecondSummonsAndATapElsewhereLetsGo)
{
    units->Summonable = {1, 2};
    ASSERT_TRUE(OpenPanel());

    Tap(1);
    EXPECT_TRUE(Shown(1, "Button/Selected"));
    EXPECT_EQ(PopupUnit(), 1);
    Tap(2);
    EXPECT_FALSE(Shown(1, "Button/Selected"));
    EXPECT_EQ(PopupUnit(), 2) << "the open popup takes the new unit";
    EXPECT_TRUE(units->Summons.empty());
    // Moving from one unit to another publishes the new id directly, with no 0 in between.
    EXPECT_EQ(selections, (std::vector<std::int32_t>{1, 2}));

    // The summon fills the unit's place: the selection and the popup go.
    Tap(2);
    // The summon takes unit 2 from zero copies to its default maximum of one, so it is now at its
    // limit and cannot stay selected.
    EXPECT_EQ(units->Summons, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(PopupUnit(), 0);
    EXPECT_EQ(selections.back(), 0);
    EXPECT_EQ(Label(2, "Button/Overlay/Text"), localization->Get(Quellmark::LocalizationKeys::UiUnitSummonDone));

    // A unit on the board shows its details but is never the summon's target.
    Tap(2);
    // Had the first tap selected the unit, this one would ask for a summon, and Summons would
    // record it even though the unit is full.
    Tap(2);
    EXPECT_EQ(PopupUnit(), 2);
    EXPECT_EQ(units->Summons, (std::vector<std::int32_t>{2})) << "no second summon is asked for";
    // The popup is open for unit 2 while the last published selection is still 0: showing details
    // and selecting are separate.
    EXPECT_EQ(selections.back(), 0);

    Tap(1);
    // The popup must be open at this point, or finding it closed after the tap elsewhere would
    // prove nothing.
    ASSERT_EQ(PopupUnit(), 1);
    // Press and release go in as separate snapshots with a frame after each, passing through the
    // UI's input handling instead of calling Click on a button.
    for (const auto phase : {Engine::PointerPhase::Down, Engine::PointerPhase::Up})
    {
        Engine::InputSnapshot input;
        input.Pointers.push_back({.Phase = phase, .Id = Engine::MousePointerId, .Position = {100, 1800}});
        ui.ProcessInput(input);
        loop.RunFrame();
    }
    loop.RunFrames(3);
    EXPECT_EQ(PopupUnit(), 0);
    EXPECT_FALSE(Shown(1, "Button/Selected"));
    EXPECT_EQ(selections.back(), 0);
}

} // namespace
