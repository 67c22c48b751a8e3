// The settings popup and the language popup as the game builds them: the real templates, art and
// texts over a settings model that counts its saves, in an offscreen window on virtual time.

#include "engine/async/CompletionSource.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/meta/notices/INoticeService.h"
#include "game/meta/notices/ui/NoticeCellView.h"
#include "game/meta/notices/ui/NoticePopupPresenter.h"
#include "game/platform/FakeGameSettingsModel.h"
#include "game/platform/localization/LanguageCode.h"
#include "game/ui/kit/KitScreens.h"
#include "game/ui/lobby/LobbyScreens.h"
#include "game/ui/lobby/settings/LanguageSelectionPresenter.h"
#include "game/ui/lobby/settings/LanguageSelectionView.h"
#include "game/ui/lobby/settings/OutgameSettingsPresenter.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace {

using Engine::Handle;
using Quellmark::Language;
using Quellmark::Ui::LanguageSelectionPresenter;
using Quellmark::Ui::LanguageSelectionView;
using Quellmark::Ui::OutgameSettingsPresenter;
using Tavrik::Services::MainInstaller;

// The content's texts in a language that can be switched, as the game's localization does.
class SwitchingLocalization final : public Quellmark::ILocalizationService
{
public:
    // Sets the field directly, so the starting language is not counted in SetCalls.
    explicit SwitchingLocalization(Language language) { _language.SetValue(language); }

    Tavrik::DataExtensions::ObservableField<Language>& CurrentLanguage() override { return _language; }
    std::string Get(std::string_view key) const override { return Texts().Get(key); }
    std::string Get(std::string_view key, std::span<const Engine::FormatArg> args) const override
    {
        // Takes the pattern in the current language and puts the arguments in its numbered places.
        return Engine::FormatComposite(Texts().Get(key), args);
    }
    std::optional<std::string> TryGet(std::string_view key) const override { return Texts().TryGet(key); }
    Engine::NumberCulture NumberFormat() const override
    {
        return Quellmark::LanguageCode::NumberCultureOf(_language.Value());
    }
    void SetLanguage(Language language) override
    {
        // Counts each call, even one that sets the language already in use, so a count of 0 proves
        // that nothing asked for a change.
        ++SetCalls;
        _language.SetValue(language);
    }

    int SetCalls = 0;

private:
    // The texts of the current language, loaded at its first use and kept from then on. Each table
    // sits behind its own pointer in the map, so a reference to one stays valid when another
    // language is added.
    const Testing::ContentLocalization& Texts() const
    {
        const auto code = Quellmark::LanguageCode::ToServerCode(_language.Value());
        auto& texts = _texts[code];
        if (!texts)
            texts =
                std::make_unique<Testing::ContentLocalization>(code, std::vector<std::string>{"common", "settings"});
        return *texts;
    }

    Tavrik::DataExtensions::ObservableField<Language> _language;
    // Mutable because the const getters fill it on demand.
    mutable std::map<std::string, std::unique_ptr<Testing::ContentLocalization>> _texts;
};

// Opens the popups through the real UI service. Each test calls Bind once before its first Open,
// since localization is null until then.
class SettingsScreenTest : public Testing::ScreenTest
{
protected:
    static void SetUpTestSuite()
    {
        OpenWindow("settings tests");
        Quellmark::KitScreens::Register();
        Quellmark::Ui::LobbyScreens::Register();
    }

    ~SettingsScreenTest() override { scenes.DestroyDoomed(); }

