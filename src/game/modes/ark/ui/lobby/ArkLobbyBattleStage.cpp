/*
 * Builds the small battle shown behind the Ark lobby and takes it apart again. AcquireAsync guards
 * against a second load and hands over to LoadStageAsync, which waits for the stage root, reads
 * the configs, loads the bunker, enemies and effect pools under that root, and then gives them to
 * a director bound to the view. Objects that arrive pass through Register, which ties them to a
 * generation number. Release raises that number, so a load still running finds its own number
 * stale, returns its objects and stops before building. A prefab that fails to load becomes an
 * empty handle, and the setup helpers skip it.
 */
#include "game/modes/ark/ui/lobby/ArkLobbyBattleStage.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/battle/IDecorativeBattleFigures.h"
#include "game/modes/ark/ArkProgressStore.h"
#include "game/modes/ark/battle/ArkSpawnPlan.h"
#include "game/modes/ark/ui/lobby/ArkLobbyBattleStageView.h"

#include <algorithm>
#include <charconv>

namespace Quellmark::Ui {

namespace {

// Cuts blanks from both ends without copying: for " 1.5 " first is 1 and last is 3, so three
// characters from index 1 remain. The result views the caller's text and must not outlive it.
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of blanks alone has no first character to start from, so it ends here as an empty view.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Looks at direct children only and switches each one with this name; a child whose own flag
// already has the wanted value is left untouched.
void SetChildActive(const Engine::Handle<Engine::SceneObject>& parent, std::string_view name, bool active)
{
    for (std::size_t i = 0; i < parent->ChildCount(); ++i)
        if (const auto child = parent->Child(i); child && child->Name() == name && child->IsActiveSelf() != active)
            child->SetActive(active);
}

void SwitchOffBattleRules(const Contracts::IDecorativeBattleFigures* figures,
                          const Engine::Handle<Engine::SceneObject>& object)
{
    if (figures)
        figures->SwitchOffBattleRules(object);
}

} // namespace

ArkLobbyBattleStage::ArkLobbyBattleStage(std::shared_ptr<Engine::AssetCatalog> catalog)
    : _catalog(std::move(catalog))
{}

ArkLobbyBattleStage::~ArkLobbyBattleStage()
{
    Release();
}

// The view is set as the last but one step of a load, so this stays false while the parts are
// still arriving.
bool ArkLobbyBattleStage::IsLoaded() const
{
    return static_cast<bool>(_view);
}

std::shared_ptr<Engine::Texture> ArkLobbyBattleStage::Picture()
{
    return _view ? _picture.Take(_view->StageCamera()) : nullptr;
}

// Gives the ring's lower and upper edge as shares of the picture's height, 0 at the bottom and 1
// at the top. With the camera at Y 0 and an orthographic size of 5, the height is 10 and the foot
// -5; a ring from -2 to 2 with 0.3 of room gives 0.27 and 0.73. Nothing is clamped, so a ring
// reaching past the picture gives values outside 0 to 1.
std::optional<ArkStagePicture::Band> ArkLobbyBattleStage::RangeRingBand() const
{
    if (!_view || !_view->StageCamera())
        return std::nullopt;
    const auto ring = _view->Owner().FindChild(RangeRingPath);
    const auto sprite = ring ? ring->GetComponent<Engine::SpriteRenderer>() : Engine::Handle<Engine::SpriteRenderer>();
    const auto bounds = sprite ? sprite->WorldBounds(ring->Transform().LocalToWorld()) : std::nullopt;
    const auto& camera = *_view->StageCamera();
    // The orthographic size is half the visible height, hence the doubling here and the single
    // subtraction for the foot.
    const float height = camera.OrthographicSize() * 2.0f;
    // Written as a negated comparison so that a NaN height is turned away along with zero and
    // negative ones before the division.
    if (!bounds || !(height > 0.0f))
        return std::nullopt;
    const float foot = camera.Owner().Transform().Position().Y - camera.OrthographicSize();
    return ArkStagePicture::Band{(bounds->Min().Y - RangeRingRoom - foot) / height,
                                 (bounds->Max().Y + RangeRingRoom - foot) / height};
}

Engine::Task<> ArkLobbyBattleStage::AcquireAsync(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                                 std::int32_t stageConfigId, Engine::CancellationToken cancellation)
{
    // A load that a release has overtaken builds nothing, so it does not hold off a fresh one.
    if (_view || IsAcquiring())
        co_return;
    _isAcquiring = true;
    // The number is copied now because a Release during the wait changes the member; the copy is
    // what the load compares against later.
    const auto generation = _generation;
    _acquiringGeneration = generation;
    try
    {
        co_await LoadStageAsync(configs, stageConfigId, generation, cancellation);
    }
    catch (...)
    {
        // The flag is cleared only by the load that set it last. If load 0 is overtaken by Release
        // and load 1 has begun, the number here is 1, so the late end of load 0 leaves the flag of
        // load 1 standing.
        if (_acquiringGeneration == generation)
            _isAcquiring = false;
        throw;
    }
    if (_acquiringGeneration == generation)
        _isAcquiring = false;
}

void ArkLobbyBattleStage::Release()
{
    // Raised before anything is given back: from here on, IsAcquiring is false for the running
    // load, and whatever that load still registers goes straight back to the catalog.
    ++_generation;
    // The view holds its own share of the director, so it has to let go before its object is
    // returned; otherwise its Update could go on ticking.
    if (_view)
        _view->Unbind();
    _view = {};
    _director.reset();
    _picture.Release();
    // Last in, first out: the stage root is registered before the objects placed under it, so it
    // is returned after them.
    for (auto it = _instances.rbegin(); it != _instances.rend(); ++it)
        if (*it && _catalog)
            _catalog->ReleaseInstance(*it);
    _instances.clear();
}

// Takes over ownership of an instance. An empty handle is ignored, a current one is kept for
// Release, and one from an overtaken load is returned at once, so callers must not use it before
// checking the generation themselves.
void ArkLobbyBattleStage::Register(std::int32_t generation, const Engine::Handle<Engine::SceneObject>& instance)
{
    if (!instance)
        return;
    if (generation != _generation)
    {
        if (_catalog)
            _catalog->ReleaseInstance(instance);
        return;
    }
    _instances.push_back(instance);
}

// Turns an ordinary failure into an empty handle, so one missing prefab does not end the whole
// load; cancellation alone is passed on as an exception. The instance returned is not yet
// registered, which is left to the caller.
Engine::Task<Engine::Handle<Engine::SceneObject>>
ArkLobbyBattleStage::InstantiateSafeAsync(std::string address, Engine::Handle<Engine::SceneObject> parent,
                                          Engine::CancellationToken cancellation)
{
    if (address.empty() || !_catalog)
        co_return Engine::Handle<Engine::SceneObject>();
    // A local share keeps the catalog alive across the wait, so that it can still take the
    // instance back afterwards.
    const auto catalog = _catalog;
    Engine::Handle<Engine::SceneObject> instance;
    try
    {
        instance = co_await catalog->InstantiateAsync(std::move(address), parent);
    }
    catch (const Engine::CancelledError&)
    {
        // This handler stands ahead of the general one so that a cancelled load is not mistaken
        // for a missing prefab.
        throw;
    }
    catch (const std::exception&)
    {
        co_return Engine::Handle<Engine::SceneObject>();
    }
    // The token is not given to the catalog, so an instance may arrive after cancellation. Nobody
    // else knows of it yet, and it has to be returned here before the exception leaves.
    if (cancellation.IsCancellationRequested())
    {
        if (instance)
            catalog->ReleaseInstance(instance);
        cancellation.ThrowIfCancellationRequested();
    }
    co_return instance;
}

// Makes one load per pool slot, all of the same address. An address left empty in the configs
// gives an empty pool instead of a row of empty handles.
std::vector<Engine::Task<Engine::Handle<Engine::SceneObject>>>
ArkLobbyBattleStage::StartPoolLoads(const std::string& address, int count,
                                    const Engine::Handle<Engine::SceneObject>& parent,
                                    const Engine::CancellationToken& cancellation)
{
    std::vector<Engine::Task<Engine::Handle<Engine::SceneObject>>> loads;
    if (address.empty())
        return loads;
    loads.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        loads.push_back(InstantiateSafeAsync(address, parent, cancellation));
    return loads;
}

void ArkLobbyBattleStage::RegisterAll(std::int32_t generation, const Instances& objects)
{
    for (const auto& object : objects)
        Register(generation, object);
}

// Every result is waited for before any is registered, so a group arrives whole or, after a release,
// goes back whole.
Engine::Task<ArkLobbyBattleStage::Instances>
ArkLobbyBattleStage::AwaitAll(std::vector<Engine::Task<Engine::Handle<Engine::SceneObject>>> loads,
                              std::int32_t generation)
{
    Instances objects;
    objects.reserve(loads.size());
    // Results keep the order of the loads, and failed ones stay in the list as empty handles;
    // BuildAgents relies on these positions to find each enemy's kind.
    for (auto& load : loads)
        objects.push_back(co_await load);
    RegisterAll(generation, objects);
    co_return objects;
}

// Runs in three stages: the root alone, then everything that hangs under it, then the setup, which
// does not wait. After each stage of waiting the generation is checked before the results are
// used.
Engine::Task<> ArkLobbyBattleStage::LoadStageAsync(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                                   std::int32_t stageConfigId, std::int32_t generation,
                                                   Engine::CancellationToken cancellation)
{
    const auto root = co_await InstantiateSafeAsync(std::string(StagePrefabAddress), {}, cancellation);
    // Registered before the check below, so a root that arrives too late is already given back
    // when the load stops.
    Register(generation, root);
    if (generation != _generation || !root)
        co_return;
    const auto view = root->GetComponent<ArkLobbyBattleStageView>();
    if (!view)
    {
        // Without the view component the stage can't run; Release returns the root just registered
        // and also marks this load as overtaken.
        Release();
        co_return;
    }
    // The scene's camera draws nothing until its picture is taken.
    if (const auto& camera = view->StageCamera())
        camera->SetEnabled(false);

    const auto enemyKinds = CollectEnemyKinds(configs, stageConfigId);
    const auto& kinds = enemyKinds.Kinds;
    const auto weapon = ResolveAttackConfig(configs);
    // The anchor and the two roots are optional in the view, and the stage root stands in for one
    // that is not set.
    const auto& enemyRoot = view->EnemyRoot() ? view->EnemyRoot() : root;
    const auto& effectRoot = view->EffectRoot() ? view->EffectRoot() : root;

    auto bunkerLoad = InstantiateSafeAsync(std::string(BunkerPrefabAddress),
                                           view->BunkerAnchor() ? view->BunkerAnchor() : root, cancellation);
    std::vector<Engine::Task<Engine::Handle<Engine::SceneObject>>> enemyLoads;
    // Without kinds there is nothing to load, and the remainder below would divide by zero.
    // Otherwise the kinds take turns: with four kinds, the six enemies get 0, 1, 2, 3, 0, 1.
    if (!kinds.empty())
        for (int i = 0; i < MaxAliveEnemies; ++i)
            enemyLoads.push_back(InstantiateSafeAsync(
                kinds[static_cast<std::size_t>(i) % kinds.size()].PrefabAddressable, enemyRoot, cancellation));
    auto projectileLoads =
        StartPoolLoads(weapon.ProjectilePrefabAddressable, ProjectilePoolSize, effectRoot, cancellation);
    auto muzzleLoads = StartPoolLoads(weapon.MuzzleEffectAddressable, MuzzleVfxPoolSize, effectRoot, cancellation);
    auto impactLoads = StartPoolLoads(weapon.ImpactEffectAddressable, ImpactVfxPoolSize, effectRoot, cancellation);
    std::vector<std::vector<Engine::Task<Engine::Handle<Engine::SceneObject>>>> deathLoads;
    deathLoads.reserve(kinds.size());
    for (const auto& kind : kinds)
        deathLoads.push_back(
            StartPoolLoads(kind.DeathVfxAddressable, DeathVfxPoolSizePerKind, effectRoot, cancellation));

    const auto bunker = co_await bunkerLoad;
    Register(generation, bunker);
    const auto enemies = co_await AwaitAll(std::move(enemyLoads), generation);
    const auto projectiles = co_await AwaitAll(std::move(projectileLoads), generation);
    const auto muzzles = co_await AwaitAll(std::move(muzzleLoads), generation);
    const auto impacts = co_await AwaitAll(std::move(impactLoads), generation);
    std::vector<Instances> deaths;
    deaths.reserve(deathLoads.size());
    for (auto& loads : deathLoads)
        deaths.push_back(co_await AwaitAll(std::move(loads), generation));
    // By now Register has returned the objects of an overtaken load. Nothing below waits, so the
    // generation seen here still holds when the director and the view are stored.
    if (generation != _generation)
        co_return;

    const auto figures = Tavrik::Services::MainInstaller::ResolveOrNull<Contracts::IDecorativeBattleFigures>();
    const auto bunkerFigure = SetupBunker(figures.get(), bunker);
    const auto& anchor = view->BunkerAnchor() ? view->BunkerAnchor() : root;
    const auto center = anchor->Transform().Position().XY();

    std::vector<ArkLobbyBattleDirector::EnemyKind> directorKinds;
    directorKinds.reserve(kinds.size());
    // Kinds, death effects and the director's kinds share one index, which is also the KindIndex
    // of an agent; skipping an entry here would shift them against each other.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        directorKinds.push_back({.MoveSpeed = kinds[i].MoveSpeed > 0.0f ? kinds[i].MoveSpeed : FallbackMoveSpeed,
                                 .FacesRightByDefault = kinds[i].DefaultFacing == EnemyFacing::Right,
                                 .DeathVfxPool = CollectParticles(figures.get(), deaths[i])});

    // Figures that are zero or negative, as they may be when the attack row is missing, are
    // replaced by the fallbacks, so the director gets a positive interval, speed and range.
    _director = std::make_shared<ArkLobbyBattleDirector>(
        figures.get(), bunkerFigure, center, std::move(directorKinds), BuildAgents(figures.get(), enemies, kinds),
        CollectTransforms(figures.get(), projectiles), CollectParticles(figures.get(), muzzles),
        CollectParticles(figures.get(), impacts),
        weapon.AttackInterval > 0.0f ? weapon.AttackInterval : FallbackAttackInterval,
        weapon.ProjectileSpeed > 0.0f ? weapon.ProjectileSpeed : FallbackProjectileSpeed,
        weapon.Range > 0.0f ? weapon.Range : FallbackRange, enemyKinds.SpawnInterval);
    _view = view;
    _view->Bind(_director);
}

