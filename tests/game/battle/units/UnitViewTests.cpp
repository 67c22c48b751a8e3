#include "support/ScreenTest.h"

#include "engine/assets/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/units/IUnitMovement.h"
#include "game/battle/units/KeycatCopyElementView.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/UnitManaBarView.h"
#include "game/battle/units/UnitTemplates.h"
#include "game/battle/upgrades/SkillElementUpgradeRegistry.h"
#include "game/data/configs/UnitConfigs.h"

#include <gtest/gtest.h>

#include <functional>

namespace Quellmark {
namespace {

class UnitViewTest : public Testing::ScreenTest
{
protected:
    static void SetUpTestSuite() { OpenWindow("unit views"); }

    UnitViewTest() { UnitTemplates::Register(); }

    std::vector<UnitConfig> Rows()
    {
        auto table = catalog->LoadAsync<Engine::JsonValue>("Configs/UnitConfigs");
        loop.RunFrames(2);
        std::vector<UnitConfig> rows;
        for (const auto& row : table.Result()->Find("_configs")->AsArray())
        {
            UnitConfig config;
            config.Id = static_cast<std::int32_t>(row.Find("Id")->AsInt64());
            config.Name = row.Find("Name")->AsString();
            config.SkillType = static_cast<UnitSkillType>(row.Find("SkillType")->AsInt64());
            config.PrefabAddressable = row.Find("PrefabAddressable")->AsString();
            rows.push_back(config);
        }
        return rows;
    }

    Engine::Handle<UnitFacade> Spawn(const std::string& address, Engine::Vector3 at)
    {
        auto load = catalog->LoadAsync<Engine::Template>(address);
        loop.RunFrames(3);
        if (!load.Result())
            return {};
        auto object = load.Result()->Instantiate();
        auto facade = object->GetComponent<UnitFacade>();
        if (facade)
            facade->OnSpawn(at);
        return facade;
    }
};

// Every unit row names a view that carries its movement, animates its attack (whose length holds the
// unit after a cast) and, for the copying cat, answers the tap.
TEST_F(UnitViewTest, EveryUnitHasAViewThatMovesAndCasts)
{
    auto target = std::make_shared<Engine::RenderTarget>(540, 960);
    auto camera = scenes.MainCamera()->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(4);
    camera->SetTargetTexture(target);
    camera->SetClearColor(Engine::Color::FromBytes(24, 26, 66));
    Engine::SceneRenderer world(loop, scenes, *window, *renderer);

    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 11u);
    std::vector<Engine::Handle<UnitFacade>> views;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(rows[i].Name);
        const float x = -1.5f + 1.5f * static_cast<float>(i % 3);
        const float y = 2.6f - 1.75f * static_cast<float>(i / 3);
        auto view = Spawn(rows[i].PrefabAddressable, {x, y, 0});
        ASSERT_TRUE(view);
        EXPECT_NE(view->Movement(), nullptr);
        EXPECT_GT(view->AttackAnimDuration(), 0.0f);
        EXPECT_EQ(view->PlayTap(1), rows[i].SkillType == UnitSkillType::SixthTierSkillCopy);
        view->SetManaRatio(static_cast<float>(i) / 10.0f);
        if (i % 2 == 1)
            view->SetFacingDirection(1);
        views.push_back(view);
    }
    views[0]->PlayAttack(1);
    views[4]->PlayMove();
    loop.RunFrames(8);
    const auto shot = Engine::ReadPixels(target.get(), 0, 0);
    const std::filesystem::path output = QUELLMARK_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(output);
    EXPECT_TRUE(shot.SavePng(output / "units.png"));
}

// The keycap shows the leading element in its pale rest colour; a new leader waits for the cat's tap,
// and two changes inside the tap's delay press the key once, with the last element, flashing it.
TEST_F(UnitViewTest, TheKeycatsKeycapTakesTheLeadingElementOnItsTap)
{
    auto tracker = std::make_shared<SkillElementRankTracker>();
    Tavrik::Services::MainInstaller::Bind<ISkillElementRankTracker>(std::shared_ptr<ISkillElementRankTracker>(tracker));
    auto view = Spawn("battle/units/Keycat", {0, 0, 0});
    ASSERT_TRUE(view);
    loop.RunFrames(1);
    auto keycap = view->Owner().GetComponent<KeycatCopyElementView>();
    ASSERT_TRUE(keycap);
    auto renderer = view->Owner().FindChild("Art/Rig/keycap")->GetComponent<Engine::SpriteRenderer>();
    ASSERT_TRUE(renderer);

    const auto expectColor = [&](Engine::Color expected) {
        EXPECT_NEAR(renderer->Color().R, expected.R, 0.03f);
        EXPECT_NEAR(renderer->Color().G, expected.G, 0.03f);
        EXPECT_NEAR(renderer->Color().B, expected.B, 0.03f);
    };
    EXPECT_EQ(keycap->AppliedElement(), ElementType::Thunder);
    expectColor(KeycatCopyElementView::EvaluateGlowColor(ElementType::Thunder, 3));

    tracker->RecordLevel(ElementType::Fire, 2);
    EXPECT_EQ(keycap->PendingElement(), ElementType::Fire);
    EXPECT_EQ(keycap->AppliedElement(), ElementType::Thunder);
    loop.RunFrames(12);
    tracker->RecordLevel(ElementType::Ice, 3);
    loop.RunFrames(12);
    EXPECT_EQ(keycap->AppliedElement(), ElementType::Thunder) << "the second tap restarts the delay";
    loop.RunFrames(14);
    EXPECT_EQ(keycap->AppliedElement(), ElementType::Ice);
    const auto pressed = KeycatCopyElementView::EvaluateGlowColor(ElementType::Ice, 0.05f);
    EXPECT_GT(renderer->Color().B, 1.5f);
    expectColor(pressed);

    // An outside element (the Ark telegraph) other than fire, ice or thunder is ignored.
    keycap->SetCopyElement(ElementType::Physical);
    EXPECT_EQ(keycap->PendingElement(), ElementType::Ice);
}

