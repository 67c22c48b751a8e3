// The account popups as the game builds them, from the real templates and texts, over an account
// service that the test scripts, in an offscreen window on virtual time.

#include "engine/async/CompletionSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "framework/services/MainInstaller.h"
#include "game/meta/account/IAccountService.h"
#include "game/ui/kit/KitScreens.h"
#include "game/ui/lobby/LobbyScreens.h"
#include "game/ui/lobby/account/AccountDataComparisonPopupPresenter.h"
#include "game/ui/lobby/account/AccountDeleteInputPopupPresenter.h"
#include "game/ui/lobby/account/AccountManagementPopupPresenter.h"
#include "support/LogGuard.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

namespace {

using namespace Quellmark;
using Engine::Handle;
using Tavrik::Services::MainInstaller;

// Links as the test sets them; a link or switch runs until the test ends it.
class ScriptedAccounts final : public IAccountService
{
public:
    std::vector<Server::AccountLinkData> Links;
    // Holds a platform for each operation begun, in order. Unlinking and withdrawing enter a
    // default value, so withdrawals have a counter of their own.
    std::vector<AccountPlatform> Started;
    int Withdrawals = 0;
    // Null until the first operation begins, and replaced by each later one. A test must therefore
    // start an operation before it ends it, and two at once would leave the first out of reach.
    std::shared_ptr<Engine::CompletionSource<bool>> Running;

    // The first entry for the platform wins, and its Active flag is not looked at.
    std::optional<Server::AccountLinkData> GetLinkedAccount(AccountPlatform platform) const override
    {
        for (const auto& link : Links)
            if (link.PlatformType == AccountPlatformTypes::ToPlatformType(platform))
                return link;
        return std::nullopt;
    }
    bool IsLinked(AccountPlatform platform) const override { return GetLinkedAccount(platform).has_value(); }
    // Nothing to fetch: GetLinkedAccount reads Links afresh at each call, so a test's change
    // counts at once.
    void RefreshLinkedAccounts() override {}
    Engine::Task<bool> LinkAsync(AccountPlatform platform, DataConflict, Engine::CancellationToken) override
    {
        return Run(platform);
    }
    Engine::Task<bool> UnlinkAsync(AccountPlatform, Engine::CancellationToken) override { return Run({}); }
    Engine::Task<bool> SwitchAccountAsync(AccountPlatform platform, Engine::CancellationToken) override
    {
        return Run(platform);
    }
    Engine::Task<bool> WithdrawAsync(Engine::CancellationToken) override
    {
        ++Withdrawals;
        return Run({});
    }
    Engine::Task<> FinishPendingLinkAsync(Engine::CancellationToken) override { co_return; }

private:
    // The task stays pending until the test completes Running with a result or an exception, which
    // lets a test look at the popup in the middle of an operation.
    Engine::Task<bool> Run(AccountPlatform platform)
    {
        Started.push_back(platform);
        Running = std::make_shared<Engine::CompletionSource<bool>>();
        return Running->Task();
    }
};

// The e-mail can be missing in two ways, as an empty optional or as an empty string, and the tests
// below use both.
Server::AccountLinkData Link(std::string_view type, std::string id, std::optional<std::string> email)
{
    Server::AccountLinkData link;
    link.PlatformType = std::string(type);
    link.PlatformUserId = std::move(id);
    link.PlatformUserEmail = std::move(email);
    link.Active = true;
    return link;
}

class AccountPopupTest : public Testing::ScreenTest
{
protected:
    static void SetUpTestSuite()
    {
        OpenWindow("account popup tests");
        KitScreens::Register();
        Ui::LobbyScreens::Register();
    }

    // The services are bound before InitUi and before any popup opens. The scripted accounts are
    // already there, because member initializers run ahead of this body.
    AccountPopupTest()
    {
        MainInstaller::Bind<ILocalizationService>(
            std::static_pointer_cast<ILocalizationService>(std::make_shared<Testing::ContentLocalization>(
                "en", std::vector<std::string>{"common", "settings", "account"})));
        MainInstaller::Bind<IAccountService>(std::static_pointer_cast<IAccountService>(accounts));
        InitUi();
    }

    ~AccountPopupTest() override { scenes.DestroyDoomed(); }

    // Waits at most 20 frames for the popup to load, then runs 30 more so that it has settled
    // before the test touches it. The data is taken by value and moved on into the service.
    template <typename T, typename... Data>
    Handle<T> Open(Data... data)
    {
        auto open = service->OpenUiAsync<T>(std::move(data)...);
        for (int i = 0; i < 20 && !open.IsCompleted(); ++i)
            loop.RunFrames(1);
        loop.RunFrames(30);
        return open.Result();
    }