// Without configs or a row for the stage, the result has no kinds and the default spawn interval,
// and the stage then loads without enemies.
ArkLobbyBattleStage::EnemyKinds
ArkLobbyBattleStage::CollectEnemyKinds(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                       std::int32_t stageConfigId)
{
    EnemyKinds result;
    result.Kinds.reserve(MaxEnemyKinds);
    if (!configs)
        return result;
    const auto stage = Modes::ArkRow<ArkStageConfig>(*configs, stageConfigId);
    if (!stage)
        return result;
    result.SpawnInterval = ParseFirstFloat(stage->SpawnIntervals, DefaultSpawnInterval);
    // Ordinary enemies go first and elites share the same list, so elites get only the places
    // left: three ordinary kinds leave room for one elite.
    AppendKinds(*configs, Modes::ArkSpawnPlan::ParseInts(stage->EnemyIds), result.Kinds);
    AppendKinds(*configs, Modes::ArkSpawnPlan::ParseInts(stage->EliteEnemyIds), result.Kinds);
    return result;
}

void ArkLobbyBattleStage::AppendKinds(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                      const std::vector<std::int32_t>& ids, std::vector<EnemyConfig>& kinds)
{
    for (const auto id : ids)
    {
        if (kinds.size() >= MaxEnemyKinds)
            return;
        // The list may already hold kinds from an earlier call, so an id named among both ordinary
        // and elite enemies is taken once.
        if (std::any_of(kinds.begin(), kinds.end(), [id](const EnemyConfig& kind) { return kind.Id == id; }))
            continue;
        auto row = Modes::ArkRow<EnemyConfig>(configs, id);
        // A row that is missing or has no prefab uses up no place. Ids 7, 7, 9 with no prefab for
        // 9 leave just kind 7.
        if (!row || row->PrefabAddressable.empty())
            continue;
        kinds.push_back(std::move(*row));
    }
}

