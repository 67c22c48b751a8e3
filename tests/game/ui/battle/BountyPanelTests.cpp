// The battle's bounty panel as the game builds it: the real templates and texts over a scripted bounty
// service, played by taps and the service's messages.

#include "BattleScreenTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/contracts/battle/IBountyService.h"
#include "game/data/messages/SkillMessages.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/battle/bounty/BountyPanel.h"
#include "game/ui/battle/bounty/BountyPopups.h"
#include "game/ui/battle/hud/HudPresenter.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Engine::Handle;
using Quellmark::BountyConfig;
using Quellmark::Ui::BountyButtonView;

// Stands in for the bounty service. The tests change Rows, Unlocked and Ready directly, and the
// fake publishes nothing itself, so a test that flips Ready must also send the matching message
// for the panel to follow.
class ScriptedBounties final : public Quellmark::Contracts::IBountyService
{
public:
    bool IsSummonReady() const override { return Ready; }
    // The value does not count down: it stays at 60 however many frames run, until a test sets
    // Ready again.
    float CooldownRemaining() const override { return Ready ? 0.0f : 60.0f; }
    // Empty even when Unlocked holds ids, so over this fake a lock can be seen only through
    // IsBountyUnlocked.
    std::vector<BountyConfig> GetUnlockedBounties() const override { return {}; }
    std::vector<BountyConfig> GetAllBounties() const override { return Rows; }
    bool IsBountyUnlocked(std::int32_t bountyId) const override { return Unlocked.contains(bountyId); }
    // Records the id without checking lock or cooldown and leaves Ready alone. That way a tap on a
    // locked button shows up in Summons too.
    void TrySummon(std::int32_t bountyId) override { Summons.push_back(bountyId); }
    void ForceSummon(std::int32_t) override {}
    void ResetCooldown() override {}
    void StartSession(bool) override {}
    void StopSession() override {}
    void Cleanup() override {}
    void Update(float) override {}
    bool ProcessGameOver(std::int32_t) override { return false; }

    std::vector<BountyConfig> Rows;
    std::set<std::int32_t> Unlocked;
    bool Ready = true;
    std::vector<std::int32_t> Summons;
};

// Builds the whole HUD over two bounties, one unlocked with an enemy row and one locked without.
// The config rows and the service binding are put in place before the HUD opens at the end of the
// constructor.
class BountyPanelTest : public Testing::BattleScreenTest
{
protected:
    BountyPanelTest()
    {
        Quellmark::EnemyConfig beetle;
        beetle.Id = 801;
        beetle.BaseHp = 1400;
        // The enemy's name borrows the key of the bounty title, which is why the popup title is
        // expected to read "Bounty" twice in English.
        beetle.NameKey = Quellmark::LocalizationKeys::UiBountyTitle;
        configs->AddConfigs<Quellmark::EnemyConfig>([](const auto& row) { return row.Id; },
                                                    std::vector<Quellmark::EnemyConfig>{beetle});
        BountyConfig first;
        first.Id = 1;
        first.EnemyConfigId = 801;
        first.RewardType = Quellmark::WaveRewardType::Mineral;
        first.RewardAmount = 30;
        // Its enemy row is missing: the button still shows, with health 0.
        BountyConfig second = first;
        second.Id = 2;
        second.EnemyConfigId = 999;
        second.RewardType = Quellmark::WaveRewardType::Gas;
        bounties->Rows = {first, second};
        bounties->Unlocked = {1};
        // The installer and the fixture share one object, so what a test later writes to bounties
        // is what the panel reads.
        Testing::MainInstaller::Bind<Quellmark::Contracts::IBountyService>(
            std::static_pointer_cast<Quellmark::Contracts::IBountyService>(bounties));
        UseLanguage("en");
        hud = Open<Quellmark::Ui::HudPresenter>();
    }

    // The list is returned by value and a test may keep it: the first test fetches it once and
    // reads the same buttons again after both cooldown messages.
    std::vector<Handle<BountyButtonView>> Buttons() const
    {
        return hud->Owner().GetComponentInChildren<Quellmark::Ui::BountyPanelView>(true)->Buttons();
    }

    // Runs ten frames so that a popup requested by a message can load, then reads one of its
    // labels. A missing popup or label fails the test but yields an empty string, so the caller
    // goes on without touching a null handle.
    template <typename T>
    std::string OpenText(std::string_view label)
    {
        for (int i = 0; i < 10; ++i)
            loop.RunFrame();
        auto popup = service->GetUi(Tavrik::Services::TypeKey::Of<T>());
        EXPECT_TRUE(popup && popup->IsOpen());
        if (!popup)
            return {};
        auto found = popup->Owner().FindChild(label);
        EXPECT_TRUE(found) << label;
        // The popup's type depends on T, so the compiler needs the word template here to parse the
        // call.
        return found ? found->template GetComponent<Engine::Ui::Label>()->Text() : std::string();
    }

    std::shared_ptr<ScriptedBounties> bounties = std::make_shared<ScriptedBounties>();
    Handle<Quellmark::Ui::HudPresenter> hud;
};

