// The title screen as the game builds it: the real template, art and texts, the UI service and the
// start-up progress that it mirrors.

#include "engine/animation/AnimationSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/core/JsonValue.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/UiConfigs.h"
#include "framework/ui/UiService.h"
#include "game/core/BootProgress.h"
#include "game/core/GameScreens.h"
#include "game/platform/analytics/AnalyticsService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/lobby/title/TitlePresenter.h"
#include "game/ui/lobby/title/TitleView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Engine::Handle;
using Engine::SceneObject;
using Quellmark::Contracts::BootPhase;
using Quellmark::Core::BootProgress;
using Quellmark::Ui::TitlePresenter;
using Quellmark::Ui::TitleView;
using Quellmark::Ui::TitleViewState;
using Tavrik::Services::MainInstaller;

Engine::ContentFolders GameContent()
{
    const char* sourceRoot = std::getenv("QUELLMARK_SOURCE_DIR");
    const fs::path sources = fs::path(sourceRoot ? sourceRoot : ".") / "content";
    const fs::path baked = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
    return {.Sources = sources, .Baked = baked};
}

// The texts of one language, read from the content's text files.
class ContentLocalization final : public Quellmark::ILocalizationService
{
public:
    explicit ContentLocalization(std::string code)
        : _code(std::move(code))
    {
        std::ifstream file(GameContent().Sources / "texts" / "title.json");
        std::stringstream text;
        text << file.rdbuf();
        _texts = Engine::JsonValue::Parse(text.str());
    }

    Tavrik::DataExtensions::ObservableField<Quellmark::Language>& CurrentLanguage() override { return _language; }
    std::string Get(std::string_view key) const override
    {
        const auto* entry = _texts.Find(key);
        return entry ? entry->Find(_code)->AsString() : "[MISSING:" + std::string(key) + "]";
    }
    std::string Get(std::string_view key, std::span<const Engine::FormatArg>) const override { return Get(key); }
    std::optional<std::string> TryGet(std::string_view key) const override { return Get(key); }
    void SetLanguage(Quellmark::Language) override {}

private:
    std::string _code;
    Engine::JsonValue _texts;
    Tavrik::DataExtensions::ObservableField<Quellmark::Language> _language;
};

// Counts the events that reach the analytics.
class CountingProvider final : public Quellmark::IAnalyticsProvider
{
public:
    std::string_view ProviderName() const override { return "CountingProvider"; }
    void LogEvent(std::string_view eventName, const Quellmark::AnalyticsParameters*) override
    {
        Events.emplace_back(eventName);
    }
    void SetUserId(std::string_view) override {}
    void SetUserProperty(std::string_view, std::optional<std::string_view>) override {}
    void Dispose() override {}

    std::vector<std::string> Events;
};

class TitleScreenTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Engine::Window::Open({.Title = "title tests", .Width = 540, .Height = 960, .VSync = false});
        renderer = std::make_unique<Engine::Renderer>();
        text = std::make_unique<Engine::TextSystem>();
        textRenderer = std::make_unique<Engine::TextRenderer>(*text);
        Quellmark::Core::GameScreens::Register();
    }
    static void TearDownTestSuite()
    {
        textRenderer.reset();
        text.reset();
        renderer.reset();
        window.reset();
    }

    TitleScreenTest()
    {
        ui.SetDrawableSize({1080, 1920});
        loop.AddHook(Engine::FramePhase::Layout, Engine::Callback<void()>(&ui, &Engine::Ui::UiSystem::RebuildLayouts));
        MainInstaller::Bind<Quellmark::Contracts::IBootProgress>(progress);
    }
    ~TitleScreenTest() override
    {
        service->Dispose();
        scenes.DestroyDoomed();
        MainInstaller::Clean();
    }

    Handle<TitlePresenter> OpenTitle()
    {
        auto table = catalog->LoadAsync<Engine::JsonValue>("Configs/UiConfigs");
        loop.RunFrames(2);
        service->Init(Tavrik::UiService::UiConfigs::FromJson(*table.Result()));
        auto open = service->OpenUiAsync<TitlePresenter>();
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        auto title = open.Result();
        view = title->Owner().GetComponent<TitleView>();
        return title;
    }

    bool Shown(std::string_view name) const { return view->Owner().FindChild(name)->IsActiveSelf(); }
    Handle<Engine::Ui::Button> Button(std::string_view path) const
    {
        return view->Owner().FindChild(path)->GetComponent<Engine::Ui::Button>();
    }
    std::string LabelText(std::string_view path) const
    {
        return view->Owner().FindChild(path)->GetComponent<Engine::Ui::Label>()->Text();
    }

    // Draws the screen and keeps the picture in the build folder for people to look at.
    void Screenshot(const std::string& name)
    {
        Engine::RenderTarget target(1080, 1920);
        renderer->BeginFrame(0);
        ui.Draw(*renderer, textRenderer.get(), &target);
        const auto shot = Engine::ReadPixels(&target, 1080, 1920);
        const fs::path output = QUELLMARK_TEST_OUTPUT_DIR;
        fs::create_directories(output);
        EXPECT_TRUE(shot.SavePng(output / (name + ".png")));
    }

    static inline std::unique_ptr<Engine::Window> window;
    static inline std::unique_ptr<Engine::Renderer> renderer;
    static inline std::unique_ptr<Engine::TextSystem> text;
    static inline std::unique_ptr<Engine::TextRenderer> textRenderer;

    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager scenes{loop};
    Engine::AnimationSystem animation{loop};
    Engine::Ui::UiSystem ui{text.get()};
    std::shared_ptr<Engine::AssetCatalog> catalog = Engine::AssetCatalog::Gather(GameContent());
    std::shared_ptr<Tavrik::UiService::UiService> service = std::make_shared<Tavrik::UiService::UiService>(catalog);
    std::shared_ptr<BootProgress> progress = std::make_shared<BootProgress>();
    Handle<TitleView> view;
};

