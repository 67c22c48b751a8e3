// The reward popup as the game builds it: the real template, theme and texts, opened through the UI
// service, with a scripted unit collection behind it.

#include "KitScreenTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/LocalizedTextView.h"
#include "game/ui/kit/rewards/ClaimedRewardsPopup.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"
#include "game/ui/kit/rewards/RewardPopupView.h"

#include "game/contracts/lobby/ISkillDetailPopup.h"
#include "game/contracts/lobby/IUnitDetailPopup.h"
#include "game/contracts/modes/IArkModuleDetailPopup.h"
#include "game/contracts/shop/IRandomBoxDetailPopup.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

using Engine::Handle;
using Quellmark::RewardItem;
using Quellmark::RewardPopupData;
using Quellmark::RewardPopupPresenter;
using Quellmark::RewardPopupView;
using Quellmark::StageRewardType;
using Tavrik::Services::MainInstaller;

// Opens the reward popup with hand-made reward lists and checks what the player sees and what the
// unit collection is asked to claim. The fixture binds its recording services, then Open runs
// frames until the presenter is there and keeps its view, through which the tests reach the icons
// and the confirm button. A confirm during the entrance just ends the entrance; the next one
// closes the popup or, when a duplicate unit paid stones, turns to the stone stage first. The view
// is shared state that has to be set before the helpers are called.
RewardItem Currency(StageRewardType type, std::int32_t amount)
{
    RewardItem item;
    item.Type = type;
    item.Amount = amount;
    return item;
}

// Type keeps its default here; the unit id is what marks the item as a unit.
RewardItem Unit(std::int32_t id)
{
    RewardItem item;
    item.UnitConfigId = id;
    item.Amount = 1;
    return item;
}

// Holds the bound services and the view of the latest popup. The services stay reachable as
// members, so a test can set the owned units before Open and read the recorded claims and signals
// after it.
class RewardPopupTest : public Testing::KitScreenTest
{
protected:
    RewardPopupTest()
    {
        UseTexts("ko");
        UseRewardIcons();
        // The units and signals members have initializers, so both objects exist before this body
        // runs and can be bound here. The test and the popup then work on the same instances.
        MainInstaller::Bind<Quellmark::IUnitCollectionService>(
            std::static_pointer_cast<Quellmark::IUnitCollectionService>(units));
        MainInstaller::Bind<Quellmark::Contracts::ITutorialSignalService>(
            std::static_pointer_cast<Quellmark::Contracts::ITutorialSignalService>(signals));
    }

    ~RewardPopupTest() override
    {
        // Takes back the two bindings that the constructor made, since they were made through
        // static calls and do not end with the fixture object.
        MainInstaller::Clean<Quellmark::IUnitCollectionService>();
        MainInstaller::Clean<Quellmark::Contracts::ITutorialSignalService>();
    }