    // The texts and the settings model are bound before InitUi, so they are in place for whatever
    // the UI looks up from there on.
    void Bind(Language language)
    {
        localization = std::make_shared<SwitchingLocalization>(language);
        MainInstaller::Bind<Quellmark::ILocalizationService>(
            std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
        MainInstaller::Bind<Quellmark::IGameSettingsModel>(
            std::static_pointer_cast<Quellmark::IGameSettingsModel>(settings));
        InitUi();
    }

    template <typename T>
    Handle<T> Open()
    {
        auto open = service->OpenUiAsync<T>();
        // Opening is asynchronous and may take several frames; the limit of 20 keeps a popup that
        // never opens from hanging the test. The 30 frames after it let the opened popup settle.
        for (int i = 0; i < 20 && !open.IsCompleted(); ++i)
            loop.RunFrames(1);
        loop.RunFrames(30);
        return open.Result();
    }

    // Searches depth first and returns the first match, a child before its own descendants. The
    // root's own name is not compared, and an empty handle means that nothing was found.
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

    struct SlotCase
    {
        Language Current;
        std::vector<Language> Expected;
    };

    // Opens the language popup for one current language, checks its four slots, then picks
    // Japanese. Its assertions and its skip leave only this function, so a caller should have
    // nothing after it that relies on them.
    void CheckSlots(const SlotCase& entry)
    {
        // The device's language can enter the list as well. On a German machine the Korean case is
        // skipped, while the German case still runs because device and current language are the
        // same.
        const auto device = Quellmark::LanguageCode::FromSystemLanguage(Quellmark::LanguageCode::DeviceLanguageTag());
        if (device != Language::Ko && device != Language::En && device != entry.Current)
            GTEST_SKIP() << "the machine's own language changes the list";
        Bind(entry.Current);
        auto popup = Open<LanguageSelectionPresenter>();
        ASSERT_TRUE(popup);
        const auto& expected = entry.Expected;
        EXPECT_EQ(popup->SlotLanguages(), expected);

        auto view = popup->Owner().GetComponent<LanguageSelectionView>();
        ASSERT_EQ(view->SlotCount(), 4);
        for (int i = 0; i < 4; ++i)
        {
            const auto* slot = view->SlotAt(i);
            const auto language = expected[static_cast<std::size_t>(i)];
            // The current language is the one slot that cannot be tapped.
            EXPECT_EQ(slot->Button->Interactable(), language != entry.Current) << i;
            EXPECT_EQ(slot->Label->Text(), localization->Get(Quellmark::LanguageDisplayNames::NativeKeyOf(language)));
        }
        Screenshot("language_" + Quellmark::LanguageCode::ToServerCode(entry.Current));

        // Taps outside the list change nothing; a tap on another language sets it and closes.
        popup->OnSlotClicked(-1);
        // The slots are 0 to 3, so -1 and 4 are the nearest indices outside on either side.
        popup->OnSlotClicked(4);
        EXPECT_EQ(localization->SetCalls, 0);
        // Slot 2 is Japanese in both expected lists and the current language in neither, so it can
        // be tapped in each case.
        view->SlotAt(2)->Button->Click();
        EXPECT_EQ(localization->CurrentLanguage().Value(), Language::Ja);
        loop.RunFrames(60);
        EXPECT_FALSE(service->IsVisible<LanguageSelectionPresenter>());
    }

    std::shared_ptr<SwitchingLocalization> localization;
    std::shared_ptr<Testing::FakeGameSettingsModel> settings = std::make_shared<Testing::FakeGameSettingsModel>();
};

TEST_F(SettingsScreenTest, TogglesFollowTheModelAndAreSavedOnceOnClose)
{
    Bind(Language::En);
    // Set before the popup opens, so the "On" marker must take its first state from the model.
    settings->BgmEnabled().SetValue(true);
    auto popup = Open<OutgameSettingsPresenter>();
    ASSERT_TRUE(popup);
    auto& root = popup->Owner();
    Screenshot("settings_en");
    auto bgm = FindDeep(root, "Bgm");
    ASSERT_TRUE(bgm);
    auto marker = bgm->FindChild("On");
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->IsActiveSelf());

    // Model and marker are checked right after the click with no frame between, so the marker has
    // to follow the field at once.
    bgm->GetComponent<Engine::Ui::Button>()->Click();
    EXPECT_FALSE(settings->BgmEnabled().Value());
    EXPECT_FALSE(marker->IsActiveSelf());
    bgm->GetComponent<Engine::Ui::Button>()->Click();
    EXPECT_TRUE(settings->BgmEnabled().Value());
    EXPECT_TRUE(marker->IsActiveSelf());
    popup->ToggleSfx();
    EXPECT_FALSE(settings->SfxEnabled().Value());
    // Three changes so far and no save; the one save comes with the close below.
    EXPECT_EQ(settings->Saves, 0);

