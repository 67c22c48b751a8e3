/*
 * Plays a pooled effect built from several particle systems and trails. Gather collects the parts
 * once, OnSpawn places the object, restarts the parts and derives a lifetime from their settings,
 * and OnDespawn stops them and removes material values. The countdown runs only through
 * UpdateLifetime, and reaching zero does not despawn the effect; its user has to check IsPlaying.
 */
#include "game/battle/effects/ParticleEffectFacade.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Numbers.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quellmark {

float ParticleLifetimeUtil::GetMinMaxCurveMax(const Engine::FloatRange& range)
{
    return std::max(range.Min, range.Max);
}

int ParticleEffectFacade::FlashAmountPropertyId()
{
    // The name is hashed on the first call only; material changes then compare plain integers.
    static const int id = static_cast<int>(Engine::StringHash32("_FlashAmount"));
    return id;
}

int ParticleEffectFacade::DissolveAmountPropertyId()
{
    static const int id = static_cast<int>(Engine::StringHash32("_DissolveAmount"));
    return id;
}

namespace {

// Flash applies to every material and dissolve only to the dissolve kind; an unknown id matches
// none, so SetMaterialFloat then touches no renderer.
bool HasProperty(Engine::MaterialKind material, int propertyId)
{
    if (propertyId == ParticleEffectFacade::FlashAmountPropertyId())
        return true;
    if (propertyId == ParticleEffectFacade::DissolveAmountPropertyId())
        return material == Engine::MaterialKind::Dissolve;
    return false;
}

Engine::Handle<Engine::ParticleSystem> RootOf(const Engine::SceneObject& object)
{
    // A system on the object itself wins over one further down the tree.
    if (auto own = object.GetComponent<Engine::ParticleSystem>())
        return own;
    return object.GetComponentInChildren<Engine::ParticleSystem>(true);
}

} // namespace

void ParticleEffectFacade::Awake()
{
    Gather();
}

void ParticleEffectFacade::RemapReferences(const Engine::CloneMap& map)
{
    // A copy plays its own systems, not the template's.
    _particleSystem = map.Remap(_particleSystem);
    // _allRenderers is a separate list of handles to the same systems, so it has to be remapped as
    // well.
    for (auto* systems : {&_allSystems, &_allRenderers})
        for (auto& system : *systems)
            system = map.Remap(system);
    for (auto& trail : _allTrails)
        trail = map.Remap(trail);
}

void ParticleEffectFacade::Gather()
{
    // Only the first call does the work, so OnSpawn can call this whether or not Awake has run.
    // Systems added to the tree later are not picked up.
    if (std::exchange(_gathered, true))
        return;
    // A root given through SetRoot before the first gathering is kept.
    if (!_particleSystem)
        _particleSystem = RootOf(Owner());
    _allSystems = Owner().GetComponentsInChildren<Engine::ParticleSystem>(true);
    _allRenderers = _allSystems;
    _allTrails = Owner().GetComponentsInChildren<Engine::TrailRenderer>(true);
}

void ParticleEffectFacade::Restart()
{
    for (const auto& trail : _allTrails)
        if (trail)
            trail->Clear();
    // The systems may be siblings under a plain root, so each is told on its own.
    for (const auto& system : _allSystems)
        if (system)
            system->StopAndClear(false);
    // A second pass, so that all systems are cleared before the first one plays.
    for (const auto& system : _allSystems)
        if (system)
            system->Play(false);
}

void ParticleEffectFacade::OnSpawn(const VfxSpawnData& data)
{
    Gather();
    auto& transform = Owner().Transform();
    transform.SetPosition({data.Position.X, data.Position.Y, 0});
    transform.SetLocalScale({data.Scale, data.Scale});
    transform.SetRotation(data.Rotation);
    // Follows the placement, so that trails are cleared and particles start at the new position,
    // not where the object was last used.
    Restart();
    // A looping root gives 0, so IsPlaying stays false for it until OverrideRemainingLifetime sets
    // a time.
    _remainingLifetime = LifetimeOf(_particleSystem.TryGet(), _allSystems);
    _isSpawned = true;
}

