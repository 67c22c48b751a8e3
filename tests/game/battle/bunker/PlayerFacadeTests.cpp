/*
 * Puts the bunker's real template into an offscreen window and checks how its facade shows
 * landing, damage, aiming, recoil and death. The facade watches the player model and the message
 * broker, and it registers itself with the muzzle service, so the tests change the model or
 * publish messages and then look at child objects, animator states and transforms. Time is virtual
 * and moves when a test runs frames: model changes show at once, while animation and turning need
 * frames. Each bunker must be cleaned up before the model it watches goes away.
 */
#include "game/battle/bunker/PlayerFacade.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Template.h"
#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/CommandService.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/MessageBrokerService.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/bunker/BunkerTemplates.h"
#include "game/battle/bunker/PlayerMuzzleService.h"
#include "game/battle/damage/CombatService.h"
#include "game/battle/damage/GlobalCriticalProvider.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/PlayerModel.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace Quellmark {
namespace {

using Tavrik::Services::MainInstaller;

// The bunker's real template in an offscreen window on virtual time, with the services it registers
// with; pictures of what it draws go to the build folder.
class PlayerFacadeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Set before the window opens, as SDL reads it when video starts. The final 0 keeps a
        // driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Engine::Window::Open({.Title = "bunker", .Width = 540, .Height = 960, .VSync = false});
        renderer = std::make_unique<Engine::Renderer>();
        BunkerTemplates::Register();
    }
    static void TearDownTestSuite()
    {
        // Torn down in the reverse order of creation, because the renderer works on the window's
        // graphics context.
        renderer.reset();
        window.reset();
    }

    PlayerFacadeTest()
    {
        // The same objects are kept as members, so a test can look at what the facade registered
        // without going through the container.
        MainInstaller::Bind<IPlayerMuzzleService>(std::shared_ptr<IPlayerMuzzleService>(muzzle));
        MainInstaller::Bind<Tavrik::Services::IMessageBrokerService>(
            std::shared_ptr<Tavrik::Services::IMessageBrokerService>(broker));
        Engine::Camera::Main()->SetOrthographicSize(2.0f);
        auto loaded = catalog->LoadAsync<Engine::Template>(std::string(AddressableKeys::PlayerPrefab));
        // Loading is asynchronous and finishes on the loop, so frames have to run before the
        // result is read.
        loop.RunFrames(2);
        bunkerTemplate = loaded.Result();
    }
    ~PlayerFacadeTest() override
    {
        // A test that has already cleaned up its bunker sets the handle to null, so cleanup is not
        // run a second time here. It comes before the container is emptied, while the services the
        // facade registered with are still bound.
        if (facade)
            facade->Cleanup();
        scenes.DestroyDoomed();
        MainInstaller::Clean();
    }

    PlayerFacade& Spawn(PlayerModel* bunkerModel = nullptr)
    {
        auto instance = bunkerTemplate->Instantiate();
        facade = instance->GetComponent<PlayerFacade>();
        // Watches the given model, or the fixture's own if there is none. The model is taken by
        // reference and must outlive the facade's cleanup.
        facade->Initialize(bunkerModel ? *bunkerModel : model, {0.0f, -0.5f}, catalog);
        return *facade;
    }

    void Frames(int count) { loop.RunFrames(count); }

    bool Active(std::string_view path) const
    {
        // Reads the object's own flag, not that of its parents. A path that is not found also
        // reads as inactive, so a renamed child would show up in the checks for true.
        auto found = facade->Owner().FindChild(path);
        return found && found->IsActiveSelf();
    }

    void Screenshot(const std::string& name)
    {
        sceneRenderer.DrawCameras();
        const auto size = window->DrawableSize();
        // Reads back the window's own picture at its drawable size, which can differ from the
        // requested size on scaled displays. The picture is saved for people to look at and
        // compared with nothing.
        const auto shot = Engine::ReadPixels(nullptr, size.Width, size.Height);
        const std::filesystem::path output = QUELLMARK_TEST_OUTPUT_DIR;
        std::filesystem::create_directories(output);
        EXPECT_TRUE(shot.SavePng(output / (name + ".png")));
    }

    static inline std::unique_ptr<Engine::Window> window;
    static inline std::unique_ptr<Engine::Renderer> renderer;

    // Declared first because the scene, animation and rendering members are built on it; it is
    // also destroyed after them.
    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager scenes{loop};
    Engine::AnimationSystem animation{loop};
    Engine::SceneRenderer sceneRenderer{loop, scenes, *window, *renderer};
    Engine::PhysicsWorld physics;
    std::shared_ptr<Engine::AssetCatalog> catalog = Engine::AssetCatalog::Gather(Testing::GameContent());
    std::shared_ptr<PlayerMuzzleService> muzzle = std::make_shared<PlayerMuzzleService>();
    std::shared_ptr<Tavrik::Services::MessageBrokerService> broker =
        std::make_shared<Tavrik::Services::MessageBrokerService>();
    // The first number is the full health, so the health set in these tests can be read directly
    // as a percentage.
    PlayerModel model{100, 0, 10.0f, 0};
    Engine::AssetHandle<Engine::Template> bunkerTemplate;
    Engine::Handle<PlayerFacade> facade;
};

