/*
 * Attaches pooled particle effects to enemies and takes them off again as their debuffs change.
 * SyncEffects compares what an enemy suffers with the effects recorded under its instance id, and
 * attaches or detaches only where the two differ. An effect's record is either in the active map
 * of its kind or in that kind's idle pool, and idle objects hang under one shared root. Initialize
 * has to run first, since until then syncing and clearing do nothing.
 */
#include "game/battle/effects/DebuffVfxService.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/assets/Template.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/contracts/battle/IEffectQualityPolicy.h"
#include "game/data/models/EnemyModel.h"

namespace Quellmark {

namespace {

// Where an enemy's effect of a kind sits; the scorch shares the burn's place.
const DebuffVfxPlacement& PlacementOf(const EnemyFacade& enemy, std::size_t kind)
{
    switch (kind)
    {
    case DebuffVfxService::SlowIndex: return enemy.SlowVfxPlacement();
    case DebuffVfxService::StunIndex: return enemy.StunVfxPlacement();
    case DebuffVfxService::FreezeIndex: return enemy.FreezeVfxPlacement();
    case DebuffVfxService::FrostbiteIndex: return enemy.FrostbiteVfxPlacement();
    case DebuffVfxService::BlindIndex: return enemy.BlindVfxPlacement();
    case DebuffVfxService::ElectrocuteIndex: return enemy.ElectrocuteVfxPlacement();
    default: return enemy.BurnVfxPlacement();
    }
}

} // namespace

DebuffVfxService::DebuffVfxService(const Contracts::IEffectQualityPolicy* qualityPolicy)
    : _qualityPolicy(qualityPolicy)
{
    for (auto& pool : _pools)
        pool.reserve(InitialPoolSize);
}

DebuffVfxService::~DebuffVfxService()
{
    Dispose();
}

void DebuffVfxService::Initialize(Templates templates)
{
    _prefabs = std::move(templates);
    auto holder = Engine::SceneObject::Create("[DebuffVfxPool]");
    holder->KeepAcrossLoads();
    // The root must be set before the loop below, because MakeInstance creates each object under
    // it. A kind without a template gets no instances here, and Attach later skips it too.
    _poolRoot = holder;
    for (std::size_t kind = 0; kind < TypeCount; ++kind)
        if (_prefabs[kind])
            for (std::size_t i = 0; i < InitialPoolSize; ++i)
                ReturnToPool(kind, MakeInstance(kind));
    _initialized = true;
}

DebuffVfxService::PooledEffect DebuffVfxService::MakeInstance(std::size_t kind) const
{
    auto object = _prefabs[kind]->Instantiate(_poolRoot);
    object->SetActive(false);
    return {object, object->GetComponentsInChildren<Engine::ParticleSystem>(true)};
}

void DebuffVfxService::ReturnToPool(std::size_t kind, PooledEffect effect)
{
    // An effect whose object handle is empty is dropped here, so the pool takes in only entries
    // that can be shown again.
    if (!effect.Go)
        return;
    if (_poolRoot)
        effect.Go->SetParent(_poolRoot, false);
    _pools[kind].push_back(std::move(effect));
}

void DebuffVfxService::StopAndReturn(std::size_t kind, PooledEffect effect)
{
    for (const auto& particles : effect.Particles)
        if (particles)
            particles->StopAndClear(false);
    if (effect.Go)
        effect.Go->SetActive(false);
    ReturnToPool(kind, std::move(effect));
}

void DebuffVfxService::SyncEffects(const Engine::Handle<EnemyFacade>& enemy)
{
    if (!_initialized || !enemy)
        return;
    // Without a model nothing is compared, so effects already attached stay until ClearEffects or
    // DespawnAll removes them.
    const auto model = enemy->Model();
    if (!model)
        return;
    const auto& debuffs = model->Debuffs;
    const std::int32_t id = enemy->InstanceId();
    const auto parent = enemy->OwnerHandle();
    for (std::size_t kind = 0; kind < TypeCount; ++kind)
    {
        // The policy is asked on each sync, so a changed quality level adds or removes effects the
        // next time the enemy is synced. With no policy every debuff shows.
        const bool show =
            debuffs.Has(Types[kind]) && (!_qualityPolicy || _qualityPolicy->ShouldShowDebuffVfx(Types[kind]));
        SyncKind(kind, id, parent, PlacementOf(*enemy, kind), show);
    }
}

void DebuffVfxService::SyncKind(std::size_t kind, std::int32_t instanceId,
                                const Engine::Handle<Engine::SceneObject>& parent, const DebuffVfxPlacement& placement,
                                bool show)
{
    const auto found = _active[kind].find(instanceId);
    const bool attached = found != _active[kind].end();
    // When the wanted and the present state agree nothing happens, so a debuff that lasts many
    // frames does not restart its particles.
    if (!attached && show)
        Attach(kind, instanceId, parent, placement);
    else if (attached && !show)
        Detach(kind, found);
}

void DebuffVfxService::Detach(std::size_t kind, std::map<std::int32_t, PooledEffect>::iterator entry)
{
    // Extracting unlinks the map entry without freeing it, and leaves the caller's iterator
    // unusable for the map. The effect is moved out, and the hollow entry waits in _spareEntries
    // for a later Attach of whatever kind.
    auto node = _active[kind].extract(entry);
    auto effect = std::move(node.mapped());
    _spareEntries.push_back(std::move(node));
    StopAndReturn(kind, std::move(effect));
}

void DebuffVfxService::Attach(std::size_t kind, std::int32_t instanceId,
                              const Engine::Handle<Engine::SceneObject>& parent, const DebuffVfxPlacement& placement)
{
    if (!_prefabs[kind])
        return;
    PooledEffect effect;
    // A pool grows without limit: the sixth stunned enemy makes a sixth stun effect.
    while (!_pools[kind].empty() && !effect.Go)
    {
        effect = std::move(_pools[kind].back());
        _pools[kind].pop_back();
    }
    // Reached with an empty handle when the pool ran out or held only entries without an object.
    if (!effect.Go)
        effect = MakeInstance(kind);
    auto& transform = effect.Go->Transform();
    effect.Go->SetParent(parent, false);
    // The pose is written on every attach because a reused effect still carries the offset and
    // scale of the enemy it sat on before.
    transform.SetLocalPosition({placement.Offset.X, placement.Offset.Y, 0.0f});
    transform.SetLocalScale({placement.Scale, placement.Scale});
    transform.SetLocalRotation(0.0f);
    effect.Go->SetActive(true);
    for (const auto& particles : effect.Particles)
        if (particles)
        {
            particles->Clear(false);
            particles->Play(false);
        }
    if (_spareEntries.empty())
    {
        _active[kind].emplace(instanceId, std::move(effect));
        return;
    }
    auto node = std::move(_spareEntries.back());
    _spareEntries.pop_back();
    // A map key can be changed only while its entry is outside the map. The insert finds no
    // duplicate, as SyncKind attaches only after its lookup for this id has failed.
    node.key() = instanceId;
    node.mapped() = std::move(effect);
    _active[kind].insert(std::move(node));
}

void DebuffVfxService::ClearEffects(std::int32_t instanceId)
{
    // Needs just the id, so the enemy itself is not looked at.
    if (!_initialized)
        return;
    for (std::size_t kind = 0; kind < TypeCount; ++kind)
    {
        const auto found = _active[kind].find(instanceId);
        if (found != _active[kind].end())
            Detach(kind, found);
    }
}

void DebuffVfxService::DespawnAll()
{
    if (!_initialized)
        return;
    for (std::size_t kind = 0; kind < TypeCount; ++kind)
    {
        // The map is emptied into a local one before its effects are returned. These entries are
        // freed with the local map instead of joining the spares.
        auto active = std::move(_active[kind]);
        _active[kind].clear();
        for (auto& [id, effect] : active)
            StopAndReturn(kind, std::move(effect));
    }
}

Engine::Handle<Engine::SceneObject> DebuffVfxService::EffectOf(std::size_t kind, std::int32_t instanceId) const
{
    const auto found = _active[kind].find(instanceId);
    return found != _active[kind].end() ? found->second.Go : Engine::Handle<Engine::SceneObject>();
}

void DebuffVfxService::Dispose()
{
    if (!_poolRoot)
        return;
    // Must come before the root is destroyed and the flag is cleared: it brings attached effects
    // back from their enemies to the root, and would return at once if _initialized were already
    // false. The emptied root handle turns a second Dispose, such as the destructor's, into a
    // no-op.
    DespawnAll();
    _poolRoot->Destroy();
    _poolRoot = {};
    _initialized = false;
    for (auto& pool : _pools)
        pool.clear();
    for (auto& active : _active)
        active.clear();
}

} // namespace Quellmark
