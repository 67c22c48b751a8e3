#include "support/ScreenTest.h"

#include "engine/assets/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "game/battle/units/IUnitMovement.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/UnitTemplates.h"
#include "game/data/configs/UnitConfigs.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace Quellmark