void ParticleEffectFacade::OnDespawn()
{
    for (const auto& system : _allSystems)
        if (system)
            system->StopAndClear(false);
    _isSpawned = false;
    _remainingLifetime = 0;
    // Keeps a flash or dissolve of this use from showing on the next one.
    ClearMaterialOverride();
}

void ParticleEffectFacade::UpdateLifetime(float deltaTime)
{
    // An infinite lifetime, which an override can set, is left alone and plays until the despawn.
    if (_remainingLifetime > 0 && std::isfinite(_remainingLifetime))
        _remainingLifetime -= deltaTime;
}

void ParticleEffectFacade::OverrideRemainingLifetime(float seconds)
{
    _remainingLifetime = seconds;
    // Marks the effect as spawned too, since IsPlaying and Replay both depend on that flag.
    _isSpawned = true;
}

void ParticleEffectFacade::Replay()
{
    if (_isSpawned)
        Restart();
}

void ParticleEffectFacade::SetMaterialFloat(int propertyId, float value)
{
    if (!_propertyBlock)
        _propertyBlock.emplace();
    if (propertyId == FlashAmountPropertyId())
        _propertyBlock->FlashAmount = value;
    else if (propertyId == DissolveAmountPropertyId())
        _propertyBlock->DissolveAmount = value;
    for (const auto& renderer : _allRenderers)
    {
        if (!renderer || !HasProperty(renderer->Material(), propertyId))
            continue;
        // Starts from the renderer's present values, so that changing the flash leaves its
        // dissolve as it was, and the other way round.
        Engine::MaterialValues values = renderer->Values();
        if (propertyId == FlashAmountPropertyId())
            values.FlashAmount = _propertyBlock->FlashAmount;
        else
            values.DissolveAmount = _propertyBlock->DissolveAmount;
        renderer->SetValues(values);
        // Set only once a renderer has really taken a value, so ClearMaterialOverride can skip
        // untouched effects.
        _hasMaterialOverride = true;
    }
}

void ParticleEffectFacade::ClearMaterialOverride()
{
    if (!_hasMaterialOverride)
        return;
    for (const auto& renderer : _allRenderers)
        if (renderer)
            renderer->ClearValues();
    _propertyBlock.reset();
    _hasMaterialOverride = false;
}

float ParticleEffectFacade::LifetimeOf(const Engine::ParticleSystem* root,
                                       const std::vector<Engine::Handle<Engine::ParticleSystem>>& systems)
{
    // A looping root has no natural end, and 0 stands for that as well as for an effect without
    // systems.
    if (!root || systems.empty() || root->Settings().Loop)
        return 0;
    float longest = 0;
    for (const auto& system : systems)
    {
        const auto* settings = system ? &system->Settings() : nullptr;
        if (!settings)
            continue;
        // A system ends when a particle born at the last moment dies: delay up to 0.2, duration 1
        // and particle life up to 0.8 make 2.0. A looping child counts one round without the
        // particle life. The longest system decides, so 2.0 beside a 1.5 gives 2.05 with the
        // margin.
        float total = ParticleLifetimeUtil::GetMinMaxCurveMax(settings->StartDelay) + settings->Duration;
        if (!settings->Loop)
            total += ParticleLifetimeUtil::GetMinMaxCurveMax(settings->StartLifetime);
        longest = std::max(longest, total);
    }
    return longest + SafetyMargin;
}

float ParticleEffectFacade::ComputeTotalLifetime(const Engine::SceneObject* effectTemplate)
{
    if (!effectTemplate)
        return 0;
    auto facade = effectTemplate->GetComponent<ParticleEffectFacade>();
    if (!facade)
        return 0;
    // The template may not have gathered its parts, so the root is looked up by the same rule as
    // in Gather, without storing it. Template and spawned copy thus follow the same calculation.
    auto root = facade->_particleSystem ? facade->_particleSystem : RootOf(*effectTemplate);
    if (!root)
        return 0;
    return LifetimeOf(root.TryGet(), effectTemplate->GetComponentsInChildren<Engine::ParticleSystem>(true));
}

} // namespace Quellmark
