#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/Pooling/PoolEntityHooks.h"

#include <string_view>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Slider;
}

namespace Quellmark {

// Where an enemy's health bar hangs: under the enemy, this high above its origin in its local units.
struct EnemyHpBarSpawnData
{
    Engine::Handle<Engine::SceneObject> Parent;
    float LocalY = 0.0f;
};

// Where a boss's cooldown bar hangs.
struct EnemyCooldownBarSpawnData
{
    Engine::Handle<Engine::SceneObject> Parent;
};

// The small health bar over an enemy, with a second fill for the shield on top of the health. It keeps
// its own size and never flips, whatever the enemy's scale and facing, and writes a fill only when
// its value really changes.
class EnemyHpBarView final : public Engine::TemplateBound<EnemyHpBarView>,
                             public Tavrik::Services::Pooling::IPoolEntitySpawn<EnemyHpBarSpawnData>,
                             public Tavrik::Services::Pooling::IPoolEntityDespawn
{
public:
    // The template address of the bar, and its pool's key.
    static constexpr std::string_view PrefabKey = "Prefabs/UI/EnemyHpBar";

    EnemyHpBarView() = default;
    EnemyHpBarView(const EnemyHpBarView& other);

    static void DescribeReferences(Engine::ReferenceList<EnemyHpBarView>& list);

    void OnSpawn(const EnemyHpBarSpawnData& data) override;
    void OnDespawn() override;
    // Both 0..1: the health, and the health with the shield, never below the health.
    void SetValues(float hpNormalized, float hpWithShieldNormalized);
    void ApplyParentMirrorCompensation();

private:
    Engine::Handle<Engine::Ui::Slider> _slider;
    Engine::Handle<Engine::Ui::Slider> _shieldSlider;
    float _lastHpNormalized = -1.0f;
    float _lastHpWithShieldNormalized = -1.0f;
};

// The bar over a boss that fills towards its next skill.
class EnemyCooldownBarView final : public Engine::TemplateBound<EnemyCooldownBarView>,
                                   public Tavrik::Services::Pooling::IPoolEntitySpawn<EnemyCooldownBarSpawnData>,
                                   public Tavrik::Services::Pooling::IPoolEntityDespawn
{
public:
    static constexpr float DefaultLocalY = 0.55f;
    static constexpr std::string_view PrefabKey = "Prefabs/UI/EnemyCooldownBar";

    EnemyCooldownBarView() = default;
    EnemyCooldownBarView(const EnemyCooldownBarView& other);

    static void DescribeReferences(Engine::ReferenceList<EnemyCooldownBarView>& list);

    void OnSpawn(const EnemyCooldownBarSpawnData& data) override;
    void OnDespawn() override;
    void SetCooldown(float normalized);
    void ApplyParentMirrorCompensation();

private:
    Engine::Handle<Engine::Ui::Slider> _slider;
    float _lastNormalized = -1.0f;
};

} // namespace Quellmark