// Reads the first entry of a list parted by bars: "1.5|0.8" is cut at index 3 and gives 1.5.
// Without a bar the whole text is the entry.
float ArkLobbyBattleStage::ParseFirstFloat(std::string_view text, float fallback)
{
    if (text.empty())
        return fallback;
    const auto first = Trim(text.substr(0, text.find('|')));
    float value = 0.0f;
    // from_chars skips no leading blanks, hence the Trim, and stops at the first character it
    // can't use. The end is compared so that "2s" gives the fallback rather than 2; zero and
    // negative values give it too.
    const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), value);
    if (first.empty() || error != std::errc() || end != first.data() + first.size() || !(value > 0.0f))
        return fallback;
    return value;
}

// A missing provider or row gives a default config; LoadStageAsync puts its fallbacks in place of
// numbers that are not positive.
ArkBunkerAttackConfig ArkLobbyBattleStage::ResolveAttackConfig(const Tavrik::DataExtensions::IConfigsProvider* configs)
{
    if (!configs)
        return {};
    return Modes::ArkRow<ArkBunkerAttackConfig>(*configs, BunkerAttackConfigId).value_or(ArkBunkerAttackConfig{});
}

// The bunker the director aims, or none for an object that is no bunker.
Engine::Handle<Engine::SceneObject> ArkLobbyBattleStage::SetupBunker(const Contracts::IDecorativeBattleFigures* figures,
                                                                     const Engine::Handle<Engine::SceneObject>& bunker)
{
    // The bunker is placed and its extra children are hidden even when the figures can't prepare
    // it. It then stays in the scene, and only the handle for aiming is empty.
    if (!bunker)
        return {};
    // The bunker was loaded under its anchor, so a local zero puts it exactly there, matching the
    // centre that LoadStageAsync takes from the anchor.
    bunker->Transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    for (const auto name : HiddenBunkerChildren)
        SetChildActive(bunker, name, false);
    return figures && figures->PrepareBunker(bunker) ? bunker : Engine::Handle<Engine::SceneObject>();
}

