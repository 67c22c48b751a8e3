#include "AssetTestSupport.h"

#include "engine/assets/Template.h"
#include "engine/assets/WorldElements.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {

class WorldElementsTest : public Testing::ContentTest
{
protected:
    WorldElementsTest()
    {
        Engine::RegisterWorldElements();
        Engine::RegisterWorldElements();
        Source("templates/theme.xml", R"(<Theme><Color name="ice" value="#6fe0ff"/></Theme>)");
    }

    Engine::Handle<Engine::SceneObject> Instantiate(const std::string& address)
    {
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
    EXPECT_EQ(body->Transform().LocalScale(), Engine::Vector2::One());
    auto renderer = body->GetComponent<Engine::SpriteRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->Color(), *Engine::Color::TryParse("#6fe0ff"));
    EXPECT_EQ(renderer->SortingLayer(), 10);
    EXPECT_EQ(renderer->SortingOrder(), 3);
    EXPECT_TRUE(renderer->FlipX());
    EXPECT_EQ(renderer->BlendMode(), Engine::BlendMode::Additive);
}

} // namespace
