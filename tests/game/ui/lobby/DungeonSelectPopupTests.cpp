// The dungeon selection as the game builds it, from the real templates and texts, with the Ark opening
// at a lower level than the Horde, so that the Ark's slot is put on top of the template's order.

#include "game/ui/lobby/dungeon/DungeonSelectPopupPresenter.h"
#include "game/ui/lobby/dungeon/DungeonSelectPopupView.h"
#include "game/ui/lobby/dungeon/DungeonSlotView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/support/HordeStubs.h"
#include "game/meta/support/MetaFakes.h"
#include "game/ui/lobby/support/LobbyPopupTest.h"

#include <gtest/gtest.h>

namespace Quellmark::Ui {
namespace {

using Tavrik::Services::MainInstaller;

// Answers locked whatever the player's level is, so the Horde stays shut even when a test raises
// the profile's level.
class ClosedHorde final : public Testing::HordeServiceStub
{
public:
    bool IsUnlocked() const override { return false; }
};

class DungeonSelectPopupTest : public Testing::LobbyPopupTest
{
protected:
    static void SetUpTestSuite() { OpenLobbyWindow("dungeon selection tests"); }

    // The UI is initialised last, after the configs and services are in place. Level 8 lies below
    // both thresholds, 10 for the Ark and 12 for the Horde, so a test starts with both slots
    // locked.
    DungeonSelectPopupTest()
        : LobbyPopupTest({"common", "ui", "dungeon", "horde"})
    {
        HordeSettingsConfig horde;
        horde.UnlockCondition = 12;
        configs->AddSingletonConfig(horde);
        configs->AddSingletonConfig(ArkSettingsConfig{.UnlockPlayerLevel = 10});
        profile = std::make_shared<UserProfileModel>(store, *configs);
        profile->Level().SetValue(8);
        MainInstaller::Bind<IUserProfileModel>(std::static_pointer_cast<IUserProfileModel>(profile));
        MainInstaller::Bind<IHordeService>(std::static_pointer_cast<IHordeService>(std::make_shared<ClosedHorde>()));
        MainInstaller::Bind<Contracts::IToastService>(std::static_pointer_cast<Contracts::IToastService>(toasts));
        InitUi();
    }

    // The lock's text while it shows, or nothing while the slot is open.
    static std::optional<std::string> LockText(const DungeonSlotView& slot)
    {
        // A slot without a "Locked" child reads the same as one whose overlay is hidden: both give
        // nullopt. A test that expects an open slot therefore learns nothing about whether the
        // overlay exists.
        const auto overlay = slot.Owner().FindChild("Locked");
        if (!overlay || !overlay->IsActiveSelf())
            return std::nullopt;
        return overlay->FindChild("Condition")->GetComponent<Engine::Ui::Label>()->Text();
    }

    std::shared_ptr<UserProfileModel> profile;
    // The same object is bound as the toast service, so what the popup shows can be read here, in
    // the order it was shown.
    std::shared_ptr<Testing::RecordingToasts> toasts = std::make_shared<Testing::RecordingToasts>();
};

TEST_F(DungeonSelectPopupTest, TheModeThatOpensLowerComesFirstAndALockedEntryToastsItsLevel)
{
    auto popup = OpenScreen<DungeonSelectPopupPresenter>();
    ASSERT_TRUE(popup);
    const auto& view = *popup->Owner().GetComponent<DungeonSelectPopupView>();
    const auto& ark = *view.ArkSlot();
    const auto& horde = *view.HordeSlot();
    // A lower sibling index means an earlier place in the list.
    EXPECT_LT(ark.Owner().SiblingIndex(), horde.Owner().SiblingIndex()) << "the Ark opens at 10, the Horde at 12";
    EXPECT_EQ(LockText(ark), "Unlocks at account level 10");
    EXPECT_EQ(LockText(horde), "Unlocks at account level 12");

    ark.EnterButton()->Click();
    horde.EnterButton()->Click();
    // Both clicks come before any frame runs, so the two toasts must arrive in click order,
    // neither replacing the other.
    loop.RunFrames(2);
    EXPECT_EQ(toasts->Shown,
              (std::vector<std::string>{"The Ark opens at account level 10.", "The Horde opens at account level 12."}));
    EXPECT_EQ(toasts->Durations, (std::vector<float>{1.0f, 1.0f}));
    EXPECT_TRUE(popup->IsOpen()) << "a locked mode's entry leaves the selection up";

    // Each opening reads the locks again; the order holds.
    view.CloseButton()->Click();
    // Gives the close time to play out before the same popup is asked for again.
    loop.RunFrames(30);
    // Level 10 meets the Ark's threshold exactly, which checks that the limit is inclusive; the
    // Horde's 12 is still out of reach.
    profile->Level().SetValue(10);
    popup = OpenScreen<DungeonSelectPopupPresenter>();
    // The slots are the references taken at the first opening, so these checks rely on the second
    // opening showing the same popup object.
    EXPECT_EQ(LockText(ark), std::nullopt);
    EXPECT_EQ(LockText(horde), "Unlocks at account level 12");
    EXPECT_LT(ark.Owner().SiblingIndex(), horde.Owner().SiblingIndex());
}

} // namespace
} // namespace Quellmark::Ui