// Makes an agent for each enemy that arrived. The result may be shorter than the input, so an
// agent's index does not tell its kind; KindIndex does.
std::vector<ArkLobbyBattleDirector::EnemyAgent>
ArkLobbyBattleStage::BuildAgents(const Contracts::IDecorativeBattleFigures* figures, const Instances& enemies,
                                 const std::vector<EnemyConfig>& kinds)
{
    std::vector<ArkLobbyBattleDirector::EnemyAgent> agents;
    if (kinds.empty())
        return agents;
    agents.reserve(enemies.size());
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        const auto& enemy = enemies[i];
        if (!enemy)
            continue;
        // Counts by the position in the load list, not by the agents made so far, to match the
        // prefab chosen in LoadStageAsync. If enemy 1 of four kinds failed, enemy 2 is the second
        // agent but still kind 2.
        const auto kindIndex = static_cast<std::int32_t>(i % kinds.size());
        SwitchOffBattleRules(figures, enemy);
        const float visualScale = kinds[static_cast<std::size_t>(kindIndex)].VisualScale;
        // A scale of zero or less counts as unset and becomes 1; the same value is kept as
        // BaseScale, so the director knows the size the enemy was given.
        const float scale = visualScale > 0.0f ? visualScale : 1.0f;
        enemy->Transform().SetLocalScale({scale, scale});
        const auto animator = enemy->GetComponentInChildren<Engine::Animator>(true);
        // The triggers are looked up once here, and an enemy without an animator simply has
        // neither.
        agents.push_back({.Root = enemy,
                          .Animator = animator,
                          .KindIndex = kindIndex,
                          .HasMoveParam = animator && animator->HasTrigger(ArkLobbyBattleDirector::MoveHash),
                          .HasAttackParam = animator && animator->HasTrigger(ArkLobbyBattleDirector::AttackHash),
                          .BaseScale = scale});
        // Enemies start hidden, and the director shows them when they spawn.
        enemy->SetActive(false);
    }
    return agents;
}

