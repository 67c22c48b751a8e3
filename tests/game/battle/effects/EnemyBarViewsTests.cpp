/*
 * Checks the bars that hang over enemies: their placement, their fill values and their life with
 * the enemy. The fixture builds a mirrored, scaled enemy and a health bar whose two sliders sit on
 * child objects, and the first three tests drive that bar directly. The last one registers the bar
 * as a pool's template and lets an EnemyFacade take, feed and return a copy through its own spawn,
 * model and despawn.
 */
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/Slider.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/effects/EnemyBarViews.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/platform/pools/PrefabPoolRegistry.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

class EnemyBarViewsTest : public Testing::SceneTest
{
protected:
    EnemyBarViewsTest()
    {
        // The negative X stands for an enemy facing the other way, and the size of 2 gives the bar
        // something to undo.
        _enemy->Transform().SetLocalScale({-2, 2});
        _enemy->Transform().SetPosition({3, 1, 0});
        // The health bar's fills on children, as a template has them.
        auto healthFill = Engine::SceneObject::Create("Health");
        healthFill->SetParent(_hpObject);
        _hpFill = healthFill->AddComponent<Engine::Ui::Slider>();
        auto shieldFill = Engine::SceneObject::Create("Shield");
        shieldFill->SetParent(_hpObject);
        _shieldFill = shieldFill->AddComponent<Engine::Ui::Slider>();
        _hpBar = _hpObject->AddComponent<EnemyHpBarView>();
        // References are bound by name: the one called "slider" gets the health fill and the other
        // gets the shield fill. Renaming that field without this line would swap the two.
        for (const auto& reference : Engine::ListedReferencesOf<EnemyHpBarView>())
            reference.Bind(*_hpBar, reference.Name == "slider" ? *healthFill : *shieldFill);
    }

    Engine::Handle<Engine::SceneObject> _enemy = Engine::SceneObject::Create("Enemy");
    Engine::Handle<Engine::SceneObject> _hpObject = Engine::SceneObject::Create("HpBar");
    Engine::Handle<Engine::Ui::Slider> _hpFill;
    Engine::Handle<Engine::Ui::Slider> _shieldFill;
    Engine::Handle<EnemyHpBarView> _hpBar;
};

