// The main tab's Ark entry and the season result panel, built from their templates.

#include "game/platform/FakeUserProfileModel.h"
#include "game/ui/kit/KitScreenTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/modes/ark/ui/lobby/ArkCurrencyBarView.h"
#include "game/modes/ark/ui/lobby/ArkLobbyOpenButton.h"
#include "game/modes/ark/ui/lobby/ArkSeasonResultPanelView.h"
#include "game/ui/kit/currency/CurrencyBarView.h"
#include "game/ui/kit/currency/CurrencyCounterView.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Tavrik::Services::MainInstaller;

// A schedule that only knows whether today lies in the weekly window.
class WindowSchedule final : public Quellmark::Contracts::IArkScheduleService
{
public:
    bool HasSchedule() const override { return false; }
    // This and IsWithinWeeklyWindow answer from the same flag, so one assignment opens or closes
    // both at once. The season dates and remaining times stay empty, and the setters drop what
    // they are given.
    bool IsActive() const override { return inWindow; }
    std::optional<bool> DevActiveOverride() const override { return std::nullopt; }
    void SetDevActiveOverride(std::optional<bool>) override {}
    std::optional<Engine::DateTime> SeasonStartUtc() const override { return std::nullopt; }
    std::optional<Engine::DateTime> SeasonEndUtc() const override { return std::nullopt; }
    std::optional<Engine::DateTime> DevSeasonStartOverrideUtc() const override { return std::nullopt; }
    void SetDevSeasonStartOverrideUtc(std::optional<Engine::DateTime>) override {}
    Engine::TimeSpan GetTimeUntilStart() const override { return {}; }
    Engine::TimeSpan GetTimeRemaining() const override { return {}; }
    bool HasSeasonEnded(Engine::DateTime) const override { return false; }
    bool IsWithinWeeklyWindow() const override { return inWindow; }
    void SetSchedule(const Quellmark::Server::ArkSeasonData*) override {}
    void ClearSchedule() override {}

    // A plain field that notifies nobody: after changing it, a test has to ask the view to look
    // again.
    bool inWindow = true;
};

// Binds the schedule and the profile before a view is built, and keeps both so that a test can
// change them under a living view.
class ArkLobbyEntryTest : public Testing::KitScreenTest
{
protected:
    ArkLobbyEntryTest()
    {
        UseRewardIcons();
        MainInstaller::Bind<Quellmark::Contracts::IArkScheduleService>(
            std::static_pointer_cast<Quellmark::Contracts::IArkScheduleService>(schedule));
        MainInstaller::Bind<Quellmark::IUserProfileModel>(
            std::static_pointer_cast<Quellmark::IUserProfileModel>(profile));
    }

    // Instantiates the template under the root and returns its component. The result is read after
    // two frames without asking whether the load completed, so the template has to arrive within
    // them. Callers assert the handle before they use it.
    template <typename T>
    Handle<T> Build(const char* address)
    {
        auto built = catalog->InstantiateAsync(address, root);
        loop.RunFrames(2);
        return built.Result()->template GetComponent<T>();
    }

    // These initializers run before the constructor's body, so the services bound there are
    // already the objects the tests hold.
    std::shared_ptr<WindowSchedule> schedule = std::make_shared<WindowSchedule>();
    std::shared_ptr<Testing::FakeUserProfileModel> profile = std::make_shared<Testing::FakeUserProfileModel>();
    Handle<Engine::SceneObject> root = Engine::SceneObject::Create("Root");
};

// Without the settings' row the entry opens at level 10, inside the weekly window only, and shows as
// soon as the level is reached.
TEST_F(ArkLobbyEntryTest, TheEntryShowsFromTheUnlockLevelInsideTheWeeklyWindow)
{
    EXPECT_EQ(Quellmark::Ui::ArkLobbyOpenButton::GetArkUnlockLevel(), 10);
    // Set before the entry is built, so its very first state is judged one level short of the
    // unlock.
    profile->Level().SetValue(9);
    auto entry = Build<Quellmark::Ui::ArkLobbyOpenButton>("ark/lobby/ArkLobbyOpenButton");
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->Owner().IsActiveSelf());
    // No refresh is called here: the entry has to react to the profile's change by itself.
    profile->Level().SetValue(10);
    EXPECT_TRUE(entry->Owner().IsActiveSelf());
    schedule->inWindow = false;
    // The level is still 10, so the closed window alone hides the entry. The flag raises no event,
    // hence the explicit refresh.
    entry->RefreshVisibility();
    EXPECT_FALSE(entry->Owner().IsActiveSelf());
}

