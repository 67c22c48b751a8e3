#pragma once

#include "engine/assets/AssetCatalog.h"
#include "engine/async/Loop.h"
#include "engine/render/Image.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

// The ground of tests that load sprites: a window of their own, since sprites go into atlas pages on
// the GPU, a loop on virtual time, and a catalog of small pictures written to a fresh folder.
class SpriteCatalogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (window)
            return;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Engine::Window::Open({.Title = "sprite tests", .Width = 64, .Height = 64, .VSync = false});
    }

    // One 8 x 8 picture for each address, packed in the atlas group beside it.
    std::shared_ptr<Engine::AssetCatalog> MakeCatalog(const std::vector<std::pair<std::string, std::string>>& sprites)
    {
        std::vector<Engine::AssetEntry> entries;
        for (std::size_t i = 0; i < sprites.size(); ++i)
        {
            const auto file = _folder / ("sprite" + std::to_string(i) + ".png");
            Engine::Image picture(8, 8);
            EXPECT_TRUE(picture.SavePng(file));
            Engine::AssetEntry entry;
            entry.Address = sprites[i].first;
            entry.Kind = Engine::AssetKind::Sprite;
            entry.File = file;
            entry.Group = sprites[i].second;
            entries.push_back(std::move(entry));
        }
        return Engine::AssetCatalog::FromEntries(std::move(entries));
    }

    static inline std::unique_ptr<Engine::Window> window;
    TempFolder _folder;
    Engine::Loop _loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager _scenes{_loop};
};

} // namespace Testing
