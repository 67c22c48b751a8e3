#pragma once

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
#include "engine/ui/UiSystem.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/UiConfigs.h"
#include "framework/ui/UiService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/KitScreens.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Testing {

namespace fs = std::filesystem;
using Tavrik::Services::MainInstaller;

inline Engine::ContentFolders GameContent()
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

// The game's content, theme and kit screens under a UI service, on virtual time, with the texts of
// one language; pictures of what it draws go to the build folder.
class KitScreenTest : public testing::Test
{
public:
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

protected:
    KitScreenTest()
    {
        ui.SetDrawableSize({1080, 1920});
        loop.AddHook(Engine::FramePhase::Layout, Engine::Callback<void()>(&ui, &Engine::Ui::UiSystem::RebuildLayouts));
        UseLanguage("ko");
        auto table = catalog->LoadAsync<Engine::JsonValue>("Configs/UiConfigs");
        loop.RunFrames(2);
        service->Init(Tavrik::UiService::UiConfigs::FromJson(*table.Result()));
    }
    ~KitScreenTest() override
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
};

} // namespace Testing