// A rank with a medal shows the medal, any other its number, and none a dash.
TEST_F(ArkLobbyEntryTest, TheResultShowsAMedalForTheTopRanksAndADashForNone)
{
    auto panel = Build<Quellmark::Ui::ArkSeasonResultPanelView>("ark/lobby/ArkSeasonResultPanel");
    ASSERT_TRUE(panel);
    auto medal = panel->Owner().FindChild("Sections/Stack/Player/Rank/Medal");
    auto number = panel->Owner().FindChild("Sections/Stack/Player/Rank/Number");
    ASSERT_TRUE(medal && number);
    const struct
    {
        std::int32_t Rank;
        bool Medal;
        const char* Text;
    } cases[] = {{0, false, "-"}, {2, true, "2"}, {3, true, "3"}, {4, false, "4"}};
    // One panel serves all rows, so each call must also undo the last: rank 4 after rank 3 hides
    // the medal and brings the number back.
    for (const auto& c : cases)
    {
        panel->SetRank(c.Rank);
        EXPECT_EQ(medal->IsActiveSelf(), c.Medal) << c.Rank;
        EXPECT_EQ(number->IsActiveSelf(), !c.Medal) << c.Rank;
        // The text is checked even while the number is hidden: rank 2 shows the medal, yet its
        // label still reads "2".
        EXPECT_EQ(number->GetComponent<Engine::Ui::Label>()->Text(), c.Text) << c.Rank;
    }
}

// A wallet whose four balances the test sets.
class LooseWallet final : public Quellmark::IArkWalletModel
{
public:
    // The balances are handed out by reference, so a value the test sets later reaches whoever
    // follows that same balance.
    Balance& ArkGold() override { return gold; }
    Balance& ArkGem() override { return gem; }
    Balance& ArkRareKey() override { return rare; }
    Balance& ArkEpicKey() override { return epic; }
    Balance& Field(Quellmark::ArkCurrencyType type) override
    {
        switch (type)
        {
        case Quellmark::ArkCurrencyType::ArkGold: return gold;
        case Quellmark::ArkCurrencyType::ArkGem: return gem;
        case Quellmark::ArkCurrencyType::ArkRareKey: return rare;
        case Quellmark::ArkCurrencyType::ArkEpicKey: return epic;
        }
        // Reached only by a value outside the four cases; it keeps a reference returned on every
        // path.
        return gold;
    }
    void Save() override {}

    // 1200 is large enough to show the thousands separator, and the zero keys show that an empty
    // balance still reads "0".
    Balance gold{1200};
    Balance gem{5};
    Balance rare{0};
    Balance epic{0};
};

// A bar bound to gold alone shows and follows gold alone; unbound, it follows nothing.
TEST_F(ArkLobbyEntryTest, TheCurrencyBarFollowsOnlyTheCurrenciesItShows)
{
    auto bar = Build<Quellmark::Ui::ArkCurrencyBarView>("ark/lobby/ArkCurrencyBar");
    ASSERT_TRUE(bar);
    auto wallet = std::make_shared<LooseWallet>();
    const std::array gold{Quellmark::ArkCurrencyType::ArkGold};
    bar->Bind(wallet, gold);
    const auto kit = bar->Owner().GetComponentInChildren<Quellmark::CurrencyBarView>();
    // Returns a counter's text, or "<hidden>" both when the bar has no such counter and when it
    // has one that is inactive. The counter is looked up anew on each call, so the answer fits the
    // current binding.
    const auto amount = [&](Quellmark::StageRewardType type) {
        const auto counter = kit->Counter(type);
        return counter && counter->Owner().IsActiveInHierarchy()
                   ? counter->Owner().GetComponentInChildren<Engine::Ui::Label>()->Text()
                   : std::string("<hidden>");
    };
    EXPECT_EQ(amount(Quellmark::StageRewardType::ArkGold), "1,200");
    EXPECT_EQ(amount(Quellmark::StageRewardType::ArkGem), "<hidden>");
    wallet->gold.SetValue(1500);
    EXPECT_EQ(amount(Quellmark::StageRewardType::ArkGold), "1,500");
    bar->Unbind();
    wallet->gold.SetValue(9);
    // Unbinding leaves the last text standing: the balance is 9 by now, but the label keeps 1,500.
    EXPECT_EQ(amount(Quellmark::StageRewardType::ArkGold), "1,500");

    // With the empty second argument the gem and the epic key show as well, unlike the binding to
    // gold alone.
    const auto undo = bar->BindUntilUndone(wallet, {});
    EXPECT_EQ(amount(Quellmark::StageRewardType::ArkGem), "5");
    EXPECT_EQ(amount(Quellmark::StageRewardType::ArkEpicKey), "0");
    undo();
    wallet->gold.SetValue(77);
    // The 9 was set while the bar was unbound, so it can only come from the second binding reading
    // the balance as it starts. The 77 set after the undo never arrives.
    EXPECT_EQ(amount(Quellmark::StageRewardType::ArkGold), "9") << "the undo unbinds the bar";
}

} // namespace