// A press flashes the base colour at 2.5 times its value; it settles on the pale rest colour after 3 s.
TEST(KeycatKeycapGlow, FlashesThenFadesToTheRestColour)
{
    const auto flash = KeycatCopyElementView::EvaluateGlowColor(ElementType::Fire, 0);
    EXPECT_FLOAT_EQ(flash.R, 2.5f);
    EXPECT_FLOAT_EQ(flash.G, 0.45f * 2.5f);
    const auto rest = KeycatCopyElementView::EvaluateGlowColor(ElementType::Fire, 3);
    EXPECT_FLOAT_EQ(rest.G, 0.45f + 0.55f * 0.8f);
    EXPECT_FLOAT_EQ(rest.A, 1);
    // Any other element shows thunder's colour.
    const auto other = KeycatCopyElementView::EvaluateGlowColor(ElementType::Void, 5);
    EXPECT_FLOAT_EQ(other.B, 0.35f + 0.65f * 0.8f);
}

// A unit's bar handed its mana through the view shows, step by step, what a bar handed every ratio
// itself shows: the same ratio twice, ratios within and past the bar's least step, the edges, the
// exhausted colour on and off, the bar switched off and on again, and the whole unit switched off and
// on again, each while exhausted.
TEST_F(UnitViewTest, AViewsBarShowsWhatABarHandedEveryRatioShows)
{
    auto kept = Spawn("battle/units/Guardian", {0, 0, 0});
    auto direct = Spawn("battle/units/Guardian", {1, 0, 0});
    ASSERT_TRUE(kept && direct);
    loop.RunFrames(1);
    const auto keptBar = kept->Owner().GetComponentInChildren<UnitManaBarView>(true);
    const auto directBar = direct->Owner().GetComponentInChildren<UnitManaBarView>(true);
    ASSERT_TRUE(keptBar && directBar);
    struct Step
    {
        const char* Name;
        std::function<void(UnitFacade&)> Both;
        float Ratio;
    };
    const auto none = [](UnitFacade&) {};
    const auto exhausted = [](UnitFacade& view) { view.SetExhausted(true); };
    const auto rested = [](UnitFacade& view) { view.SetExhausted(false); };
    const auto barOff = [](UnitFacade& view) { view.SetManaBarActive(false); };
    const auto barOn = [](UnitFacade& view) { view.SetManaBarActive(true); };
    const auto unitOff = [](UnitFacade& view) { view.Owner().SetActive(false); };
    const auto unitOn = [](UnitFacade& view) { view.Owner().SetActive(true); };
    const std::vector<Step> steps{
        {"a half", none, 0.5f},
        {"the same half", none, 0.5f},
        {"within the least step", none, 0.5f + UnitManaBarView::MinDeltaToRefresh / 2},
        {"the same again", none, 0.5f + UnitManaBarView::MinDeltaToRefresh / 2},
        {"past the least step", none, 0.6f},
        {"exhausted", exhausted, 0.6f},
        {"rested", rested, 0.6f},
        {"full", none, 1.0f},
        {"full again", none, 1.0f},
        {"exhausted while full", exhausted, 1.0f},
        {"the bar switched off", barOff, 1.0f},
        {"the bar switched on", barOn, 1.0f},
        {"exhausted again", exhausted, 1.0f},
        {"the unit switched off", unitOff, 1.0f},
        {"the unit switched on", unitOn, 1.0f},
        {"empty", none, 0.0f},
        {"empty again", none, 0.0f},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.Name);
        step.Both(*kept);
        step.Both(*direct);
        kept->SetManaRatio(step.Ratio);
        directBar->SetMana(step.Ratio);
        EXPECT_EQ(keptBar->ShownFill(), directBar->ShownFill());
        EXPECT_EQ(keptBar->FillColor(), directBar->FillColor());
    }
}

} // namespace
} // namespace Quellmark
