// The common message popup as the game builds it: the real template, art, theme and texts, opened
// through the UI service.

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
#include "engine/scene/SceneTestSupport.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/UiConfigs.h"
#include "framework/ui/UiService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitScreens.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"
#include "game/ui/kit/popups/CommonMessagePopupView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Engine::Handle;
using Quellmark::CommonMessagePopupData;
using Quellmark::CommonMessagePopupPresenter;
using Quellmark::CommonMessagePopupView;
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
        for (const char* area : {"common", "network", "popup"})
        {
            std::ifstream file(GameContent().Sources / "texts" / (std::string(area) + ".json"));
            std::stringstream text;
            text << file.rdbuf();
            _texts.push_back(Engine::JsonValue::Parse(text.str()));
        }
    }

    Tavrik::DataExtensions::ObservableField<Quellmark::Language>& CurrentLanguage() override { return _language; }
    std::string Get(std::string_view key) const override { return TryGet(key).value_or("[MISSING]"); }
    std::string Get(std::string_view key, std::span<const Engine::FormatArg>) const override { return Get(key); }
    std::optional<std::string> TryGet(std::string_view key) const override
    {
        for (const auto& texts : _texts)
            if (const auto* entry = texts.Find(key))
                return entry->Find(_code)->AsString();
        return std::nullopt;
    }
    void SetLanguage(Quellmark::Language) override {}

private:
    std::string _code;
    std::vector<Engine::JsonValue> _texts;
    Tavrik::DataExtensions::ObservableField<Quellmark::Language> _language;
};

class CommonMessagePopupTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Engine::Window::Open({.Title = "kit tests", .Width = 540, .Height = 960, .VSync = false});
        renderer = std::make_unique<Engine::Renderer>();
        text = std::make_unique<Engine::TextSystem>();
        textRenderer = std::make_unique<Engine::TextRenderer>(*text);
        Quellmark::KitScreens::Register();
    }
    static void TearDownTestSuite()
    {
        textRenderer.reset();
        text.reset();
        renderer.reset();
        window.reset();
    }

    CommonMessagePopupTest()
    {
        ui.SetDrawableSize({1080, 1920});
        loop.AddHook(Engine::FramePhase::Layout, Engine::Callback<void()>(&ui, &Engine::Ui::UiSystem::RebuildLayouts));
        UseLanguage("ko");
        auto table = catalog->LoadAsync<Engine::JsonValue>("Configs/UiConfigs");
        loop.RunFrames(2);
        service->Init(Tavrik::UiService::UiConfigs::FromJson(*table.Result()));
    }
    ~CommonMessagePopupTest() override
    {
        service->Dispose();
        scenes.DestroyDoomed();
        MainInstaller::Clean();
    }

    void UseLanguage(const std::string& code)
    {
        localization = std::make_shared<ContentLocalization>(code);
        MainInstaller::Clean<Quellmark::ILocalizationService>();
        MainInstaller::Bind<Quellmark::ILocalizationService>(
            std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
    }

    Handle<CommonMessagePopupPresenter> Open(CommonMessagePopupData data)
    {
        auto open = service->OpenUiAsync<CommonMessagePopupPresenter>(std::move(data));
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        auto popup = open.Result();
        view = popup->Owner().GetComponent<CommonMessagePopupView>();
        // The entrance plays on real time.
        loop.RunFrames(40);
        return popup;
    }

    std::string Caption(const Handle<Engine::Ui::Button>& button) const
    {
        return button->Owner().FindChild("Caption")->GetComponent<Engine::Ui::Label>()->Text();
    }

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
    std::shared_ptr<ContentLocalization> localization;
    Handle<CommonMessagePopupView> view;
};