    // Searches depth first: a child is compared before its own children, but everything below it
    // comes before its next sibling. The root itself is not compared, and an empty handle means
    // that nothing matched. Names repeat between panels, so the tests search from the panel they
    // mean.
    static Handle<Engine::SceneObject> FindDeep(const Engine::SceneObject& root, std::string_view name)
    {
        for (std::size_t i = 0; i < root.ChildCount(); ++i)
        {
            auto child = root.Child(i);
            if (child->Name() == name)
                return child;
            if (auto found = FindDeep(*child, name))
                return found;
        }
        return {};
    }

    // The named object's own T, or the first one below it.
    template <typename T>
    static Handle<T> Part(const Engine::SceneObject& root, std::string_view name)
    {
        auto found = FindDeep(root, name);
        if (!found)
            return {};
        auto own = found->GetComponent<T>();
        // Inactive children count too, so a part can be read while the popup hides it. A button's
        // name finds its caption this way, since the label sits below the button.
        return own ? own : found->GetComponentInChildren<T>(true);
    }

    std::shared_ptr<ScriptedAccounts> accounts = std::make_shared<ScriptedAccounts>();
};

// The Apple link is left pending while the test taps Google and Delete and tries to close. Started
// must then hold Apple alone, the popup must still be open, and the delete popup must not have
// appeared.
TEST_F(AccountPopupTest, RowsShowTheLinkedAccountOrTheNoteAndOneOperationRunsAtATime)
{
    accounts->Links = {Link("AOS", "LINK-ID", std::string())};
    auto popup = Open<Ui::AccountManagementPopupPresenter>();
    ASSERT_TRUE(popup);
    auto apple = FindDeep(popup->Owner(), "ApplePanel");
    auto google = FindDeep(popup->Owner(), "GooglePanel");
    ASSERT_TRUE(apple && google);
    // Google is linked without an e-mail: its id shows, with the check mark.
    EXPECT_EQ(Part<Engine::Ui::Label>(*google, "Account")->Text(), "LINK-ID");
    EXPECT_TRUE(FindDeep(*google, "Check")->IsActiveSelf());
    EXPECT_FALSE(FindDeep(*google, "NotLinked")->IsActiveSelf());
    EXPECT_EQ(Part<Engine::Ui::Label>(*google, "GoogleButton")->Text(), "Switch to Google");
    EXPECT_TRUE(apple->IsActiveSelf());
    EXPECT_FALSE(FindDeep(*apple, "Check")->IsActiveSelf());
    EXPECT_FALSE(FindDeep(*apple, "Account")->IsActiveSelf());
    EXPECT_EQ(Part<Engine::Ui::Label>(*apple, "NotLinked")->Text(), "Not linked");

    // A tap on Google while the Apple link runs starts nothing, nor does closing.
    Part<Engine::Ui::Button>(*apple, "AppleButton")->Click();
    Part<Engine::Ui::Button>(*google, "GoogleButton")->Click();
    Part<Engine::Ui::Button>(popup->Owner(), "Delete")->Click();
    popup->CloseClicked();
    loop.RunFrames(30);
    EXPECT_EQ(accounts->Started, std::vector<AccountPlatform>{AccountPlatform::Apple});
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(service->IsVisible<Ui::AccountDeleteInputPopupPresenter>());

    // When it ends, the rows show the new state.
    accounts->Links.push_back(Link("IOS", "APPLE-ID", std::nullopt));
    accounts->Running->TrySetResult(true);
    loop.RunFrames(2);
    EXPECT_FALSE(popup->IsProcessing());
    EXPECT_TRUE(FindDeep(*apple, "Check")->IsActiveSelf());
    EXPECT_EQ(Part<Engine::Ui::Label>(*apple, "Account")->Text(), "APPLE-ID");
}

// The link is recorded although the task ends in an exception, so the test can see that a failed
// operation refreshes the rows too and gives the button back.
TEST_F(AccountPopupTest, AFailedLinkStillLeavesThePopupUsable)
{
    auto popup = Open<Ui::AccountManagementPopupPresenter>();
    ASSERT_TRUE(popup);
    auto apple = FindDeep(popup->Owner(), "ApplePanel");
    ASSERT_TRUE(apple);
    auto button = Part<Engine::Ui::Button>(*apple, "AppleButton");
    button->Click();
    loop.RunFrames(2);
    EXPECT_FALSE(button->IsInteractable());

    accounts->Links.push_back(Link("IOS", "APPLE-ID", std::nullopt));
    // The failure still reaches the log; the popup does not swallow it.
    Testing::ExpectLogError logged{"sign-in broke"};
    accounts->Running->TrySetException(std::make_exception_ptr(std::runtime_error("sign-in broke")));
    loop.RunFrames(2);
    EXPECT_FALSE(popup->IsProcessing());
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(Part<Engine::Ui::Label>(*apple, "Account")->Text(), "APPLE-ID");
}

// The match is exact: a part of the word, lower case, a leading space or an extra letter all leave
// the button off.
TEST_F(AccountPopupTest, ConfirmWorksOnlyWhileTheFieldHoldsTheKeywordExactly)
{
    auto popup = Open<Ui::AccountDeleteInputPopupPresenter>();
    ASSERT_TRUE(popup);
    auto field = Part<Engine::Ui::InputField>(popup->Owner(), "Keyword");
    auto confirm = Part<Engine::Ui::Button>(popup->Owner(), "Confirm");
    ASSERT_TRUE(field && confirm);
    EXPECT_EQ(field->Text(), "");
    EXPECT_FALSE(confirm->Interactable());

    struct Case
    {
        std::string Typed;
        bool Enabled;
    };
    // One popup goes through all the cases, so DELETEX after DELETE also shows that the button is
    // switched off again. Clicks are made only where it is off, and the withdrawal count must stay
    // at 0.
    for (const Case& c :
         std::vector<Case>{{"D", false}, {"delete", false}, {" DELETE", false}, {"DELETE", true}, {"DELETEX", false}})
    {
        field->SetText(c.Typed);
        EXPECT_EQ(confirm->Interactable(), c.Enabled) << '"' << c.Typed << '"';
        if (!c.Enabled)
            confirm->Click();
    }
    loop.RunFrames(30);
    EXPECT_EQ(accounts->Withdrawals, 0);
    // No more than ten characters go in.
    field->SetText({});
    field->OnTextInput("DELETEDELETE");
    EXPECT_EQ(field->Text(), "DELETEDELE");

    field->SetText("DELETE");
    confirm->Click();
    loop.RunFrames(60);
    EXPECT_EQ(accounts->Withdrawals, 1);
    // The withdrawal was never completed, so the popup is still busy.
    EXPECT_TRUE(popup->IsProcessing());
}

TEST_F(AccountPopupTest, TheComparisonReportsOnceAndACloseWithoutAChoiceIsCancel)
{
    std::vector<AccountDataChoice> reports;
    Engine::LifetimeToken life;
    // Makes fresh data for each opening. The callback is tied to a token and writes to a local
    // vector, both of which outlive the popups' use of it in this test.
    const auto record = [&] {
        Ui::AccountDataComparisonPopupData data;
        data.GuestGold = 1240;
        data.PlatformLastSaveTime = "2024-03-05T10:20:30";
        data.OnChoice = {life, [&](AccountDataChoice choice) { reports.push_back(choice); }};
        return data;
    };
    auto popup = Open<Ui::AccountDataComparisonPopupPresenter>(record());
    ASSERT_TRUE(popup);
    EXPECT_EQ(Part<Engine::Ui::Label>(popup->Owner(), "UseGuest")->Text(), "Keep This Device");
    // Both choices are clicked before a frame runs, so the popup is still there for the second
    // one, which must not be reported.
    Part<Engine::Ui::Button>(popup->Owner(), "UseGuest")->Click();
    Part<Engine::Ui::Button>(popup->Owner(), "UsePlatform")->Click();
    loop.RunFrames(30);
    EXPECT_EQ(reports, std::vector<AccountDataChoice>{AccountDataChoice::UseGuest});

    reports.clear();
    popup = Open<Ui::AccountDataComparisonPopupPresenter>(record());
    // Closed through the service with no button pressed: the caller still gets exactly one answer,
    // Cancel.
    service->CloseUi<Ui::AccountDataComparisonPopupPresenter>();
    loop.RunFrames(30);
    EXPECT_EQ(reports, std::vector<AccountDataChoice>{AccountDataChoice::Cancel});
}

// Only the date part counts, so a fraction and a zone change nothing. Text that is no such date
// comes back as it is, and an empty one becomes a dash.
TEST(AccountComparisonTest, SaveTimesReadAsShortDates)
{
    EXPECT_EQ(Ui::AccountDataComparisonPopupPresenter::FormatSaveTime("2024-03-05T10:20:30"), "24.03.05");
    EXPECT_EQ(Ui::AccountDataComparisonPopupPresenter::FormatSaveTime("2024-03-05T10:20:30.0000000Z"), "24.03.05");
    EXPECT_EQ(Ui::AccountDataComparisonPopupPresenter::FormatSaveTime("yesterday"), "yesterday");
    EXPECT_EQ(Ui::AccountDataComparisonPopupPresenter::FormatSaveTime(""), "-");
}

} // namespace