// Every bounty gets a button, locked ones grey but tappable; a summon turns them all grey until the
// cooldown is over, and only the unlocked turn white again.
TEST_F(BountyPanelTest, ButtonsFollowTheLockAndTheCooldownAndEveryTapGoesToTheService)
{
    ASSERT_TRUE(hud);
    auto buttons = Buttons();
    // Asserted, not just expected, because the lines below index entries 0 and 1.
    ASSERT_EQ(buttons.size(), 2u);
    // The whole face turns grey, not only the well and the icon.
    const auto greyFace = [&](std::size_t i) { return buttons[i]->Owner().FindChild("Button/Grey")->IsActiveSelf(); };
    EXPECT_TRUE(buttons[0]->IsSummonable());
    EXPECT_FALSE(buttons[1]->IsSummonable());
    EXPECT_FALSE(greyFace(0));
    EXPECT_TRUE(greyFace(1));
    EXPECT_EQ(buttons[1]->Owner().FindChild("Button/Health")->GetComponent<Engine::Ui::Label>()->Text(),
              Quellmark::ResourceTextFormatter::Format(Quellmark::ResourceIconType::Health, 0));

    // The locked button is tapped first, so the expected list {2, 1} proves both that the lock
    // does not swallow the tap and that the order of taps is kept.
    buttons[1]->Button()->Click();
    buttons[0]->Button()->Click();
    EXPECT_EQ(bounties->Summons, (std::vector<std::int32_t>{2, 1}));

    // Ready must change before the message goes out, as the buttons are checked right after
    // Publish with no frame in between.
    bounties->Ready = false;
    broker->Publish(Quellmark::BountySummonedMessage{.BountyId = 1});
    EXPECT_FALSE(buttons[0]->IsSummonable());
    EXPECT_FALSE(buttons[1]->IsSummonable());
    EXPECT_TRUE(greyFace(0));
    bounties->Ready = true;
    broker->Publish(Quellmark::BountyCooldownReadyMessage{});
    EXPECT_TRUE(buttons[0]->IsSummonable());
    EXPECT_FALSE(buttons[1]->IsSummonable());
    EXPECT_FALSE(greyFace(0));
    EXPECT_TRUE(greyFace(1));
}

// The summon popup names the base reward; the defeat toast the reward that was paid, bonus included.
TEST_F(BountyPanelTest, ThePopupShowsTheBaseRewardAndTheToastThePaidOne)
{
    ASSERT_TRUE(hud);
    // The message carries just the id. The 30 minerals expected below are those of the fixture's
    // row for bounty 1.
    broker->Publish(Quellmark::BountySummonedMessage{.BountyId = 1});
    const auto title = OpenText<Quellmark::Ui::BountySummonedPopupPresenter>("Panel/Title");
    const auto reward = OpenText<Quellmark::Ui::BountySummonedPopupPresenter>("Panel/Reward");
    EXPECT_EQ(title, "<color=#F3AAA8>Bounty</color> Bounty");
    EXPECT_EQ(reward, "<color=#21CA1E>Reward</color> " +
                          Quellmark::ResourceTextFormatter::Format(Quellmark::ResourceIconType::Mineral, 30));

    // 45 differs from the base of 30 on purpose: a toast that read the row instead of the message
    // would show 30 and fail.
    broker->Publish(Quellmark::BountyEnemyDiedMessage{.BountyId = 1, .RewardAmount = 45});
    EXPECT_EQ(OpenText<Quellmark::Ui::BountyDefeatedToastPresenter>("Panel/Reward"),
              Quellmark::ResourceTextFormatter::FormatPlus(Quellmark::ResourceIconType::Mineral, 45));
}

// The summon banner stands in the strip between the wave box and the bunker: above the wave box with the
// panels closed, and lifted with it when the bounty panel opens while the banner shows, clear of the panel.
TEST_F(BountyPanelTest, TheSummonBannerStaysAboveTheWaveBoxAndClearOfTheOpenPanel)
{
    ASSERT_TRUE(hud);
    broker->Publish(Quellmark::BountySummonedMessage{.BountyId = 1});
    // Called for its ten frames and its check that the popup is open; the text is not used.
    OpenText<Quellmark::Ui::BountySummonedPopupPresenter>("Panel/Title");
    auto popup = service->GetUi(Tavrik::Services::TypeKey::Of<Quellmark::Ui::BountySummonedPopupPresenter>());
    ASSERT_TRUE(popup);
    const auto bounds = [](const Handle<Engine::SceneObject>& object) {
        return object->GetComponent<Engine::Ui::RectTransform>()->WorldBounds();
    };
    const auto banner = popup->Owner().FindChild("Panel");
    const auto waveBox = hud->Owner().FindChild("WaveBox");
    const auto panels = hud->Owner().FindChild("BottomPanel/ActionBar/Panels");
    ASSERT_TRUE(banner && waveBox && panels);

    // Measured before the tap, since the last check compares the lifted banner with this position.
    const auto closed = bounds(banner);
    EXPECT_GT(closed.Y, bounds(waveBox).YMax());

    hud->Owner().FindChild("BottomPanel/ActionBar/BountySlot/Button")->GetComponent<Engine::Ui::Button>()->Click();
    for (int i = 0; i < 3; ++i)
        loop.RunFrame();
    // Without this the comparison could run against a panel that never opened.
    ASSERT_TRUE(panels->IsActiveInHierarchy());
    const auto open = bounds(banner);
    // The wave box is measured afresh because it moves up with the panel.
    EXPECT_GT(open.Y, bounds(waveBox).YMax());
    EXPECT_GT(open.Y, bounds(panels).YMax());
    // The banner must really have risen: with a panel 400 high, its lower edge has to be more than
    // 200 above where it was.
    EXPECT_GT(open.Y, closed.Y + bounds(panels).Height / 2);
}

} // namespace