// Prepares the projectiles: failed loads are dropped, so the pool may be smaller than asked for,
// and the rest wait hidden until they are fired.
ArkLobbyBattleStage::Instances
ArkLobbyBattleStage::CollectTransforms(const Contracts::IDecorativeBattleFigures* figures, const Instances& objects)
{
    Instances placements;
    placements.reserve(objects.size());
    for (const auto& object : objects)
    {
        if (!object)
            continue;
        SwitchOffBattleRules(figures, object);
        object->SetActive(false);
        placements.push_back(object);
    }
    return placements;
}

// Turns loaded effects into a pool the director can play from. The pool may end up smaller than
// the load or empty.
ArkLobbyBattleDirector::EffectPool
ArkLobbyBattleStage::CollectParticles(const Contracts::IDecorativeBattleFigures* figures, const Instances& objects)
{
    ArkLobbyBattleDirector::EffectPool pool;
    pool.reserve(objects.size());
    for (const auto& object : objects)
    {
        if (!object)
            continue;
        auto systems = object->GetComponentsInChildren<Engine::ParticleSystem>(true);
        // An object without particle systems has nothing to play and is left out of the pool; it
        // remains registered, so Release still returns it.
        if (systems.empty())
            continue;
        SwitchOffBattleRules(figures, object);
        // Each system is stopped and emptied on its own, so no effect is seen before the director
        // plays it.
        for (const auto& system : systems)
            system->StopAndClear(false);
        pool.push_back({.Root = object, .Systems = std::move(systems)});
    }
    return pool;
}

} // namespace Quellmark::Ui
