// The skin collection popup over its real template and texts.
#include "game/meta/skins/ui/SkinCollectionPopupPresenter.h"
#include "game/meta/skins/ui/SkinCollectionPopupView.h"
#include "game/ui/lobby/support/LobbyPopupTest.h"

#include <gtest/gtest.h>

namespace {

using Quellmark::Ui::SkinCollectionPopupPresenter;
using Quellmark::Ui::SkinCollectionPopupView;
using Tavrik::Services::MainInstaller;

class SkinCollectionPopupTest : public Testing::LobbyPopupTest
{
protected:
    static void SetUpTestSuite() { OpenLobbyWindow("skin collection popup tests"); }

    SkinCollectionPopupTest()
        : LobbyPopupTest({"common", "ui"})
    {}

    ~SkinCollectionPopupTest() override
    {
        service->CloseAllUi();
        scenes.DestroyDoomed();
    }

    // Opens the popup with the texts of `language`.
    SkinCollectionPopupView& Open(const std::string& language)
    {
        MainInstaller::Clean<Quellmark::ILocalizationService>();
        MainInstaller::Bind<Quellmark::ILocalizationService>(std::static_pointer_cast<Quellmark::ILocalizationService>(
            std::make_shared<Testing::ContentLocalization>(language, std::vector<std::string>{"common", "ui"})));
        InitUi();
        auto popup = OpenScreen<SkinCollectionPopupPresenter>(
            Quellmark::Ui::SkinCollectionPopupData{.InitialTab = Quellmark::Ui::SkinCollectionTab::Body});
        return *popup->Owner().GetComponent<SkinCollectionPopupView>();
    }
};

// The gold held is written in the number form of the player's language, as the lobby's counters are,
// and follows the wallet while the popup is open.
TEST_F(SkinCollectionPopupTest, TheGoldHeldTakesTheNumberFormOfTheLanguage)
{
    wallet.Gold().SetValue(12000);
    auto& view = Open("de");
    EXPECT_EQ(view.GoldText(), "12.000");
    wallet.Gold().SetValue(1234567);
    EXPECT_EQ(view.GoldText(), "1.234.567");
}

TEST_F(SkinCollectionPopupTest, TheGoldHeldInKoreanGroupsByCommas)
{
    wallet.Gold().SetValue(12000);
    EXPECT_EQ(Open("ko").GoldText(), "12,000");
}

} // namespace
