/*
 * Checks how sprites named in labels reach the UI system from an asset catalog, either preloaded
 * as a group or loaded on first use. Loading needs loop frames, so the tests run frames until the
 * task ends or the sprite appears. Hold and read counts on the catalog show what was loaded and
 * what was let go.
 */
#include "game/platform/assets/InlineSpriteSource.h"

#include "engine/render/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "support/SpriteCatalogTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

class InlineSpriteSourceTest : public Testing::SpriteCatalogTest
{
protected:
    // Gives the task at most ten frames, so one that never ends can't hang the test, then takes
    // its result so that a failure surfaces.
    void Finish(const Engine::Task<>& task)
    {
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i)
            _loop.RunFrames(1);
        task.Result();
    }

    std::shared_ptr<Engine::AssetCatalog> _assets = MakeCatalog({{"icon_gem", "art/icons/inline"},
                                                                 {"icon_ingame_cool time_0", "art/icons/inline"},
                                                                 {"Banner", "art/lobby/stages"}});
    Engine::Ui::UiSystem _ui;
};

TEST_F(InlineSpriteSourceTest, TheInlineGroupIsThereBeforeTheFirstLabelAsks)
{
    auto source = std::make_shared<InlineSpriteSource>(_assets);
    source->InstallInto(_ui);
    Finish(source->PreloadGroupAsync(std::string(InlineSpriteSource::InlineGroup)));

    EXPECT_NE(_ui.FindSprite("icon_gem"), nullptr);
    EXPECT_NE(_ui.FindSprite("icon_ingame_cool time_0"), nullptr);
    // Banner lies in another group, so the preload must not touch it.
    EXPECT_EQ(_assets->HoldCount("Banner"), 0);
    EXPECT_EQ(_ui.FindSprite("no such icon"), nullptr);

    // Dropping the source ends both its lookups in the UI and its holds on the assets.
    source.reset();
    EXPECT_EQ(_ui.FindSprite("icon_gem"), nullptr);
    EXPECT_EQ(_assets->HoldCount("icon_gem"), 0);
}

TEST_F(InlineSpriteSourceTest, ASpriteOutsideTheGroupLoadsOnceWhenFirstNamed)
{
    auto source = std::make_shared<InlineSpriteSource>(_assets);
    source->InstallInto(_ui);

    EXPECT_EQ(_ui.FindSprite("Banner"), nullptr);
    // Asking again while the sprite is still loading must not start a second read; the read count
    // of 1 below checks this.
    EXPECT_EQ(_ui.FindSprite("Banner"), nullptr);
    for (int i = 0; i < 10 && !_ui.FindSprite("Banner"); ++i)
        _loop.RunFrames(1);
    EXPECT_NE(_ui.FindSprite("Banner"), nullptr);
    EXPECT_EQ(_assets->ReadCount(), 1);
    EXPECT_EQ(_assets->HoldCount("Banner"), 1);
}

} // namespace
