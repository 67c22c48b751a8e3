/*
 * Checks that templates written as XML turn into scene objects whose transforms and components
 * carry the values of their attributes. Each test adds its template with Source and then calls the
 * fixture's Instantiate, which gathers the catalog, loads by address and builds the tree that the
 * assertions walk. Sources have to be written before that call, because the catalog is gathered
 * inside it.
 */
#include "AssetTestSupport.h"

#include "engine/assets/Template.h"
#include "engine/assets/UiElements.h"
#include "engine/assets/WorldElements.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldCanvas.h"

#include <gtest/gtest.h>

namespace {

class WorldElementsTest : public Testing::ContentTest
{
protected:
    WorldElementsTest()
    {
        Engine::RegisterWorldElements();
        // The second call must do no harm: each test here runs after a double registration, so a
        // throw on the duplicate would fail them all.
        Engine::RegisterWorldElements();
        Source("templates/theme.xml", R"(<Theme><Color name="ice" value="#6fe0ff"/></Theme>)");
    }

    Engine::Handle<Engine::SceneObject> Instantiate(const std::string& address)
    {
        // A new catalog on each call covers the theme and whatever the test has just written. The
        // address is the path below templates/ without its extension: units/Snowbee finds
        // templates/units/Snowbee.xml.
        auto catalog = Gather();
        auto load = catalog->LoadAsync<Engine::Template>(address);
        FinishWithin(load);
        return load.Result()->Instantiate();
    }
};

TEST_F(WorldElementsTest, NodesAndSpritesTakeTheirPlacementAndLookFromTheTemplate)
{
    Source("templates/units/Snowbee.xml", R"(<Node name="Snowbee" scale="0.5 0.5" z="2">
  <Sprite name="body" position="0.25 -1" rotation="30" color="ice" layer="10" order="3" flip-x="true"
          blend="additive"/>
</Node>
)");
    auto unit = Instantiate("units/Snowbee");
    EXPECT_EQ(unit->Transform().LocalScale(), (Engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(unit->Transform().LocalPosition().Z, 2.0f);
    auto body = unit->FindChild("body");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->Transform().LocalPosition().X, 0.25f);
    EXPECT_EQ(body->Transform().LocalPosition().Y, -1.0f);
    EXPECT_EQ(body->Transform().LocalRotation(), 30.0f);
    // The Sprite names no scale, so its own stays one; the parent's 0.5 does not show in a local
    // value.
    EXPECT_EQ(body->Transform().LocalScale(), Engine::Vector2::One());
    auto renderer = body->GetComponent<Engine::SpriteRenderer>();
    ASSERT_TRUE(renderer);
    // The sprite asks for ice by name, which the theme written in the constructor resolves to this
    // value.
    EXPECT_EQ(renderer->Color(), *Engine::Color::TryParse("#6fe0ff"));
    EXPECT_EQ(renderer->SortingLayer(), 10);
    EXPECT_EQ(renderer->SortingOrder(), 3);
    EXPECT_TRUE(renderer->FlipX());
    EXPECT_EQ(renderer->BlendMode(), Engine::BlendMode::Additive);
}

// A bar over a character: the canvas hangs at its offset above the node, scaled so that its elements
// are measured in hundredths of a world unit, and draws at the layer and order it names.
TEST_F(WorldElementsTest, AWorldCanvasPutsUiOverTheBoardAtItsLayer)
{
    Engine::UiElements::Register();
    Engine::Ui::UiSystem ui;
    Source("templates/units/Barred.xml", R"(<Node name="Barred">
  <WorldCanvas name="Bar" position="0 1.2" width="160" height="24" scale="0.01 0.01" layer="30" order="25">
    <Slider name="Fill" stretch="true" value="0.5"/>
  </WorldCanvas>
</Node>
)");
    auto unit = Instantiate("units/Barred");
    auto bar = unit->FindChild("Bar");
    ASSERT_TRUE(bar);
    auto canvas = bar->GetComponent<Engine::Ui::WorldCanvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->SortingLayer(), 30);
    EXPECT_EQ(canvas->SortingOrder(), 25);
    EXPECT_EQ(bar->Transform().LocalScale(), (Engine::Vector2{0.01f, 0.01f}));
    EXPECT_FLOAT_EQ(bar->Transform().LocalPosition().Y, 1.2f);
    EXPECT_EQ(bar->GetComponent<Engine::Ui::RectTransform>()->Size(), (Engine::Vector2{160, 24}));
    auto fill = bar->FindChild("Fill");
    ASSERT_TRUE(fill);
    EXPECT_FLOAT_EQ(fill->GetComponent<Engine::Ui::Slider>()->Value(), 0.5f);
    const auto bounds = canvas->WorldBounds(bar->Transform().LocalToWorld());
    ASSERT_TRUE(bounds);
    // Bounds are in world units: a width of 160 times the scale of 0.01 gives 1.6, with a
    // tolerance for float rounding.
    EXPECT_NEAR(bounds->Width, 1.6f, 1e-4f);
}

} // namespace