    popup->CloseAndDestroy();
    loop.RunFrames(60);
    EXPECT_EQ(settings->Saves, 1);
}

TEST_F(SettingsScreenTest, AKoreanPlayerSeesFourLanguagesWithoutGerman)
{
    CheckSlots({Language::Ko, {Language::Ko, Language::En, Language::Ja, Language::ZhTW}});
}

TEST_F(SettingsScreenTest, AGermanPlayerSeesGermanLastAndCannotTapIt)
{
    // German takes the fourth place, which holds ZhTW in the Korean list, so the count stays at
    // four.
    CheckSlots({Language::De, {Language::Ko, Language::En, Language::Ja, Language::De}});
}

TEST_F(SettingsScreenTest, LanguageChangedElsewhereMovesTheMarkAndTheSettingsLabel)
{
    Bind(Language::En);
    auto settingsPopup = Open<OutgameSettingsPresenter>();
    auto popup = Open<LanguageSelectionPresenter>();
    auto view = popup->Owner().GetComponent<LanguageSelectionView>();
    ASSERT_FALSE(view->SlotAt(1)->Button->Interactable());
    // Goes past the popup and its slots, as a change made elsewhere would. Both open popups must
    // react through the observable language, and no frame runs before the checks.
    localization->SetLanguage(Language::Ko);
    EXPECT_FALSE(view->SlotAt(0)->Button->Interactable());
    EXPECT_TRUE(view->SlotAt(1)->Button->Interactable());
    auto language = FindDeep(settingsPopup->Owner(), "Language");
    ASSERT_TRUE(language);
    // The settings popup names the language in that language itself, here Korean.
    EXPECT_EQ(language->GetComponentInChildren<Engine::Ui::Label>(true)->Text(), "한국어");
}

// A board whose every fetch waits until the test answers it.
class HeldNoticeBoard final : public Quellmark::INoticeService
{
public:
    using Answer = Quellmark::Server::ServerResponse<Quellmark::Server::NoticeListResponse>;

    Engine::Task<Answer> GetNoticeListAsync(bool, Engine::CancellationToken) override
    {
        // Each fetch adds a source of its own, so the size of Fetches is the number of requests
        // made, and an earlier one keeps its own answer.
        return Fetches.emplace_back().Task();
    }
    Engine::Task<Quellmark::Server::ServerResponse<Quellmark::Server::AlertListResponse>>
    GetAlertListAsync(Engine::CancellationToken) override
    {
        // Alerts play no part in these tests, so an empty response comes back at once.
        co_return Quellmark::Server::ServerResponse<Quellmark::Server::AlertListResponse>();
    }
    Engine::Task<> ShowLobbyAlertsAsync(Engine::CancellationToken) override { co_return; }
    bool IsNoticeUnread(const std::string& noticeId) const override { return !Read.contains(noticeId); }
    void MarkNoticeRead(const std::string& noticeId) override { Read.insert(noticeId); }

    // Answers the newest fetch, so at least one must have been made. An older one still open stays
    // unanswered.
    void AnswerLast(std::vector<Quellmark::Server::NoticeData> notices)
    {
        Answer answer;
        answer.Data.emplace().Notices = std::move(notices);
        Fetches.back().TrySetResult(std::move(answer));
    }

    std::vector<Engine::CompletionSource<Answer>> Fetches;
    std::set<std::string> Read;
};