TEST(PlayerFacadeZoneTest, TheMiddleZoneEndsAt66PercentAndTheLowOneAt33)
{
    using Zone = PlayerFacade::HpZone;
    // The limits belong to the lower zone: 66 is already Mid and 33 already Low. A maximum of 0
    // must not be divided by.
    EXPECT_EQ(PlayerFacade::ComputeHpZone(67, 100), Zone::Full);
    EXPECT_EQ(PlayerFacade::ComputeHpZone(66, 100), Zone::Mid);
    EXPECT_EQ(PlayerFacade::ComputeHpZone(34, 100), Zone::Mid);
    EXPECT_EQ(PlayerFacade::ComputeHpZone(33, 100), Zone::Low);
    EXPECT_EQ(PlayerFacade::ComputeHpZone(0, 0), Zone::Full) << "no maximum, no smoke";
}

TEST_F(PlayerFacadeTest, LandsThenSmokesAsItsHealthFallsAndLiesGreyAtZero)
{
    auto& bunker = Spawn();
    EXPECT_EQ(muzzle->TryGetActivePlayerFacade().TryGet(), &bunker);
    ASSERT_TRUE(muzzle->TryGetMuzzlePosition().has_value());
    Frames(30);
    EXPECT_TRUE(bunker.IsLandingIntroPlaying());
    Screenshot("battle_bunker_landing");
    Frames(90);
    EXPECT_FALSE(bunker.IsLandingIntroPlaying());
    Screenshot("battle_bunker_idle");

    // No frame runs between the change and the checks: the smoke follows the model's value
    // directly.
    model.CurrentHp.SetValue(66);
    EXPECT_TRUE(Active("VFX_UI_Smoke_66"));
    EXPECT_FALSE(Active("VFX_UI_Smoke_33"));
    Frames(60);
    Screenshot("battle_bunker_smoke66");
    model.CurrentHp.SetValue(33);
    EXPECT_FALSE(Active("VFX_UI_Smoke_66"));
    EXPECT_TRUE(Active("VFX_UI_Smoke_33"));
    Frames(60);
    Screenshot("battle_bunker_smoke33");

    model.CurrentHp.SetValue(0);
    // Set by hand because no combat service runs here to declare the bunker dead when its health
    // reaches 0.
    model.IsAlive.SetValue(false);
    EXPECT_FALSE(Active("VFX_UI_Smoke_33"));
    EXPECT_FALSE(Active("Art/Rig/Body"));
    EXPECT_TRUE(Active("Art/Rig/Wreck"));
    Frames(5);
    Screenshot("battle_bunker_end");
}

TEST_F(PlayerFacadeTest, TurnsTheGunAtItsSpeedAndKicksItBackAlongTheAim)
{
    auto& bunker = Spawn();
    // Gives the landing time to play out, so that the gun's resting position is read from a
    // settled bunker.
    Frames(100);
    auto pivot = bunker.Owner().FindChild("Art/Rig/Body/Gun");
    ASSERT_TRUE(pivot);
    const Engine::Vector3 home = pivot->Transform().LocalPosition();

    // The gun is drawn pointing left, so a target to the left needs no turn.
    const Engine::Vector2 centre = pivot->Transform().Position().XY();
    // About 0.007 away, too near to give a reliable direction. It does not use up the instant
    // first aim either, as the next call still turns at once.
    bunker.AimMuzzleAt(centre + Engine::Vector2(0.005f, 0.005f));
    EXPECT_NEAR(pivot->Transform().LocalRotation(), 0.0f, 1e-3) << "a target this near is ignored";
    // Rotation runs counterclockwise from left, so up is 270 and down is 90.
    bunker.AimMuzzleAt(centre + Engine::Vector2(0.0f, 5.0f));
    EXPECT_NEAR(pivot->Transform().LocalRotation(), 270.0f, 1e-3) << "the first aim turns at once";
    bunker.AimMuzzleAt(centre + Engine::Vector2(0.0f, -5.0f));
    Frames(1);
    // One frame is 1/60 of a second, and 720 / 60 gives 12 degrees. Up to down is exactly half a
    // turn with no shorter side, so either direction is accepted.
    EXPECT_NEAR(std::fabs(pivot->Transform().LocalRotation() - 270.0f), 12.0f, 0.5f) << "720 degrees a second";
    Frames(14);
    // The rotation may come out negative or beyond a full turn, so it is brought into 0 to 360
    // first. 15 frames of 12 degrees make the 180.
    EXPECT_NEAR(std::fmod(pivot->Transform().LocalRotation() + 360.0f, 360.0f), 90.0f, 0.05f)
        << "half a turn in 15 frames";

    bunker.AimMuzzleAt(centre + Engine::Vector2(-5.0f, 0.0f));
    // From down to left is 90 degrees, 7.5 frames at this speed, so the gun is at rest before the
    // recoil starts.
    Frames(15);
    bunker.PlayMuzzleRecoil();
    Frames(2);
    EXPECT_GT(pivot->Transform().LocalPosition().X, home.X) << "a gun aimed left kicks right";
    Screenshot("battle_bunker_recoil");
    Frames(10);
    EXPECT_EQ(pivot->Transform().LocalPosition(), home);

    // Searches at the very position Spawn uses. A count of one also means that no second collider
    // of the bunker answers the query.
    const auto found = physics.OverlapCircle({0.0f, -0.5f}, 0.1f, CollisionConfig::EnemyProjectileQueryFilter);
    EXPECT_EQ(found.Count(), 1u) << "enemy projectiles find the bunker's body";
}

