#include "engine/animation/AnimationSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateTheme.h"
#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/JsonValue.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameScreens.h"
#include "game/platform/audio/AudioElements.h"
#include "game/platform/audio/AudioSourceView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// The game's own content: the sources beside the tests and the bake's output beside this program.
Engine::ContentFolders GameContent()
{
    const char* sourceRoot = std::getenv("QUELLMARK_SOURCE_DIR");
    const fs::path sources = fs::path(sourceRoot ? sourceRoot : ".") / "content";
    const fs::path baked = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
    return {.Sources = sources, .Baked = baked};
}

template <typename T>
bool Loads(Engine::Loop& loop, Engine::AssetCatalog& catalog, const std::string& address)
{
    auto load = catalog.LoadAsync<T>(address);
    for (int i = 0; i < 5 && !load.IsCompleted(); ++i)
        loop.RunFrame();
    return static_cast<bool>(load.Result());
}

// Loads every address of the content and builds every template with the game's elements and classes,
// so that a picture, table or layout that does not load fails here and not in front of a player.
TEST(EveryAssetTest, EveryAddressLoadsAndEveryTemplateBuilds)
{
    const auto folders = GameContent();
    ASSERT_TRUE(fs::exists(folders.Baked / "art/sprites.json")) << "bake the content first: " << folders.Baked;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = Engine::Window::Open({.Title = "every asset", .Width = 64, .Height = 64, .VSync = false});
    Engine::Loop loop(std::make_unique<Engine::VirtualClock>());
    Engine::SceneManager scenes(loop);
    // Popups play their entrance when they are built.
    Engine::AnimationSystem animation(loop);
    Engine::TextSystem text;
    Engine::Ui::UiSystem ui(&text);
    Engine::AudioMixer mixer;
    Quellmark::Core::GameScreens::Register();
    Quellmark::RegisterAudioElements();
    const Quellmark::AudioTemplateMixer templateMixer(mixer);

    auto catalog = Engine::AssetCatalog::Gather(folders);
    ASSERT_NO_THROW(catalog->Theme());
    int sprites = 0;
    for (const auto* entry : catalog->Entries())
    {
        SCOPED_TRACE(entry->Address);
        switch (entry->Kind)
        {
        case Engine::AssetKind::Sprite:
            EXPECT_TRUE(Loads<Engine::Sprite>(loop, *catalog, entry->Address));
            ++sprites;
            break;
        case Engine::AssetKind::AudioClip: EXPECT_TRUE(Loads<Engine::AudioClip>(loop, *catalog, entry->Address)); break;
        case Engine::AssetKind::ConfigTable:
        case Engine::AssetKind::Texts: EXPECT_TRUE(Loads<Engine::JsonValue>(loop, *catalog, entry->Address)); break;
        case Engine::AssetKind::Template:
        {
            auto instance = catalog->InstantiateAsync(entry->Address);
            for (int i = 0; i < 5 && !instance.IsCompleted(); ++i)
                loop.RunFrame();
            ASSERT_TRUE(instance.IsCompleted());
            auto root = instance.Result();
            ASSERT_TRUE(root);
            catalog->ReleaseInstance(root);
            break;
        }
        }
    }
    EXPECT_GT(sprites, 0);

    // The sound effects' voice template carries a voice on the mixer lent to it.
    auto voice = catalog->InstantiateAsync("Prefabs/Audio/AudioSource");
    for (int i = 0; i < 5 && !voice.IsCompleted(); ++i)
        loop.RunFrame();
    ASSERT_TRUE(voice.IsCompleted() && voice.Result());
    EXPECT_TRUE(voice.Result()->GetComponent<Quellmark::AudioSourceView>());
    catalog->ReleaseInstance(voice.Result());
}

} // namespace
