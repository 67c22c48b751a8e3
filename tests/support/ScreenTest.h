#pragma once

#include "engine/animation/AnimationSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/core/Format.h"
#include "engine/core/GroupedNumberCulture.h"
#include "engine/core/JsonValue.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/UiConfigs.h"
#include "framework/ui/UiService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LanguageCode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Testing {

// The source and baked content folders of the build that runs the test.
inline Engine::ContentFolders GameContent()
{
    namespace fs = std::filesystem;
    const char* sourceRoot = std::getenv("QUELLMARK_SOURCE_DIR");
    const fs::path sources = fs::path(sourceRoot ? sourceRoot : ".") / "content";
    const fs::path baked = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
    return {.Sources = sources, .Baked = baked};
}

// The texts of one language, read from the named areas of the content's text files.
class ContentLocalization final : public Quellmark::ILocalizationService
{
public:
    ContentLocalization(std::string code, const std::vector<std::string>& areas)
        : _code(std::move(code))
    {
        for (const auto& area : areas)
        {
            std::ifstream file(GameContent().Sources / "texts" / (area + ".json"));
            std::stringstream text;
            text << file.rdbuf();
            _texts.push_back(Engine::JsonValue::Parse(text.str()));
        }
    }

    Tavrik::DataExtensions::ObservableField<Quellmark::Language>& CurrentLanguage() override { return _language; }
    std::string Get(std::string_view key) const override
    {
        return TryGet(key).value_or("[MISSING:" + std::string(key) + "]");
    }
    std::string Get(std::string_view key, std::span<const Engine::FormatArg> args) const override
    {
        const auto text = TryGet(key);
        return text ? Engine::FormatComposite(*text, args, NumberFormat()) : Get(key);
    }
    Engine::NumberCulture NumberFormat() const override
    {
        return Quellmark::LanguageCode::NumberCultureOf(Quellmark::LanguageCode::FromServerCode(_code));
    }
    std::optional<std::string> TryGet(std::string_view key) const override
    {
        for (const auto& texts : _texts)
            if (const auto* entry = texts.Find(key))
                return entry->Find(_code)->AsString();
        return std::nullopt;
    }
    void SetLanguage(Quellmark::Language) override {}

    // Speaks another language from now on, as a choice in the settings makes the game do: its texts,
    // its numbers' form everywhere, and then the language's hearers are told.
    void Switch(std::string code)
    {
        _code = std::move(code);
        Engine::SetGroupedNumberCulture(NumberFormat());
        _language.SetValue(Quellmark::LanguageCode::FromServerCode(_code));
    }

private:
    std::string _code;
    std::vector<Engine::JsonValue> _texts;
    Tavrik::DataExtensions::ObservableField<Quellmark::Language> _language;
};

// The game's content and theme under a UI service, on virtual time, in an offscreen window shared by
// the suite; pictures of what it draws go to the build folder. A suite registers its screens in its
// own SetUpTestSuite after calling OpenWindow.
class ScreenTest : public testing::Test
{
public:
    static void OpenWindow(const char* title)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Engine::Window::Open({.Title = title, .Width = 540, .Height = 960, .VSync = false});
        renderer = std::make_unique<Engine::Renderer>();
        text = std::make_unique<Engine::TextSystem>();
        textRenderer = std::make_unique<Engine::TextRenderer>(*text);
    }
    static void TearDownTestSuite()
    {
        textRenderer.reset();
        text.reset();
        renderer.reset();
        window.reset();
    }

protected:
    ScreenTest()
    {
        ui.SetDrawableSize({1080, 1920});
        loop.AddHook(Engine::FramePhase::Layout, Engine::Callback<void()>(&ui, &Engine::Ui::UiSystem::RebuildLayouts));
    }
    ~ScreenTest() override
    {
        service->Dispose();
        scenes.DestroyDoomed();
        Tavrik::Services::MainInstaller::Clean();
    }

    // Gives the UI service the game's screen table.
    void InitUi()
    {
        auto table = catalog->LoadAsync<Engine::JsonValue>("Configs/UiConfigs");
        loop.RunFrames(2);
        service->Init(Tavrik::UiService::UiConfigs::FromJson(*table.Result()));
    }

    // Draws the screen and keeps the picture in the build folder for people to look at.
    void Screenshot(const std::string& name)
    {
        namespace fs = std::filesystem;
        // The drawable's shape, so that a taller screen is pictured whole.
        const auto size = ui.DisplaySize();
        Engine::RenderTarget target(size.Width, size.Height);
        renderer->BeginFrame(0);
        ui.Draw(*renderer, textRenderer.get(), &target);
        const auto shot = Engine::ReadPixels(&target, size.Width, size.Height);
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
};

} // namespace Testing