TEST_F(CommonMessagePopupTest, ShowsItsTextsAndKeepsTheTemplateCaptionsForEmptyOnes)
{
    for (const char* code : {"ko", "de"})
    {
        UseLanguage(code);
        CommonMessagePopupData data;
        data.Title = localization->Get("popup.language_suggest.title");
        data.Message = localization->Get("network.retry.message");
        data.ShowCancel = true;
        auto popup = Open(data);
        EXPECT_EQ(view->TitleText()->Text(), localization->Get("popup.language_suggest.title"));
        EXPECT_EQ(Caption(view->ConfirmButton()), localization->Get("common.confirm"));
        EXPECT_EQ(Caption(view->CancelButton()), localization->Get("common.cancel"));
        EXPECT_TRUE(view->CancelButton()->Owner().IsActiveSelf());
        Screenshot(std::string("kit-common-message-") + code);
        view->CancelButton()->Click();
        EXPECT_FALSE(popup->IsOpen());
        service->UnloadUi<CommonMessagePopupPresenter>();
        loop.RunFrames(2);
    }
}

TEST_F(CommonMessagePopupTest, ButtonsRunTheirCallbacksAndCloseUnlessToldToStay)
{
    Engine::LifetimeToken life;
    int confirms = 0;
    int cancels = 0;
    CommonMessagePopupData data;
    data.Title = "t";
    data.Message = "m";
    data.ConfirmText = "Go";
    data.CloseOnBackground = true;
    data.KeepOpenOnCancel = true;
    data.KeepOpenOnConfirm = true;
    data.OnConfirm = {life, [&confirms] { ++confirms; }};
    data.OnCancel = {life, [&cancels] { ++cancels; }};
    auto popup = Open(data);
    EXPECT_EQ(Caption(view->ConfirmButton()), "Go");
    EXPECT_FALSE(view->CancelButton()->Owner().IsActiveSelf());
    view->ConfirmButton()->Click();
    view->ConfirmButton()->Click();
    EXPECT_EQ(confirms, 2);
    EXPECT_TRUE(popup->IsOpen());
    view->CancelButton()->Click();
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(popup->IsOpen());
    // The dim closes whatever the cancel button does.
    view->BackgroundButton()->Click();
    EXPECT_EQ(cancels, 2);
    EXPECT_FALSE(popup->IsOpen());
    loop.RunFrames(2);

    // Opened again on the same view, one tap runs its callback once.
    data.KeepOpenOnConfirm = false;
    data.CloseOnBackground = false;
    popup = Open(data);
    view->BackgroundButton()->Click();
    EXPECT_TRUE(popup->IsOpen());
    view->ConfirmButton()->Click();
    EXPECT_EQ(confirms, 3);
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(CommonMessagePopupTest, EntranceFadesTheDimAndBouncesTheBodyIn)
{
    auto open = service->OpenUiAsync<CommonMessagePopupPresenter>(CommonMessagePopupData{});
    for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
        loop.RunFrame();
    auto popup = open.Result();
    auto body = popup->Owner().FindChild("Body");
    auto dim = popup->Owner().FindChild("Dim")->GetComponent<Engine::Ui::CanvasGroup>();
    EXPECT_LT(body->Transform().LocalScale().X, 1.0f);
    EXPECT_LT(dim->Alpha(), 0.5f);
    loop.RunFrames(40);
    EXPECT_EQ(body->Transform().LocalScale().X, 1.0f);
    EXPECT_EQ(dim->Alpha(), 1.0f);
    EXPECT_TRUE(dim->BlocksInput());
}

class ButtonBindingTest : public Testing::SceneTest
{};

TEST_F(ButtonBindingTest, BindingTwiceLeavesOneSubscription)
{
    auto object = Engine::SceneObject::Create("button");
    auto button = object->AddComponent<Engine::Ui::Button>();
    Engine::LifetimeToken life;
    int taps = 0;
    Engine::Callback<void()> handler(life, [&taps] { ++taps; });
    Quellmark::ButtonBinding::Bind(button, handler);
    Quellmark::ButtonBinding::Bind(button, handler);
    button->Click();
    EXPECT_EQ(taps, 1);
    Quellmark::ButtonBinding::Unbind(button, handler);
    button->Click();
    EXPECT_EQ(taps, 1);
    object->Destroy();
}

} // namespace