TEST_F(PlayerFacadeTest, EnemyHitsThroughTheCombatServiceWearTheBunkerDownUntilItFalls)
{
    GameSessionModel session{PlayerConfig{.MaxHp = 90}};
    Tavrik::Services::CommandService<GameSessionModel> commands{session, *broker};
    GlobalCriticalProvider critical{PlayerConfig{}, nullptr, nullptr, nullptr, nullptr};
    CombatService combat{commands, nullptr, critical, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    Engine::LifetimeToken listener;
    int deaths = 0;
    broker->Subscribe<PlayerDiedMessage>({listener, [&](const PlayerDiedMessage&) { ++deaths; }});
    Spawn(&session.Player());
    Frames(100);

    const BunkerAttackerInfo melee{.ConfigId = 1, .InstanceId = 1, .HitKind = BunkerHitKind::Melee};
    // From 90 health, 31 leaves 59, or 65.6 %, just inside the middle zone. The next 30 leave 29,
    // or 32.2 %, inside the low one, and the last 30 are more than what is left, so the bunker
    // falls.
    combat.ApplyEnemyAttack(31, {3.0f, 0.0f}, melee);
    // The animator moves to its new state in a frame, while the zone checked below needs none.
    Frames(1);
    EXPECT_EQ(session.Player().CurrentHp.Value(), 59);
    EXPECT_EQ(facade->CurrentHpZone(), PlayerFacade::HpZone::Mid);
    EXPECT_EQ(facade->Owner().FindChild("Art/Rig")->GetComponent<Engine::Animator>()->CurrentState(), "Hit");
    combat.ApplyEnemyAttack(30, {3.0f, 0.0f}, melee);
    EXPECT_EQ(facade->CurrentHpZone(), PlayerFacade::HpZone::Low);
    combat.ApplyEnemyAttack(30, {3.0f, 0.0f}, melee);
    EXPECT_FALSE(session.Player().IsAlive.Value());
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(Active("Art/Rig/Wreck"));
    Frames(3);
    Screenshot("battle_bunker_fallen");
    // Done here and not left to the fixture: the facade watches a player inside the local session,
    // which is gone before the fixture's destructor runs.
    facade->Cleanup();
    facade = nullptr;
}

TEST_F(PlayerFacadeTest, FlinchesAtHitsWhileAliveAndLeavesNothingBehindAtCleanup)
{
    auto& bunker = Spawn();
    Frames(100);
    // The message alone brings the flinch; the model's health is left unchanged.
    broker->Publish(PlayerDamagedMessage{.Damage = 5});
    Frames(1);
    EXPECT_EQ(bunker.Owner().FindChild("Art/Rig")->GetComponent<Engine::Animator>()->CurrentState(), "Hit");

    bunker.Cleanup();
    EXPECT_FALSE(muzzle->TryGetActivePlayerFacade());
    EXPECT_FALSE(muzzle->TryGetMuzzlePosition());
    // 10 of 100 lies in the low zone and would bring up the smoke if the facade were still
    // subscribed.
    model.CurrentHp.SetValue(10);
    EXPECT_FALSE(Active("VFX_UI_Smoke_33")) << "no longer watching the model";
    // Cleared last, since the check above still reaches the bunker's object through this handle.
    facade = nullptr;
}

} // namespace
} // namespace Quellmark
