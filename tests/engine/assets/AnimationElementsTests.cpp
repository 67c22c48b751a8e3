/*
 * Builds animators and particle systems from XML templates and checks the components that come
 * out, or the error and its line. Each test writes its sources, then Instantiate() gathers them,
 * loads the template and makes an object. The load's frames pass before that object exists, so the
 * Frames() calls in a test count from its first moment.
 */
#include "AssetTestSupport.h"
#include "TemplateTestElements.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/assets/AnimationElements.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateError.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiParticles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Template;

class AnimationElementsTest : public Testing::ContentTest
{
protected:
    AnimationElementsTest()
    {
        Testing::RegisterTestElements();
        Engine::RegisterAnimationElements();
        // The second call is part of the check: registering the elements again must do no harm.
        Engine::RegisterAnimationElements();
        Source("templates/theme.xml", R"(<Theme><Color name="fire" value="#ff8a2b"/></Theme>)");
    }

    // The catalog is gathered at the first call and kept, so every source a test needs must be
    // written before it. The load is dropped on return, and the object lives on without it.
    Handle<SceneObject> Instantiate(const std::string& address)
    {
        if (!_catalog)
            _catalog = Gather();
        auto load = _catalog->LoadAsync<Template>(address);
        FinishWithin(load);
        return load.Result()->Instantiate();
    }

    Engine::AnimationSystem animation{Loop()};

private:
    std::shared_ptr<Engine::AssetCatalog> _catalog;
};

TEST_F(AnimationElementsTest, AnAnimatorTakesItsClipsAndTransitionsFromTheTemplate)
{
    Source("templates/units/Torch.xml", R"(<Animator name="Torch" default="idle" speed="2">
  <Clip state="idle" clip="torch_idle" length="1" loop="true" curves="body.y: 0 0, 0.5 1, 1 0"/>
  <Clip state="attack" clip="torch_attack" length="0.5" next="idle" curves="body.x: 0 0, 0.5 1" events="0.25 hit"/>
  <Transition trigger="attack" to="attack"/>
  <Marker name="body"/>
</Animator>
)");
    auto torch = Instantiate("units/Torch");
    auto animator = torch->GetComponent<Engine::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_EQ(animator->Speed(), 2.0f);
    EXPECT_EQ(animator->ClipNames(), (std::vector<std::string>{"torch_idle", "torch_attack"}));
    EXPECT_EQ(animator->ClipLength("torch_attack"), 0.5f);
    // Eight frames at speed 2 are 0.27 s of clip time, over half of the rise to 1 at 0.5 s. At
    // speed 1 a straight rise would reach just 0.27 and miss the bound.
    Frames(8);
    EXPECT_GT(torch->FindChild("body")->Transform().LocalPosition().Y, 0.4f);
    animator->SetTrigger("attack");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "attack");
    // The <Clip> element leaves a child object of that name behind, switched off.
    EXPECT_FALSE(torch->FindChild("Clip")->IsActiveSelf());
}

TEST_F(AnimationElementsTest, AParticleTreeReadsItsTimingFromTheTemplate)
{
    Source("templates/vfx/Spark.xml", R"(<ParticleSystem name="Spark" duration="0.5" loop="false" lifetime="0.3 0.6"
    delay="0.1" speed="2 5" size="0.1 0.25" color="fire" colorTo="#ffe14d" gravity="0 -4" rate="0"
    bursts="0 24, 0.25 6" max="64" endColor="#ffffff00" space="world" seed="3">
  <ParticleSystem name="Glow" duration="1" loop="true" lifetime="0.8" rate="5" blend="normal" ui="true"/>
</ParticleSystem>
)");
    auto spark = Instantiate("vfx/Spark");
    auto root = spark->GetComponent<Engine::ParticleSystem>();
    auto glow = spark->FindChild("Glow")->GetComponent<Engine::ParticleSystem>();
    ASSERT_TRUE(root && glow);
    const auto& s = root->Settings();
    EXPECT_EQ(s.Duration, 0.5f);
    EXPECT_FALSE(s.Loop);
    EXPECT_EQ(s.StartDelay.Max, 0.1f);
    EXPECT_EQ(s.StartLifetime.Min, 0.3f);
    EXPECT_EQ(s.StartLifetime.Max, 0.6f);
    EXPECT_EQ(s.Bursts.size(), 2u);
    EXPECT_EQ(s.Space, Engine::SimulationSpace::World);
    // The template gives the root no blend, so this is the element's default; Glow asks for
    // normal.
    EXPECT_EQ(root->BlendMode(), Engine::BlendMode::Additive);
    EXPECT_TRUE(glow->Settings().Loop);
    EXPECT_EQ(glow->Settings().StartLifetime.Max, 0.8f);
    EXPECT_EQ(glow->BlendMode(), Engine::BlendMode::Normal);
    EXPECT_TRUE(glow->Owner().GetComponent<Engine::Ui::UiParticles>());
    EXPECT_FALSE(glow->DrawsInWorld());
    EXPECT_TRUE(glow->Settings().UnscaledTime) << "drawn in the UI, it runs on real time";
    EXPECT_TRUE(root->DrawsInWorld());
    // Twelve frames are 0.2 s: the delay of 0.1 s is over and the burst of 24 is out. None has
    // reached the shortest life of 0.3 s, and the burst of 6 is not due. Glow's particles are not
    // in the root's count.
    Frames(12);
    EXPECT_EQ(root->ParticleCount(), 24u);
}

TEST_F(AnimationElementsTest, MisplacedOrUnreadableAnimationFailsAtItsLine)
{
    struct Case
    {
        const char* Xml;
        const char* Message;
        int Line;
    };
    const Case cases[] = {
        {"<Marker>\n  <Clip state=\"idle\" length=\"1\"/>\n</Marker>\n", "goes straight inside an <Animator>", 2},
        {"<Animator>\n  <Clip state=\"idle\" length=\"1\" curves=\"body.size: 0 1\"/>\n</Animator>\n",
         "names no property", 2},
        {"<ParticleSystem lifetime=\"a b\"/>\n", "'lifetime' is not one number or two", 1},
        {"<ParticleSystem bursts=\"0 -3\"/>\n", "is not a time and a count", 1},
    };
    // All sources go out before the first Instantiate(), which gathers once for the whole loop.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        Source("templates/broken/Case" + std::to_string(i) + ".xml", cases[i].Xml);
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        try
        {
            Instantiate("broken/Case" + std::to_string(i));
            // Reached when nothing was thrown; without it a template that loads in spite of its
            // mistake would pass unnoticed.
            ADD_FAILURE() << c.Xml;
        }
        catch (const Engine::TemplateError& error)
        {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.Message));
            EXPECT_EQ(error.Line(), c.Line) << error.what();
        }
    }
}

} // namespace
