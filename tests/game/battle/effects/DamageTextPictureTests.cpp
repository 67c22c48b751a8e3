/*
 * Renders a staged battle scene to a PNG for people to look at; the picture is not compared with a
 * reference, and the checks cover only loading, saving and the bunker bar's ratio. The suite
 * registers element types, SetUp points the camera at an off-screen target, and the test then
 * places each view by hand, without the services that would spawn and move them. Shoot runs one
 * more frame and reads the target back.
 */
#include "support/ScreenTest.h"

#include "engine/assets/Template.h"
#include "engine/assets/UiElements.h"
#include "engine/assets/WorldElements.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "game/battle/bounty/BountyIndicatorView.h"
#include "game/battle/bunker/BunkerTemplates.h"
#include "game/battle/effects/DamageTextService.h"
#include "game/battle/effects/DamageTextView.h"
#include "game/battle/effects/EffectTemplates.h"
#include "game/battle/effects/EnemyBarViews.h"
#include "game/battle/ui/PlayerHealthBarView.h"
#include "game/data/models/PlayerModel.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quellmark {
namespace {

// What lies over the board, from the real templates: numbers of each style, bars over enemies, the
// bunker's bar and a bounty's marker, drawn over the violet arena into the build folder.
class OverBoardPictureTest : public ::Testing::ScreenTest
{
protected:
    static void SetUpTestSuite()
    {
        OpenWindow("over the board");
        // Templates are built from registered element types, so all four registrations come before
        // the first load.
        Engine::UiElements::Register();
        Engine::RegisterWorldElements();
        EffectTemplates::Register();
        BunkerTemplates::Register();
    }

    Engine::Handle<Engine::SceneObject> Instantiate(std::string_view address,
                                                    Engine::Handle<Engine::SceneObject> parent = {})
    {
        // The load is asynchronous: the loop has to run before the result can be read, and two
        // frames are allowed for it.
        auto load = catalog->LoadAsync<Engine::Template>(std::string(address));
        loop.RunFrames(2);
        EXPECT_TRUE(load.Result()) << address;
        return load.Result()->Instantiate(parent);
    }

    void Shoot(const std::string& name)
    {
        // The frame draws the scene into the target; read before it, the pixels would lack the
        // latest changes.
        loop.RunFrame();
        const auto shot = Engine::ReadPixels(target.get(), 0, 0);
        const std::filesystem::path output = QUELLMARK_TEST_OUTPUT_DIR;
        std::filesystem::create_directories(output);
        EXPECT_TRUE(shot.SavePng(output / (name + ".png")));
    }

    void SetUp() override
    {
        auto camera = scenes.MainCamera()->AddComponent<Engine::Camera>();
        // Size 6 is half the height: 12 units over 960 pixels make 80 pixels a unit, and 540
        // pixels show 6.75 units across.
        camera->SetOrthographicSize(6);
        camera->SetTargetTexture(target);
        camera->SetClearColor(Engine::Color::FromBytes(44, 30, 92));
        ui.Install(loop, *window, *renderer, *textRenderer);
    }

    std::shared_ptr<Engine::RenderTarget> target = std::make_shared<Engine::RenderTarget>(540, 960);
    Engine::SceneRenderer world{loop, scenes, *window, *renderer};
};

TEST_F(OverBoardPictureTest, NumbersBarsAndTheBunkerBarReadOverTheArena)
{
    // Rows stand 1.2 units apart, 96 pixels at this scale, to keep the numbers from overlapping.
    const std::pair<FloatingTextStyle, float> styles[] = {
        {FloatingTextStyle::Damage, 4.5f},         {FloatingTextStyle::CriticalDamage, 3.3f},
        {FloatingTextStyle::FireDamage, 2.1f},     {FloatingTextStyle::IceDamage, 0.9f},
        {FloatingTextStyle::ThunderDamage, -0.3f}, {FloatingTextStyle::VoidDamage, -1.5f}};
    std::vector<Engine::Handle<DamageTextView>> views;
    for (const auto& [style, y] : styles)
    {
        auto view = Instantiate(DamageTextService::PrefabKey)->GetComponent<DamageTextView>();
        ASSERT_TRUE(view);
        // Called directly in place of a pool, so no service tracks these views and the test must
        // animate them itself.
        view->OnSpawn(DamageTextSpawnData(style == FloatingTextStyle::CriticalDamage ? 2480 : 120, {-1.2f, y, 0},
                                          DamageTextService::ColorOf(style), style));
        views.push_back(view);
    }

    // An enemy half hurt with a shield, and a flipped boss whose skill is half charged.
    auto enemy = Engine::SceneObject::Create("Enemy");
    enemy->Transform().SetPosition({1.6f, 1.5f, 0});
    enemy->Transform().SetLocalScale({1.5f, 1.5f});
    auto hpBar = Instantiate(EnemyHpBarView::PrefabKey)->GetComponent<EnemyHpBarView>();
    ASSERT_TRUE(hpBar);
    hpBar->OnSpawn({enemy, 0.6f});
    hpBar->SetValues(0.45f, 0.7f);
    auto boss = Engine::SceneObject::Create("Boss");
    boss->Transform().SetPosition({1.6f, 0, 0});
    // The negative X scale mirrors the boss, so the picture shows how a bar looks over a flipped
    // target.
    boss->Transform().SetLocalScale({-2, 2});
    auto cooldownBar = Instantiate(EnemyCooldownBarView::PrefabKey)->GetComponent<EnemyCooldownBarView>();
    ASSERT_TRUE(cooldownBar);
    cooldownBar->OnSpawn({boss});
    cooldownBar->SetCooldown(0.5f);

    PlayerModel player(1000, 0, 1, 0);
    // Set before Bind, so the bar has to take up the present health by itself: 620 of 1000 gives
    // the 0.62 expected below.
    player.CurrentHp.SetValue(620);
    auto bunker = Engine::SceneObject::Create("Bunker");
    bunker->Transform().SetPosition({0, -3.5f, 0});
    // The bar is a child of the bunker and takes its place from it, whereas the enemy bars are
    // handed their targets in OnSpawn.
    auto bunkerBar = Instantiate("battle/BunkerHealthBar", bunker)->GetComponent<PlayerHealthBarView>();
    ASSERT_TRUE(bunkerBar);
    bunkerBar->Bind(&player);

    auto marker = Instantiate(BountyIndicatorView::PrefabKey)->GetComponent<BountyIndicatorView>();
    ASSERT_TRUE(marker);
    marker->Owner().Transform().SetPosition({2.5f, -2.0f, 0});
    marker->SetPointerAngle(90);

    loop.RunFrame();
    // A quarter second into a plain number's 0.85 s is about 0.29 of its life: past the peak of
    // the opening pop and before the fade, which starts after half, so the numbers are caught
    // fully opaque.
    for (auto& view : views)
        view->UpdateAnimation(0.25f);
    Shoot("over-the-board");
    EXPECT_FLOAT_EQ(bunkerBar->LastRatio(), 0.62f);
    // The bar was given a pointer to the local player, which dies when this body ends, while the
    // bar stays in the scene; hence it lets go first.
    bunkerBar->Unbind();
}

} // namespace
} // namespace Quellmark