TEST_F(EnemyBarViewsTest, BarsHangOverTheEnemyAtUnitSizeAndUnflipped)
{
    _hpBar->OnSpawn({.Parent = _enemy, .LocalY = 0.8f});
    EXPECT_EQ(_hpObject->Parent(), _enemy);
    // The bar takes the inverse of its parent's scale: 1 / -2 is -0.5 across and 1 / 2 is 0.5 up.
    // Multiplied by the parent's -2, the width comes out at +1, unflipped.
    EXPECT_EQ(_hpObject->Transform().LocalScale(), (Engine::Vector2{-0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(_hpObject->Transform().LossyScale().X, 1);
    // The offset is in the enemy's local space, so it grows with the enemy: 1 + 0.8 * 2 = 2.6.
    EXPECT_FLOAT_EQ(_hpObject->Transform().Position().Y, 1 + 0.8f * 2);
    EXPECT_FLOAT_EQ(_hpFill->Value(), 1);
    EXPECT_FLOAT_EQ(_shieldFill->Value(), 0);

    _enemy->Transform().SetLocalScale({3, 3});
    // The parent's scale changed while the bar was already hanging, so the inverse has to be
    // worked out again, now 1 / 3.
    _hpBar->ApplyParentMirrorCompensation();
    EXPECT_EQ(_hpObject->Transform().LocalScale(), (Engine::Vector2{1 / 3.0f, 1 / 3.0f}));

    auto cooldownObject = Engine::SceneObject::Create("CooldownBar");
    auto cooldown = cooldownObject->AddComponent<EnemyCooldownBarView>();
    // No LocalY is given, so the height checked next is the cooldown bar's default.
    cooldown->OnSpawn({.Parent = _enemy});
    EXPECT_FLOAT_EQ(cooldownObject->Transform().LocalPosition().Y, 0.55f);
    EXPECT_EQ(cooldownObject->Transform().LocalScale(), (Engine::Vector2{1 / 3.0f, 1 / 3.0f}));
}

TEST_F(EnemyBarViewsTest, FillsAreClampedWithTheShieldNeverBelowTheHealth)
{
    _hpBar->OnSpawn({.Parent = _enemy, .LocalY = 0.8f});
    // In the first case the shield value 0.3 lies under the health 0.5 and is lifted to it. In the
    // second both are cut to 1, and in the last the health of -1 is raised to 0. The third is in
    // range and passes unchanged.
    const struct
    {
        float Hp, WithShield, ShownHp, ShownShield;
    } cases[] = {{0.5f, 0.3f, 0.5f, 0.5f}, {1.2f, 1.5f, 1, 1}, {80 / 120.0f, 1, 80 / 120.0f, 1}, {-1, 0, 0, 0}};
    for (const auto& c : cases)
    {
        _hpBar->SetValues(c.Hp, c.WithShield);
        EXPECT_FLOAT_EQ(_hpFill->Value(), c.ShownHp);
        EXPECT_FLOAT_EQ(_shieldFill->Value(), c.ShownShield);
    }
}

TEST_F(EnemyBarViewsTest, AFillIsWrittenOnlyWhenItsValueChangesAndASpawnAlwaysApplies)
{
    _hpBar->OnSpawn({.Parent = _enemy, .LocalY = 0.8f});
    _hpBar->SetValues(0.4f, 0.6f);
    // Moves the slider without the view knowing. If the equal SetValues below wrote again, 0.9
    // would turn back into 0.4.
    _hpFill->SetValueWithoutNotify(0.9f);
    _hpBar->SetValues(0.4f, 0.6f);
    EXPECT_FLOAT_EQ(_hpFill->Value(), 0.9f);

    _hpBar->OnDespawn();
    _hpBar->OnSpawn({.Parent = _enemy, .LocalY = 0.8f});
    // The values are the same as before the despawn, yet they must be written, since a reused bar
    // may not trust what it remembers from its last enemy.
    _hpBar->SetValues(0.4f, 0.6f);
    EXPECT_FLOAT_EQ(_hpFill->Value(), 0.4f);
}

// An enemy asked for a bar hangs one from the bound pool, feeds it its health, keeps it unflipped when it
// turns, hides it when it dies, and gives it back when it leaves.
TEST_F(EnemyBarViewsTest, AnEnemyCarriesItsHealthBarWhileItIsOnTheBoard)
{
    auto pool = std::make_shared<PrefabPoolRegistry<EnemyHpBarView>>();
    _hpObject->SetActive(false);
    pool->RegisterPool(std::string(EnemyHpBarView::PrefabKey), _hpBar, 0);
    // The pool has to be bound before the enemy spawns, because OnSpawn is where the enemy asks
    // for its bar.
    Tavrik::Services::MainInstaller::Bind<IPrefabPool<EnemyHpBarView>>(
        std::shared_ptr<IPrefabPool<EnemyHpBarView>>(pool));

    auto enemyObject = Engine::SceneObject::Create("Beetle");
    auto enemy = enemyObject->AddComponent<EnemyFacade>();
    ScaledEnemyData data;
    data.Hp = 100;
    data.VisualScale = 2;
    data.ShowHpBar = true;
    data.HpBarYOffset = 0.7f;
    enemy->OnSpawn(data);
    const auto bar = enemy->HpBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->Owner().Parent(), enemyObject);
    EXPECT_FLOAT_EQ(bar->Owner().Transform().LocalPosition().Y, 0.7f);
    EXPECT_EQ(bar->Owner().Transform().LocalScale(), (Engine::Vector2{0.5f, 0.5f}));

    // Nothing calls the bar here; the change in the model alone has to reach it, as 40 / 100 =
    // 0.4.
    enemy->Model()->CurrentHp.SetValue(40);
    const auto fill = bar->Owner().FindChild("Health");
    ASSERT_TRUE(fill);
    EXPECT_FLOAT_EQ(fill->GetComponent<Engine::Ui::Slider>()->Value(), 0.4f);

    enemy->UpdateFacingByMovement({1, 0});
    // Whichever sign the enemy's X scale has after turning, the bar's must match it, so that the
    // product stays at +1.
    EXPECT_FLOAT_EQ(bar->Owner().Transform().LocalScale().X * enemyObject->Transform().LocalScale().X, 1);

    // A dead enemy's bar goes at once, though the enemy may still be dissolving.
    EXPECT_TRUE(bar->Owner().IsActiveSelf());
    enemy->Model()->CurrentHp.SetValue(0);
    enemy->Model()->IsAlive.SetValue(false);
    EXPECT_FALSE(bar->Owner().IsActiveSelf());

    // Leaving the board drops the enemy's handle and returns the bar, so the pool counts none as
    // out.
    enemy->OnDespawn();
    EXPECT_FALSE(enemy->HpBar());
    EXPECT_EQ(pool->SpawnedCount(), 0u);

    // The next enemy out of the pool shows its bar again.
    enemy->OnSpawn(data);
    // The bar was hidden by the death above, so the respawn has to switch it on again.
    ASSERT_TRUE(enemy->HpBar());
    EXPECT_TRUE(enemy->HpBar()->Owner().IsActiveSelf());
    enemy->OnDespawn();
    // The binding is shared beyond this test, so it is removed to keep later tests from finding
    // this pool.
    Tavrik::Services::MainInstaller::Clean();
}

} // namespace
} // namespace Quellmark