TEST(TitleViewTest, ProgressReadsAsAWholePercentRoundedHalfToEven)
{
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0%"}, {0.125f, "12%"}, {0.135f, "14%"}, {0.45f, "45%"}, {0.6f, "60%"}, {1.0f, "100%"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(TitleView::ProgressText(value), text) << value;
}

TEST_F(TitleScreenTest, EachPhaseShowsItsGroup)
{
    auto title = OpenTitle();
    ASSERT_TRUE(title);
    const auto hint = view->Owner().FindChild("Ready/Hint")->GetComponent<Engine::Ui::CanvasGroup>();

    struct Case
    {
        BootPhase Phase;
        TitleViewState State;
        const char* Shown;
    };
    const Case cases[] = {
        {BootPhase::LoggingIn, TitleViewState::Loading, "Loading"},
        {BootPhase::LoadingData, TitleViewState::Loading, "Loading"},
        {BootPhase::Ready, TitleViewState::Ready, "Ready"},
        // A late failure takes the title back to its retry button.
        {BootPhase::Failed, TitleViewState::Failed, "Failed"},
        {BootPhase::Ready, TitleViewState::Ready, "Ready"},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(Engine::EnumToString(each.Phase));
        progress->ReportPhase(each.Phase);
        loop.RunFrames(20);
        EXPECT_EQ(view->State(), each.State);
        for (const char* group : {"Loading", "Ready", "Failed"})
            EXPECT_EQ(Shown(group), std::string_view(group) == each.Shown) << group;
        EXPECT_EQ(Shown("ProgressBar"), each.State == TitleViewState::Loading);
        EXPECT_EQ(Button("TouchToStart")->Interactable(), each.State == TitleViewState::Ready);
        if (each.State == TitleViewState::Ready)
            EXPECT_LT(hint->Alpha(), 1.0f) << "the hint pulses";
        else
            EXPECT_EQ(hint->Alpha(), 1.0f);
    }
}

TEST_F(TitleScreenTest, OnlyTheFirstTouchOnceReadyIsTaken)
{
    auto analytics = std::make_shared<Quellmark::AnalyticsService>();
    auto events = std::make_shared<CountingProvider>();
    analytics->RegisterProvider(events);
    MainInstaller::Bind<Quellmark::IAnalyticsService>(std::shared_ptr<Quellmark::IAnalyticsService>(analytics));
    auto title = OpenTitle();
    progress->Report(BootPhase::LoadingData, 0.6f);
    loop.RunFrame();
    Button("TouchToStart")->Click();
    EXPECT_FALSE(title->IsCompletedTriggered());

    progress->Report(BootPhase::Ready, 1);
    loop.RunFrame();
    Button("TouchToStart")->Click();
    Button("TouchToStart")->Click();
    EXPECT_TRUE(title->IsCompletedTriggered());
    EXPECT_EQ(events->Events, std::vector<std::string>{"first_ingame"});

    service->CloseUi<TitlePresenter>();
    loop.RunFrames(2);
    EXPECT_EQ(Button("TouchToStart")->ListenerCount(), 1u) << "the view's own handler only";
}

TEST_F(TitleScreenTest, TheRetryButtonReleasesTheWaitingStep)
{
    OpenTitle();
    auto wait = progress->WaitForRetryAsync({});
    progress->ReportPhase(BootPhase::Failed);
    loop.RunFrame();

    Button("Failed/Retry")->Click();
    EXPECT_TRUE(wait.IsSucceeded());
}

TEST_F(TitleScreenTest, TheBarGlidesToTheNewestProgress)
{
    OpenTitle();
    const auto fill = view->Owner().FindChild("ProgressBar/Fill")->GetComponent<Engine::Ui::Image>();
    progress->Report(BootPhase::LoggingIn, 0.15f);
    loop.RunFrames(6);
    const float midway = fill->FillAmount();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.15f);

    // A newer value turns the glide from where the bar is.
    progress->Report(BootPhase::LoadingData, 0.6f);
    loop.RunFrame();
    EXPECT_GE(fill->FillAmount(), midway);
    loop.RunFrames(30);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.6f);
    EXPECT_EQ(LabelText("ProgressBar/Percent"), "60%");
    Screenshot("title-loading-ko");
}

TEST_F(TitleScreenTest, TextsFollowTheLanguage)
{
    MainInstaller::Bind<Quellmark::ILocalizationService>(
        std::shared_ptr<Quellmark::ILocalizationService>(std::make_shared<ContentLocalization>("de")));
    ui.SetLanguage("de");
    OpenTitle();
    EXPECT_EQ(LabelText("Ready/Hint/Text"), "Zum Starten tippen");
    EXPECT_EQ(LabelText("Failed/Retry/Caption"), "Erneut versuchen");

    progress->ReportPhase(BootPhase::Failed);
    loop.RunFrames(2);
    Screenshot("title-failed-de");
    progress->Report(BootPhase::Ready, 1);
    loop.RunFrames(2);
    Screenshot("title-ready-de");
}

} // namespace
