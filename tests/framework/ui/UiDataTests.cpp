/*
 * Checks opening a popup together with initial data, using a template from the asset catalog. The
 * fixture runs a service on that catalog; a test passes data in, waits for the open to finish, and
 * checks the order of the hooks, the title shown and whether the popup is still alive. Further
 * tests cover refused data, a missing config and popups that close or reopen at awkward moments.
 */
#include "UiFrameworkTestSupport.h"

#include "engine/async/Cancellation.h"
#include "engine/core/Error.h"
#include "framework/ui/TimeDelayFeature.h"
#include "framework/ui/UiConfigs.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Tavrik::Services::TypeKey;
using Tavrik::UiService::UiService;
using testing::ElementsAre;
using Testing::OtherData;
using Testing::PopupData;
using Testing::TestPopupPresenter;

const TypeKey Popup = TypeKey::Of<TestPopupPresenter>();

// The test template's popup, from the catalog: it has a 0.3 s close transition.
class PopupDataTest : public Testing::UiServiceTest
{
protected:
    PopupDataTest()
        : _service(Catalog())
    {
        _service.Init(ConfigsOf({{"TestPopup", 10, Popup}}));
    }
    ~PopupDataTest() override { _service.Dispose(); }

    UiService& Service() { return _service; }

    Handle<TestPopupPresenter> OpenWith(PopupData data, Engine::CancellationToken token = {})
    {
        auto open = Service().OpenUiAsync<TestPopupPresenter>(std::move(data), std::move(token));
        // The first open has to load the template and may take some frames; once the popup is
        // loaded, the task is complete when the call returns.
        FinishWithin(open);
        return open.Result();
    }

private:
    UiService _service;
};

TEST_F(PopupDataTest, APopupShowsItsDataWhenItFirstOpens)
{
    PopupData data{.Title = "Hello"};
    auto open = Service().OpenUiAsync<TestPopupPresenter>(data);
    // Changed after the call but before the open is awaited: the popup must show the values passed
    // in, so the service needs data of its own.
    data.Title = "changed by the caller";
    FinishWithin(open);
    auto popup = open.Result();
    ASSERT_TRUE(popup);
    EXPECT_THAT(TakeJournal(), ElementsAre("Popup.OnSetData:Hello", "Popup.OnOpened:Hello"));
    EXPECT_EQ(popup->Title()->Text, "Hello");
    EXPECT_TRUE(popup->IsOpen());
}

TEST_F(PopupDataTest, OpeningAnOpenPopupReplacesItsData)
{
    auto popup = OpenWith({.Title = "first"});
    Testing::WarningLog warnings;
    auto again = Service().OpenUiAsync<TestPopupPresenter>(PopupData{.Title = "second"});
    ASSERT_TRUE(again.IsSucceeded()) << "a loaded popup opens inside the call";
    EXPECT_EQ(again.Result(), popup);
    EXPECT_EQ(popup->Data().Title, "second");
    EXPECT_EQ(popup->SetDataCount, 2);
    EXPECT_EQ(warnings.Count("Is trying to open the TestPopupPresenter:TestPopup ui but is already open"), 1);
}

TEST_F(PopupDataTest, DataOfAnotherTypeIsRefusedAndThePopupStaysClosed)
{
    Testing::ExpectLogError refused("The UiPresenter Testing.TestPopupPresenter is not a UiPresenter type. Implement "
                                    "UiPresenter<OtherData> to allow it to open with initial defined data");
    // The task succeeds and returns the presenter, since the load itself went well; the mismatch
    // is logged, and the popup is neither opened nor listed as visible.
    auto open = Service().OpenUiAsync(Popup, OtherData{.Value = 3});
    FinishWithin(open);
    ASSERT_TRUE(open.IsSucceeded());
    EXPECT_EQ(refused.Count(), 1);
    EXPECT_FALSE(open.Result()->IsOpen());
    EXPECT_TRUE(Service().VisiblePresenters().empty());
}

TEST_F(PopupDataTest, ACancelledTokenStillOpensALoadedPopup)
{
    Service().LoadUiAsync<TestPopupPresenter>();
    // The load must be over before the open, because the token is cancelled beforehand and the
    // test is about an open with nothing left to load.
    Frames(2);
    Engine::CancellationSource cancel;
    cancel.Cancel();
    auto popup = OpenWith({.Title = "late"}, cancel.Token());
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->Title()->Text, "late");
}

TEST_F(PopupDataTest, AMissingConfigEndsTheTask)
{
    auto open = Service().OpenUiAsync(TypeKey::Of<Testing::PlainPresenter>(), PopupData{});
    ASSERT_TRUE(open.IsFailed());
    try
    {
        open.Result();
    }
    catch (const Engine::KeyNotFoundError& error)
    {
        EXPECT_STREQ(error.what(), "The UiConfig of type Testing.PlainPresenter was not added to the service. Call "
                                   "AddUiConfig first");
    }
}

TEST_F(PopupDataTest, APopupThatClosesItselfWhileItsDataIsSetGoesAway)
{
    Testing::WarningLog warnings;
    auto popup = OpenWith({.Title = "missing row", .CloseWhileSet = true});
    EXPECT_EQ(warnings.Count("but is not open"), 0);
    EXPECT_TRUE(Service().VisiblePresenters().empty());
    // 30 frames are 0.5 s, enough for the 0.3 s close; after that the popup is destroyed and the
    // hold on its template released.
    Frames(30);
    EXPECT_FALSE(popup) << "it asked to be destroyed";
    EXPECT_EQ(Catalog()->HoldCount("TestPopup"), 0);
}

TEST_F(PopupDataTest, APopupReopenedDuringItsCloseIsStillShownASecondLater)
{
    auto popup = OpenWith({.Title = "first"});
    popup->CloseButton()->Click();
    // 6 frames are 0.1 s, so the reopen falls inside the 0.3 s close and must call off the
    // destruction that the click asked for.
    Frames(6);
    EXPECT_EQ(OpenWith({.Title = "again"}), popup);
    Frames(60);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->Title()->Text, "again");
}

TEST_F(PopupDataTest, APopupThatDestroysItselfInItsOwnClickRunsClean)
{
    auto popup = OpenWith({.Title = "bye"});
    // Without a delay the close finishes inside the click, while OnCloseClicked still has a line
    // to run on the same presenter. That works because the object is just marked as doomed until
    // the frame runs.
    popup->Owner().GetComponent<Tavrik::UiService::TimeDelayFeature>()->SetCloseDelayInSeconds(0);
    popup->CloseButton()->Click();
    EXPECT_TRUE(popup->Owner().IsDoomed()) << "the close ran whole inside the click";
    EXPECT_EQ(popup->Title()->Text, "closed");
    Frames(1);
    EXPECT_FALSE(popup);
    EXPECT_TRUE(Service().GetLoadedPresenters().empty());
    EXPECT_EQ(Catalog()->HoldCount("TestPopup"), 0);
}

} // namespace