    // Replaces the bound localization, cleaning the earlier binding before making the new one. It
    // loads three text tables; a test that needs the skill names as well has to build its own
    // localization.
    void UseTexts(const std::string& code)
    {
        localization =
            std::make_shared<Testing::ContentLocalization>(code, std::vector<std::string>{"common", "ui", "currency"});
        MainInstaller::Clean<Quellmark::ILocalizationService>();
        MainInstaller::Bind<Quellmark::ILocalizationService>(
            std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
    }

    // Opens the popup and leaves its entrance running.
    Handle<RewardPopupPresenter> Open(RewardPopupData data)
    {
        // Opening is asynchronous, so frames have to run before the result can be read. The loop
        // stops as soon as the task completes and after ten frames at the latest, which keeps a
        // stuck open from hanging the test.
        auto open = service->OpenUiAsync<RewardPopupPresenter>(std::move(data));
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        auto popup = open.Result();
        // The view sits on the same object as the presenter. Each Open overwrites the member, so a
        // test that opens several popups reads the newest one through it.
        view = popup->Owner().GetComponent<RewardPopupView>();
        return popup;
    }

    // Reads the text that the label really holds, so a wrong key and a missing translation both
    // show up in the comparison.
    std::string Title() const { return popup()->Title()->Text(); }
    // The frame is a sibling component of the view, which means that Open must have run before
    // this or Title is called.
    Handle<Quellmark::PopupFrame> popup() const { return view->Owner().GetComponent<Quellmark::PopupFrame>(); }
    // Looked up by its path in the template; renaming Body or Description there breaks the tests
    // that use it.
    Handle<Engine::SceneObject> Description() const { return view->Owner().FindChild("Body/Description"); }

    std::shared_ptr<Testing::ClaimingUnits> units = std::make_shared<Testing::ClaimingUnits>();
    std::shared_ptr<Testing::RecordedSignals> signals = std::make_shared<Testing::RecordedSignals>();
    // Set by Open, or by hand in the test that shows the popup through ClaimedRewardsPopup.
    Handle<RewardPopupView> view;
};

TEST_F(RewardPopupTest, TitleFollowsTheKeyOrTheRewardsAndAnEmptyDescriptionHides)
{
    struct Case
    {
        std::vector<RewardItem> rewards;
        std::string_view titleKey;
        // An empty key means that the description object has to be inactive.
        std::string_view descriptionKey;
        std::string_view expectedTitleKey;
    };
    // With no title key, a unit anywhere in the list selects the unit title, as in the first row
    // where gold comes before unit 3. Gold alone gets the congratulations. In the third row the
    // given relic title wins although the reward is a unit.
    const std::vector<Case> cases = {
        {{Currency(StageRewardType::Gold, 10), Unit(3)}, "", "", Quellmark::LocalizationKeys::UiRewardUnitAcquired},
        {{Currency(StageRewardType::Gold, 10)},
         "",
         Quellmark::LocalizationKeys::UiRewardDuplicateToStone,
         Quellmark::LocalizationKeys::UiToastCongrats},
        {{Unit(3)},
         Quellmark::LocalizationKeys::UiRewardRelicAcquired,
         "",
         Quellmark::LocalizationKeys::UiRewardRelicAcquired},
    };
    for (const auto& c : cases)
    {
        RewardPopupData data;
        data.Rewards = c.rewards;
        data.TitleKey = c.titleKey;
        data.DescriptionKey = c.descriptionKey;
        auto opened = Open(data);
        loop.RunFrames(60);
        EXPECT_EQ(Title(), localization->Get(c.expectedTitleKey));
        EXPECT_EQ(Description()->IsActiveSelf(), !c.descriptionKey.empty());
        opened->Owner().GetComponent<RewardPopupView>()->ConfirmButton()->Click();
        // If the first click was spent on ending the entrance, this one closes the popup; if the
        // popup has closed already, the click must leave it closed.
        opened->Owner().GetComponent<RewardPopupView>()->ConfirmButton()->Click();
        EXPECT_FALSE(opened->IsOpen());
        loop.RunFrames(2);
    }
}

TEST_F(RewardPopupTest, ShowsOnlyRewardsThatCarrySomething)
{
    // The box has an id and no amount set, yet it counts as a reward. Gold with an amount of 0
    // does not.
    RewardItem box;
    box.RandomBoxId = 4;
    RewardPopupData data;
    data.Rewards = {Currency(StageRewardType::Gold, 0), box, Currency(StageRewardType::Gem, 5)};
    Open(data);
    ASSERT_EQ(view->SpawnedIcons().size(), 2u);
    // The indices point into the list that was handed in, not into the icons. Gold at 0 is
    // dropped, so icon 0 stands for reward 1, the box, and icon 1 for reward 2, the gems.
    EXPECT_EQ(view->SpawnedRewardIndices(), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(view->SpawnedIcons()[1]->CurrentType(), StageRewardType::Gem);
}

TEST_F(RewardPopupTest, IconsRiseOneAfterAnotherAndASkipSnapsThemInPlace)
{
    RewardPopupData data;
    data.Rewards = {Currency(StageRewardType::Gold, 100), Currency(StageRewardType::Gem, 5),
                    Currency(StageRewardType::Stamina, 20)};
    Open(data);
    EXPECT_TRUE(view->IsAppearing());
    // Each icon's entrance starts 0.1 s after the one before it, once the 0.3 s bounce is over.
    const auto& icons = view->SpawnedIcons();
    // Unscaled time is the clock here, and the starts below are measured from this moment, right
    // after the popup has opened.
    const double opened = loop.UnscaledTime();
    // A value of -1 marks an icon that has not started yet, so each start is noted once and later
    // frames do not overwrite it.
    std::vector<double> started(icons.size(), -1);
    // Waiting for the last icon is enough, because the icons start in order. The limit of 2
    // seconds ends the loop if that icon never appears.
    while (started.back() < 0 && loop.UnscaledTime() - opened < 2)
    {
        loop.RunFrames(1);
        // An icon has a scale of 0 until its entrance begins, so the first frame with a larger
        // scale is taken as its start.
        for (std::size_t i = 0; i < icons.size(); ++i)
            if (started[i] < 0 && icons[i]->Owner().Transform().LocalScale().X > 0)
                started[i] = loop.UnscaledTime() - opened;
    }
    // Starts are seen at frame ends only, so a measured time may be off by up to one frame of 1/30
    // s.
    const double frame = 1.0 / 30;
    // For three icons the expected starts are about 0.3, 0.4 and 0.5 s.
    EXPECT_NEAR(started[0], 0.3, frame);
    EXPECT_NEAR(started[1] - started[0], 0.1, frame);
    EXPECT_NEAR(started[2] - started[1], 0.1, frame);
    // The last icon has only just started, so the entrance is still running and the next click
    // counts as a skip, not as a confirm.
    EXPECT_TRUE(view->IsAppearing());
    view->ConfirmButton()->Click();
    EXPECT_FALSE(view->IsAppearing());
    // No frame runs between the click and these checks: the skip itself has to set the final scale
    // and alpha.
    for (const auto& icon : icons)
    {
        EXPECT_EQ(icon->Owner().Transform().LocalScale().X, 1.0f);
        EXPECT_EQ(icon->AppearCanvasGroup()->Alpha(), 1.0f);
    }
    // Further frames must not bring the skipped entrance back.
    loop.RunFrames(60);
    EXPECT_FALSE(view->IsAppearing());
    Screenshot("kit-reward-popup-ko");
}

TEST_F(RewardPopupTest, TheListOpensAsTallAsItsRowsAsTheScreenHasRoomAndOnlyALongerOneGlidesDown)
{
    // Four icons to a row; a ten pull fills three rows and must end its entrance with all of them in view.
    // A 9:21 screen gives the list two rows more.
    struct Case
    {
        int screenHeight;
        int rewards;
        // The height of the visible window, counted in rows of 270 units.
        float windowRows;
        bool endsAtBottom;
    };
    // With four icons to a row, 16 rewards make 4 rows. That is one more than the 3 rows a 1920
    // screen shows, so the list scrolls, while at 2520 there is room for 5 and it does not. There,
    // 20 rewards just fill the window and 24 make a sixth row.
    for (const auto& c :
         {Case{1920, 2, 1, false}, Case{1920, 10, 3, false}, Case{1920, 16, 3, true}, Case{2520, 2, 1, false},
          Case{2520, 16, 4, false}, Case{2520, 20, 5, false}, Case{2520, 24, 5, true}})
    {
        SCOPED_TRACE(testing::Message() << c.screenHeight << " " << c.rewards);
        // The size is set before Open, because the room for the list depends on the screen the
        // popup opens on.
        ui.SetDrawableSize({1080, c.screenHeight});
        RewardPopupData data;
        for (int i = 0; i < c.rewards; ++i)
            data.Rewards.push_back(Currency(StageRewardType::Gold, 10 + i));
        auto opened = Open(data);
        loop.RunFrames(240);
        EXPECT_FALSE(view->IsAppearing());
        const auto window = view->Owner().FindChild("Body/Rewards/List");
        ASSERT_TRUE(window);
        const float height = window->GetComponent<Engine::Ui::RectTransform>()->Size().Y;
        // One row gives 270, three give 810 and five give 1350.
        EXPECT_FLOAT_EQ(height, 270 + (c.windowRows - 1) * 270);
        const auto scroll = window->GetComponent<Engine::Ui::ScrollView>();
        // A vertical position of 0 is the bottom end of the list. When everything fits there is
        // nothing to scroll, so the content height is compared with the window instead.
        if (c.endsAtBottom)
            EXPECT_NEAR(scroll->VerticalPosition(), 0.0f, 0.01f);
        else
            EXPECT_LE(scroll->Content()->Size().Y, height);
        opened->Owner().GetComponent<RewardPopupView>()->ConfirmButton()->Click();
        loop.RunFrames(2);
    }
}

TEST_F(RewardPopupTest, UnitsAreClaimedOnceOnDataAndADuplicateShowsItsStonesOnItsOwnIcon)
{
    // Unit 7 is owned already and its duplicate pays 30 stones; unit 9 is new.
    units->owned = {{7, 30}};
    RewardPopupData data;
    data.Rewards = {Currency(StageRewardType::Gold, 100), Unit(7), Unit(9)};
    auto opened = Open(data);
    // The claims are complete before any confirm: the map counts the calls for each unit id, and
    // gold leaves no entry.
    EXPECT_EQ(units->claims, (std::map<std::int32_t, int>{{7, 1}, {9, 1}}));

    view->ConfirmButton()->Click(); // skips the reveal only
    EXPECT_FALSE(opened->StoneStageShown());
    view->ConfirmButton()->Click();
    // The second confirm does not close the popup, because unit 7 has paid stones that are still
    // to be shown.
    ASSERT_TRUE(opened->StoneStageShown());
    // The stones replace the unit on its own icon, at index 1, and the gold before it stays as it
    // was.
    EXPECT_EQ(view->SpawnedIcons()[0]->CurrentType(), StageRewardType::Gold);
    EXPECT_EQ(view->SpawnedIcons()[1]->CurrentType(), StageRewardType::ReinforcementStone);
    EXPECT_EQ(view->SpawnedIcons()[1]->CurrentAmount(), 30);
    // The data gave no description key, so the line was hidden until the stone stage put its own
    // text there.
    EXPECT_TRUE(Description()->IsActiveSelf());
    EXPECT_EQ(Description()->GetComponent<Quellmark::LocalizedTextView>()->Key(),
              Quellmark::LocalizationKeys::UiRewardDuplicateToStone);
    loop.RunFrames(90);
    Screenshot("kit-reward-popup-stones-ko");

    view->ConfirmButton()->Click();
    EXPECT_FALSE(opened->IsOpen());
    // Comparing the whole list also proves that the signal went out once, although the popup was
    // confirmed three times.
    EXPECT_EQ(signals->published, (std::vector<std::string>{"Tutorial.RewardPopup.Closed"}));
    // Neither the stone stage nor the close may claim again, so the counts are those from the
    // opening.
    EXPECT_EQ(units->claims, (std::map<std::int32_t, int>{{7, 1}, {9, 1}}));
}

TEST_F(RewardPopupTest, AUnitIsPaidOnceEvenWhenThePopupGoesWithoutAConfirm)
{
    units->owned = {{7, 30}};
    RewardPopupData data;
    data.Rewards = {Unit(7)};
    auto opened = Open(data);
    EXPECT_EQ(units->claims, (std::map<std::int32_t, int>{{7, 1}}));
    // The game quits mid-reveal: the popup and its icons go without a single tap.
    service->CloseUi<RewardPopupPresenter>(true);
    // Frames and the removal of the doomed objects let the teardown run to its end before the
    // count is read, so a second claim made on the way out would show as 2.
    loop.RunFrames(5);
    scenes.DestroyDoomed();
    EXPECT_EQ(units->claims, (std::map<std::int32_t, int>{{7, 1}}));
}

TEST_F(RewardPopupTest, NewUnitsOrZeroStonesCloseOnTheFirstConfirmAfterTheReveal)
{
    // Unit 5 is a duplicate worth 0 stones and unit 6 is new. Neither has stones to show, so both
    // must skip the stone stage.
    units->owned = {{5, 0}};
    for (std::int32_t id : {5, 6})
    {
        RewardPopupData data;
        data.Rewards = {Unit(id)};
        auto opened = Open(data);
        // Lets the entrance finish, so that the single click below is a confirm and not a skip.
        loop.RunFrames(90);
        view->ConfirmButton()->Click();
        EXPECT_FALSE(opened->IsOpen()) << id;
        EXPECT_FALSE(opened->StoneStageShown());
        loop.RunFrames(2);
    }
}

TEST_F(RewardPopupTest, ASortingOrderLiftsThePopupUntilItCloses)
{
    // Looks the canvas up at each call, because the second Open replaces the view.
    auto canvas = [this] { return view->Owner().GetComponent<Engine::Ui::Canvas>(); };
    RewardPopupData data;
    data.Rewards = {Currency(StageRewardType::Gold, 1)};
    auto opened = Open(data);
    // The first popup sets no sorting order, so this is the template's own value, to which the
    // lifted popup must return.
    const int configured = canvas()->SortingOrder();
    opened->Owner().GetComponent<RewardPopupView>()->SkipAppear();
    view->ConfirmButton()->Click();
    loop.RunFrames(2);

    data.SortingOrder = 500;
    opened = Open(data);
    EXPECT_EQ(canvas()->SortingOrder(), 500);
    view->SkipAppear();
    view->ConfirmButton()->Click();
    // Checked right after the closing click, with no frame between: the order is restored by the
    // close itself.
    EXPECT_EQ(canvas()->SortingOrder(), configured);
}

// The skills that a tap on a reward's skill asks to show.
class RecordingSkillPages final : public Quellmark::Contracts::ISkillDetailPopup
{
public:
    // Holds the ids in the order of the taps, so an extra call would make the comparison fail.
    std::vector<std::int32_t> Shown;
    void Show(std::int32_t skillConfigId) override { Shown.push_back(skillConfigId); }
};

// A skill among the rewards opens its page of the skill collection on a tap; a currency beside it does
// not ask for one.
TEST_F(RewardPopupTest, ATapOnARewardedSkillOpensItsPage)
{
    auto pages = std::make_shared<RecordingSkillPages>();
    MainInstaller::Bind<Quellmark::Contracts::ISkillDetailPopup>(
        std::static_pointer_cast<Quellmark::Contracts::ISkillDetailPopup>(pages));
    RewardItem skill;
    skill.SkillConfigId = 104;
    skill.Amount = 1;
    RewardPopupData data;
    data.Rewards = {skill, Currency(StageRewardType::Gold, 10)};
    Open(data);
    view->SkipAppear();
    loop.RunFrames(2);
    ASSERT_EQ(view->SpawnedIcons().size(), 2u);
    // Both icons are tapped, and the list must still hold 104 alone: the tap on the gold adds
    // nothing.
    view->SpawnedIcons()[0]->Owner().GetComponentInChildren<Engine::Ui::Button>()->Click();
    view->SpawnedIcons()[1]->Owner().GetComponentInChildren<Engine::Ui::Button>()->Click();
    EXPECT_EQ(pages->Shown, std::vector<std::int32_t>{104});
    // The fixture does not know this binding, so the test that made it also removes it.
    MainInstaller::Clean<Quellmark::Contracts::ISkillDetailPopup>();
}

// A lone reward is named in full under the well, in the player's language; among several the line is
// gone, and a duplicate unit's stones take the name of the stones.
TEST_F(RewardPopupTest, ALoneRewardIsNamedUnderTheWell)
{
    auto json = catalog->LoadAsync<Engine::JsonValue>("Configs/SkillConfigs");
    loop.RunFrames(2);
    // Puts the skill table among the configs, so that skill 104 can be looked up when its name is
    // needed.
    Quellmark::ConfigTables::AssetFromJson("SkillConfigs", json.Result().Get().get())->RegisterTo(*configs);
    // UseTexts leaves out the skill table, so the localization is built and bound by hand with
    // that table added.
    localization = std::make_shared<Testing::ContentLocalization>(
        "de", std::vector<std::string>{"common", "ui", "currency", "skill"});
    MainInstaller::Clean<Quellmark::ILocalizationService>();
    MainInstaller::Bind<Quellmark::ILocalizationService>(
        std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
    RewardItem skill;
    skill.SkillConfigId = 104;
    skill.Amount = 1;
    const std::string skillName = localization->Get("skill.name.104");
    ASSERT_FALSE(skillName.empty());
    // A text equal to its key would mean that no translation was found, and comparing the line
    // with it would prove nothing.
    ASSERT_NE(skillName, "skill.name.104");

    struct Case
    {
        std::vector<RewardItem> rewards;
        std::string name; // empty: no name line
    };
    const std::vector<Case> cases = {
        {{skill}, skillName},
        {{Currency(StageRewardType::Gem, 500)}, localization->Get("currency.gem.name")},
        {{skill, Currency(StageRewardType::Gold, 10)}, ""},
    };
    for (const auto& c : cases)
    {
        RewardPopupData data;
        data.Rewards = c.rewards;
        auto opened = Open(data);
        view->SkipAppear();
        loop.RunFrames(2);
        const auto line = view->Owner().FindChild("Body/ItemName");
        ASSERT_TRUE(line);
        // The whole line object is switched off for several rewards; it is not left standing with
        // an empty text.
        EXPECT_EQ(line->IsActiveSelf(), !c.name.empty()) << c.name;
        if (!c.name.empty())
            EXPECT_EQ(line->GetComponent<Engine::Ui::Label>()->Text(), c.name);
        view->ConfirmButton()->Click();
        loop.RunFrames(2);
        EXPECT_FALSE(opened->IsOpen());
    }

    units->owned = {{7, 30}};
    RewardPopupData data;
    data.Rewards = {Unit(7)};
    Open(data);
    // The first click ends the entrance and the second turns unit 7 into its 30 stones.
    view->ConfirmButton()->Click();
    view->ConfirmButton()->Click();
    const auto line = view->Owner().FindChild("Body/ItemName");
    ASSERT_TRUE(line->IsActiveSelf());
    // The line must have followed the icon, which now shows stones. The check after it rules out
    // that the two match just because both are empty.
    EXPECT_EQ(line->GetComponent<Engine::Ui::Label>()->Text(), view->SpawnedIcons()[0]->CurrentDisplayName());
    EXPECT_FALSE(line->GetComponent<Engine::Ui::Label>()->Text().empty());
}

// The Ark modules that a tap on a reward's module asks to show.
class RecordingModulePages final : public Quellmark::Contracts::IArkModuleDetailPopup
{
public:
    std::vector<std::int32_t> Shown;
    void Show(std::int32_t arkModuleId) override { Shown.push_back(arkModuleId); }
    // Gives a picture address for any id, so no module is treated as one without a picture.
    std::optional<std::string> IconAddress(std::int32_t arkModuleId) const override
    {
        return "Sprites/ArkModules/" + std::to_string(arkModuleId);
    }
};

// An Ark module among the rewards opens the module's detail on a tap; a currency beside it does not.
TEST_F(RewardPopupTest, ATapOnARewardedArkModuleOpensItsDetail)
{
    auto pages = std::make_shared<RecordingModulePages>();
    MainInstaller::Bind<Quellmark::Contracts::IArkModuleDetailPopup>(
        std::static_pointer_cast<Quellmark::Contracts::IArkModuleDetailPopup>(pages));
    RewardItem module;
    module.ArkModuleId = 22;
    // The same address that the recorder returns for module 22.
    module.CustomIconAddressable = "Sprites/ArkModules/22";
    RewardPopupData data;
    data.Rewards = {Currency(StageRewardType::Gold, 10), module};
    Open(data);
    view->SkipAppear();
    loop.RunFrames(2);
    ASSERT_EQ(view->SpawnedIcons().size(), 2u);
    for (const auto& icon : view->SpawnedIcons())
        icon->Owner().GetComponentInChildren<Engine::Ui::Button>()->Click();
    EXPECT_EQ(pages->Shown, std::vector<std::int32_t>{22});
    MainInstaller::Clean<Quellmark::Contracts::IArkModuleDetailPopup>();
}

// The units' and the boxes' pages that a tap on a reward asks to show.
class RecordingUnitPages final : public Quellmark::Contracts::IUnitDetailPopup
{
public:
    std::vector<std::int32_t> Shown;
    // A coroutine that awaits nothing: it records the id and finishes.
    Engine::Task<> ShowAsync(std::int32_t unitConfigId) override
    {
        Shown.push_back(unitConfigId);
        co_return;
    }
};

// Keeps the id and the allowOpen flag of each request; the display amount is left unnamed and is
// not recorded.
class RecordingBoxPages final : public Quellmark::Contracts::IRandomBoxDetailPopup
{
public:
    std::vector<std::pair<std::int32_t, bool>> Shown;
    void Show(std::int32_t boxId, std::int32_t, bool allowOpen) override { Shown.emplace_back(boxId, allowOpen); }
};

// A rewarded unit opens its page and a rewarded box its detail, without the open action.
TEST_F(RewardPopupTest, ATapOnARewardedUnitOrBoxOpensItsDetail)
{
    auto unitPages = std::make_shared<RecordingUnitPages>();
    auto boxPages = std::make_shared<RecordingBoxPages>();
    MainInstaller::Bind<Quellmark::Contracts::IUnitDetailPopup>(
        std::static_pointer_cast<Quellmark::Contracts::IUnitDetailPopup>(unitPages));
    MainInstaller::Bind<Quellmark::Contracts::IRandomBoxDetailPopup>(
        std::static_pointer_cast<Quellmark::Contracts::IRandomBoxDetailPopup>(boxPages));
    RewardItem box;
    box.RandomBoxId = 4;
    RewardPopupData data;
    data.Rewards = {Unit(7), box, Currency(StageRewardType::Gold, 10)};
    Open(data);
    view->SkipAppear();
    loop.RunFrames(2);
    ASSERT_EQ(view->SpawnedIcons().size(), 3u);
    for (const auto& icon : view->SpawnedIcons())
        icon->Owner().GetComponentInChildren<Engine::Ui::Button>()->Click();
    // The unit's page is asked for through a task, so frames run before the records are read.
    loop.RunFrames(2);
    EXPECT_EQ(unitPages->Shown, std::vector<std::int32_t>{7});
    // The flag must be false: a box seen among rewards can be looked at but not opened from there.
    EXPECT_EQ(boxPages->Shown, (std::vector<std::pair<std::int32_t, bool>>{{4, false}}));
    MainInstaller::Clean<Quellmark::Contracts::IUnitDetailPopup>();
    MainInstaller::Clean<Quellmark::Contracts::IRandomBoxDetailPopup>();
}

// A claim that has granted its units already shows every one of them and has none claimed again.
TEST_F(RewardPopupTest, UnitsAlreadyGrantedAreShownEachAndClaimedByNoOne)
{
    // Unit 7 would pay 30 stones if the popup claimed it, so a wrong claim would show both in the
    // map and as a stone stage.
    units->owned = {{7, 30}};
    std::vector<RewardItem> granted{Unit(7), Currency(StageRewardType::Gold, 100), Unit(9), Unit(11)};
    // This path does not go through Open, so the frames are run here and the view is fetched by
    // hand below.
    auto showing = Quellmark::ClaimedRewardsPopup::ShowAsync(service.get(), granted, {}, {});
    loop.RunFrames(10);
    ASSERT_TRUE(service->IsVisible<RewardPopupPresenter>());
    auto opened = service->GetUi<RewardPopupPresenter>();
    view = opened->Owner().GetComponent<RewardPopupView>();
    ASSERT_EQ(view->SpawnedIcons().size(), 4u);
    std::vector<std::int32_t> shownUnits;
    for (const auto& icon : view->SpawnedIcons())
        if (icon->CurrentUnitConfigId() >= 1)
            shownUnits.push_back(icon->CurrentUnitConfigId());
    EXPECT_EQ(shownUnits, (std::vector<std::int32_t>{7, 9, 11}));
    // The first click ends the reveal and the second has to close the popup at once.
    view->ConfirmButton()->Click();
    view->ConfirmButton()->Click();
    EXPECT_FALSE(opened->IsOpen()) << "no stone stage for stones the grant has paid already";
    EXPECT_TRUE(units->claims.empty());

    // Handed as the popup's own to give, each unit is claimed once.
    RewardPopupData data;
    // The same list goes straight into the popup's data this time. The claims were empty up to
    // here, so the counts of 1 come from this opening alone.
    data.Rewards = granted;
    Open(data);
    EXPECT_EQ(units->claims, (std::map<std::int32_t, int>{{7, 1}, {9, 1}, {11, 1}}));
}

} // namespace