// The board shown while its tab fetches it again still opens its notices when tapped.
TEST_F(SettingsScreenTest, ANoticeTappedWhileTheBoardIsFetchedAgainOpens)
{
    Bind(Language::En);
    auto board = std::make_shared<HeldNoticeBoard>();
    MainInstaller::Bind<Quellmark::INoticeService>(std::static_pointer_cast<Quellmark::INoticeService>(board));
    // The notice popup is opened by the tap on a cell and not by the test, so the UI service is
    // bound here for the code behind that tap.
    MainInstaller::Bind<Tavrik::UiService::IUiService>(std::shared_ptr<Tavrik::UiService::IUiService>(service));
    auto popup = Open<OutgameSettingsPresenter>();
    ASSERT_TRUE(popup);

    // Choosing the tab starts the first fetch, which AnswerLast then completes with one notice.
    popup->SelectTab(Quellmark::Ui::SettingsTab::Notice);
    Quellmark::Server::NoticeData notice;
    notice.Id = "n1";
    notice.Title = "Maintenance";
    board->AnswerLast({notice});
    loop.RunFrames(5);
    auto cell = FindDeep(popup->Owner(), "Notice0");
    ASSERT_TRUE(cell && cell->IsActiveInHierarchy());

    // The same tab chosen again starts a second fetch. It is left open, so the tap below lands
    // while the board still shows the first answer.
    popup->SelectTab(Quellmark::Ui::SettingsTab::Notice);
    ASSERT_EQ(board->Fetches.size(), 2u);
    cell->GetComponent<Quellmark::Ui::NoticeCellView>()->MainButton()->Click();
    loop.RunFrames(30);
    EXPECT_TRUE(board->Read.contains("n1"));
    EXPECT_TRUE(service->IsVisible<Quellmark::Ui::NoticePopupPresenter>());
    // Completes the second fetch, so no request is left waiting when the test ends.
    board->AnswerLast({notice});
    loop.RunFrames(5);
}

TEST(SettingsInquiryTest, EmptyGamerIdBecomesADashAndTheLinkIsEscaped)
{
    SwitchingLocalization localization(Language::En);
    const auto link =
        OutgameSettingsPresenter::BuildInquiryLink(localization, "help@example.org", "1.2.3", "", "Phone X");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the link begins with the address and subject.
    EXPECT_EQ(link.rfind("mailto:help@example.org?subject=", 0), 0u) << link;
    EXPECT_NE(link.find("&body="), std::string::npos);
    // Skips the 6 characters of "&body=" so that the checks below see the body alone.
    const auto body = link.substr(link.find("&body=") + 6);
    EXPECT_NE(body.find("1.2.3"), std::string::npos);
    EXPECT_NE(body.find("%0A"), std::string::npos) << "line breaks are sent escaped";
    EXPECT_EQ(body.find("%5Cn"), std::string::npos) << "no backslash-n is left";
    // Decoded this is a colon, a space, a dash and a line break: the line of the empty gamer id
    // with the dash in its place.
    EXPECT_NE(body.find("%3A%20-%0A"), std::string::npos) << body;
    EXPECT_EQ(body.find(' '), std::string::npos);
}

// A mail's expiry reads as the device's own date and clock; an expiry that is no date is shown as the
// server wrote it.
TEST(SettingsMailTest, TheExpiryIsTheLocalDateAndTimeOrTheServersOwnText)
{
    const char* previous = std::getenv("TZ");
    // Copied at once, since setenv may invalidate the pointer that getenv returned. No value means
    // that TZ was not set at all.
    const std::optional<std::string> kept = previous ? std::optional<std::string>(previous) : std::nullopt;
    // In the POSIX form the sign is turned round: "UTC-9" is nine hours ahead of UTC. The C
    // library takes up the change with tzset.
    setenv("TZ", "UTC-9", 1);
    tzset();
    struct Case
    {
        std::string ExpiredTime;
        std::string Expected;
    };
    // 16:30 UTC plus nine hours is 01:30 on the next day, with or without fractions of a second.
    // 10:05 at +02:00 is 08:05 UTC and so 17:05 local. An empty expiry stays empty.
    const Case cases[] = {
        {"", ""},
        {"2027-01-08T16:30:00Z", "2027-01-09 01:30"},
        {"2027-01-08T16:30:00.0000000Z", "2027-01-09 01:30"},
        {"2027-01-08T10:05:00+02:00", "2027-01-08 17:05"},
        {"until the season ends", "until the season ends"},
    };
    // The texts are gathered under the changed zone and compared only after the old one is back,
    // so no check runs while TZ is altered.
    std::vector<std::string> got;
    for (const auto& entry : cases)
        got.push_back(OutgameSettingsPresenter::MailExpiryText(entry.ExpiredTime));
    // A TZ that was unset is removed again and not set to an empty string, which the C library
    // would treat as a setting of its own.
    if (kept)
        setenv("TZ", kept->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(got[i], cases[i].Expected) << cases[i].ExpiredTime;
}

} // namespace
