#include "game/platform/assets/InlineSpriteSource.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/async/Loop.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace Quellmark;

// Sprites go into atlas pages on the GPU, so these tests open a window of their own.
class InlineSpriteSourceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (window)
            return;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Engine::Window::Open({.Title = "inline sprites", .Width = 64, .Height = 64, .VSync = false});
    }

    InlineSpriteSourceTest()
    {
        std::vector<Engine::AssetEntry> entries;
        for (auto [name, group] :
             {std::pair{"icon_gem", "art/icons/inline"}, std::pair{"icon_ingame_cool time_0", "art/icons/inline"},
              std::pair{"Banner", "art/lobby/stages"}})
        {
            const std::string file = std::string(name) + ".png";
            Engine::Image image(8, 8);
            EXPECT_TRUE(image.SavePng(_folder / file));
            Engine::AssetEntry entry;
            entry.Address = name;
            entry.Kind = Engine::AssetKind::Sprite;
            entry.File = _folder / file;
            entry.Group = group;
            entries.push_back(std::move(entry));
        }
        _assets = Engine::AssetCatalog::FromEntries(std::move(entries));
    }

    void Finish(const Engine::Task<>& task)
    {
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i)
            _loop.RunFrames(1);
        task.Result();
    }

    static inline std::unique_ptr<Engine::Window> window;
    Testing::TempFolder _folder;
    Engine::Loop _loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager _scenes{_loop};
    std::shared_ptr<Engine::AssetCatalog> _assets;
    Engine::Ui::UiSystem _ui;
};

TEST_F(InlineSpriteSourceTest, TheInlineGroupIsThereBeforeTheFirstLabelAsks)
{
    auto source = std::make_shared<InlineSpriteSource>(_assets);
    source->InstallInto(_ui);
    Finish(source->PreloadGroupAsync(std::string(InlineSpriteSource::InlineGroup)));

    EXPECT_NE(_ui.FindSprite("icon_gem"), nullptr);
    EXPECT_NE(_ui.FindSprite("icon_ingame_cool time_0"), nullptr);
    EXPECT_EQ(_assets->HoldCount("Banner"), 0);
    EXPECT_EQ(_ui.FindSprite("no such icon"), nullptr);

    source.reset();
    EXPECT_EQ(_ui.FindSprite("icon_gem"), nullptr);
    EXPECT_EQ(_assets->HoldCount("icon_gem"), 0);
}

TEST_F(InlineSpriteSourceTest, ASpriteOutsideTheGroupLoadsOnceWhenFirstNamed)
{
    auto source = std::make_shared<InlineSpriteSource>(_assets);
    source->InstallInto(_ui);

    EXPECT_EQ(_ui.FindSprite("Banner"), nullptr);
    EXPECT_EQ(_ui.FindSprite("Banner"), nullptr);
    for (int i = 0; i < 10 && !_ui.FindSprite("Banner"); ++i)
        _loop.RunFrames(1);
    EXPECT_NE(_ui.FindSprite("Banner"), nullptr);
    EXPECT_EQ(_assets->ReadCount(), 1);
    EXPECT_EQ(_assets->HoldCount("Banner"), 1);
}

} // namespace
