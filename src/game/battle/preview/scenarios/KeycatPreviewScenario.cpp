/*
 * Builds a skill-firing stack of its own for the preview and drives a unit that copies one element
 * after another. CreateServices has to come before Begin, which hands the finished SkillService to
 * the unit service. From then on one flag steers the cycle: while it is set, Tick keeps filling
 * mana; the cast message clears it and starts a delay; when that runs out, Tick applies the next
 * element and sets the flag again. Enemies arrive on a separate timer. Without the player's skill
 * collection or research no SkillService exists, so the first element stays and only the enemies
 * keep coming.
 */
#include "game/battle/preview/scenarios/KeycatPreviewScenario.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/MessageBrokerService.h"
#include "game/battle/damage/CombatService.h"
#include "game/battle/damage/PlayerBaseDamageProvider.h"
#include "game/battle/debuffs/DebuffService.h"
#include "game/battle/diagnostics/HitboxDebugService.h"
#include "game/battle/preview/PreviewSubstitutes.h"
#include "game/battle/skills/SkillService.h"
#include "game/battle/skills/objects/ExpandingAoEService.h"
#include "game/battle/skills/objects/GroundZoneService.h"
#include "game/battle/skills/objects/MineFacade.h"
#include "game/battle/skills/objects/MineService.h"
#include "game/battle/skills/patterns/AreaPatterns.h"
#include "game/battle/skills/patterns/AttackPatternRegistry.h"
#include "game/battle/skills/patterns/StraightProjectilePattern.h"
#include "game/battle/skills/patterns/StrikePatterns.h"
#include "game/battle/skills/projectiles/ProjectileService.h"
#include "game/battle/units/KeycatCopyElementView.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/upgrades/SkillElementUpgradeRegistry.h"
#include "game/contracts/ISkillResearchService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/platform/pools/PrefabPoolRegistry.h"

#include <algorithm>

namespace Quellmark {
namespace {

// What the copied skill's firing stands on besides the world: its bounds, patterns and mines, the
// bunker's base damage, neutral multipliers, an empty mine pool where the game has none and the
// developer's hit-area outlines, which stay off.
struct SkillSupport
{
    // Declared ahead of Mines because MineService may be given a reference to this pool; members
    // are destroyed in reverse order, so the pool outlives the service that uses it.
    PrefabPoolRegistry<MineFacade> EmptyMines;
    // SkillService is handed bare addresses of this and of several members below, so the whole
    // struct has to stay alive as long as that service does.
    std::unique_ptr<BoardBounds> Bounds;
    HitboxDebugService HitboxDebug;
    std::unique_ptr<AttackPatternRegistry> Patterns;
    std::unique_ptr<MineService> Mines;
    std::unique_ptr<PlayerBaseDamageProvider> BaseDamage;
    NullUnitMultiplierProvider Unit;
    NullUWMultiplierProvider PerSkill;
};

} // namespace

// Interleaves the points so that neighbours in the sequence lie apart: bottom middle, left, right,
// bottom at 0.2, left, right, then the last three bottom points. The ratios apply to the view less
// its inset: with X = -3, a width of 6 and an inset of 0.35, left is -2.65 and the usable width
// 5.3, so ratio 0.2 lands at x = -1.59.
KeycatPreviewSpawnLayout::KeycatPreviewSpawnLayout(const Engine::Rect& view, float inset)
{
    const float left = view.X + inset;
    const float right = view.X + view.Width - inset;
    const float bottom = view.Y + inset;
    const float width = view.Width - 2.0f * inset;
    const float height = view.Height - 2.0f * inset;
    for (std::size_t b = 0; b < BottomXRatios.size(); ++b)
    {
        _points.push_back({left + width * std::clamp(BottomXRatios[b], 0.0f, 1.0f), bottom});
        if (b < SideYRatios.size())
        {
            const float y = bottom + height * std::clamp(SideYRatios[b], 0.0f, 1.0f);
            _points.push_back({left, y});
            _points.push_back({right, y});
        }
    }
}

// A default-constructed layout has no points and yields the origin, which also keeps the modulo
// below from dividing by zero. With nine points the cursor goes from 8 back to 0.
Engine::Vector2 KeycatPreviewSpawnLayout::Next()
{
    if (_points.empty())
        return {};
    const Engine::Vector2 point = _points[_cursor];
    _cursor = (_cursor + 1) % _points.size();
    return point;
}

KeycatPreviewScenario::KeycatPreviewScenario() = default;
KeycatPreviewScenario::~KeycatPreviewScenario() = default;

void KeycatPreviewScenario::CreateServices(PreviewCombatContext& context, PreviewUnitServiceDeps& deps)
{
    // Set up before the early return below, so that element changes are recorded even when no
    // skill can be fired.
    _rankTracker = std::make_shared<SkillElementRankTracker>();
    deps.ElementRankTracker = _rankTracker.get();
    const auto* collection = PreviewCombatContext::TryResolveGlobal<ISkillCollectionService>();
    const auto* research = PreviewCombatContext::TryResolveGlobal<Contracts::ISkillResearchService>();
    if (!collection || !research)
        return;
    deps.SkillCollection = collection;

    auto* minePool = PreviewCombatContext::TryResolveGlobal<IPrefabPool<MineFacade>>();
    auto support = std::make_shared<SkillSupport>();
    // Held as shared_ptr<void>, which still destroys a SkillSupport because make_shared fixed the
    // deleter; the type can therefore stay local to this source.
    _skillSupport = support;
    // The preview's own bounds are copied field by field with only the spawn radius replaced, by
    // the fixed ProjectileBoundsRadius.
    const BoardBounds around = PreviewCombatContext::CreateBounds(context.ScreenCenter, context.ViewRect);
    support->Bounds = std::make_unique<BoardBounds>(BoardConfig{.PlayerPositionX = around.PlayerPosition().X,
                                                                .PlayerPositionY = around.PlayerPosition().Y,
                                                                .EnemySpawnRadius = ProjectileBoundsRadius,
                                                                .ProjectileDirectionX = around.ProjectileDirection().X,
                                                                .ProjectileDirectionY = around.ProjectileDirection().Y,
                                                                .DespawnDistance = around.DespawnDistance()});
    _projectiles = CreateProjectileService(context, *support->Bounds);
    deps.Projectile = _projectiles.get();
    // Has to exist before the patterns are registered, since the expanding circle pattern is given
    // its bare pointer.
    _expandingAoEs =
        std::make_shared<ExpandingAoEService>(*context.Combat, context.DamageText.get(), context.Debuff.get(),
                                              context.Rng.get(), context.VfxService, &support->HitboxDebug);
    support->Patterns = std::make_unique<AttackPatternRegistry>(3);
    support->Patterns->Register(AttackPattern::FastProjectile, std::make_shared<StraightProjectilePattern>());
    support->Patterns->Register(AttackPattern::MeteorShower, std::make_shared<MeteorShowerPattern>());
    support->Patterns->Register(AttackPattern::ExpandingCircleAoE,
                                std::make_shared<ExpandingCircleAoEPattern>(_expandingAoEs.get()));
    support->Mines =
        std::make_unique<MineService>(minePool ? *minePool : support->EmptyMines, *context.Combat, context.VfxService,
                                      context.DamageText.get(), context.Debuff.get(), context.Enemies->Roster());
    support->BaseDamage = std::make_unique<PlayerBaseDamageProvider>(&context.Session->Player());

    // Nearly all of these are borrowed pointers into the context, the support struct and this
    // scenario's members; SkillService has to be cleaned up and let go before they are.
    SkillService::Services services;
    services.Configs = &context.ConfigsProvider;
    services.Projectiles = _projectiles.get();
    services.EnemySpawner = &context.Enemies->Roster();
    services.MessageBroker = context.Broker.get();
    services.Combat = context.Combat.get();
    services.DamageTexts = context.DamageText.get();
    services.Vfx = context.VfxService;
    services.Debuffs = context.Debuff.get();
    services.Mines = support->Mines.get();
    services.GroundZones = context.GroundZone.get();
    services.Rng = context.Rng.get();
    services.GameSession = context.Session.get();
    services.Board = support->Bounds.get();
    services.Patterns = support->Patterns.get();
    services.Relics = context.RelicService;
    services.BaseDamage = support->BaseDamage.get();
    services.UnitMultiplier = &support->Unit;
    services.UWMultiplier = &support->PerSkill;
    // The copied skill fires with the player's real skill collection and research levels.
    services.SkillCollection = collection;
    services.SkillResearch = research;
    _skills = std::make_shared<SkillService>(services);
}

void KeycatPreviewScenario::Begin(PreviewCombatContext& context)
{
    _layout = KeycatPreviewSpawnLayout(context.ViewRect, SpawnInset);
    // Subscribed before the summon, so that the first cast cannot go unheard; OnEnd removes it
    // again by the same receiver.
    context.Broker->Subscribe<KeycatCopyCastMessage>(
        Engine::Callback<void(const KeycatCopyCastMessage&)>(this, &KeycatPreviewScenario::OnCopyCast));
    OverrideStats(context, {.MoveSpeed = 0.0f});
    if (_skills)
        context.UnitService->SetSkillService(_skills.get());
    context.UnitService->ForceSummon(UnitId);
    // Looked up before the first ApplyElement, which would otherwise have no view to show the
    // element on. Without a facade the handle stays empty and the element is only recorded.
    if (const auto unit = context.UnitService->TryGetUnitFacade(UnitId))
        _copyElementView = unit->Owner().GetComponentInChildren<KeycatCopyElementView>(true);
    _elementIndex = 0;
    ApplyElement(ElementCycle[_elementIndex]);
    _awaitingCopyCast = true;
    // A first group is put out at once; later enemies come one at a time from Tick.
    for (std::int32_t i = 0; i < 6; ++i)
        SpawnRingEnemy(context);
    _spawnTimer = SpawnInterval;
}

void KeycatPreviewScenario::ApplyElement(ElementType element)
{
    // The number rises with each change and is not set back by Begin, so the element just applied
    // is recorded with a higher one than those before it: starting from 1, fire gets 2, ice 3,
    // thunder 4 and the next fire 5.
    ++_elementSequence;
    if (_rankTracker)
        _rankTracker->RecordLevel(element, _elementSequence);
    if (_copyElementView)
        _copyElementView->SetCopyElement(element);
}

void KeycatPreviewScenario::SpawnRingEnemy(PreviewCombatContext& context)
{
    const auto enemy = SpawnEnemy(context, RingEnemy, _layout.Next(), context.ScreenCenter);
    if (!enemy)
        return;
    const float along = std::min(1.0f, static_cast<float>(_ringStep) / static_cast<float>(RingRadiusSteps - 1));
    enemy->StopDistance = RingRadiusMin + (RingRadiusMax - RingRadiusMin) * along;
    _ringStep = (_ringStep + 1) % RingRadiusSteps;
}

void KeycatPreviewScenario::Tick(PreviewCombatContext& context, float deltaTime)
{
    if (_skills)
        _skills->Update(deltaTime);
    if (_projectiles)
        _projectiles->Update(deltaTime);
    if (_expandingAoEs)
        _expandingAoEs->Update(deltaTime);
    _spawnTimer -= deltaTime;
    if (_spawnTimer <= 0.0f)
    {
        // Restarted in full even when the cap holds the spawn back, so there is at most one enemy
        // per tick and the cap is looked at again one interval later.
        _spawnTimer = SpawnInterval;
        if (context.Enemies->Count() < MaxAliveEnemies)
            SpawnRingEnemy(context);
    }
    if (!_skills)
        return;
    if (_awaitingCopyCast)
    {
        // Repeated on each tick until OnCopyCast clears the flag, so the cast does not depend on
        // the unit's own mana recovery.
        FillMana(context);
        return;
    }
    _recastTimer -= deltaTime;
    if (_recastTimer > 0.0f)
        return;
    // Reached once per cast, after the delay for the element that was cast. A fire cast, for
    // example, waits 3.2 seconds, then the index goes from 0 to 1 and ice is applied.
    _elementIndex = (_elementIndex + 1) % ElementCycle.size();
    ApplyElement(ElementCycle[_elementIndex]);
    _awaitingCopyCast = true;
}

// The index moves only in Tick, after the delay, so CurrentElement here is still the element that
// was just cast.
void KeycatPreviewScenario::OnCopyCast(const KeycatCopyCastMessage&)
{
    _awaitingCopyCast = false;
    const ElementType element = CurrentElement();
    _recastTimer = element == ElementType::Fire  ? RecastDelayFire
                   : element == ElementType::Ice ? RecastDelayIce
                                                 : RecastDelayThunder;
}

void KeycatPreviewScenario::OnEnd(PreviewCombatContext& context)
{
    context.Broker->Unsubscribe<KeycatCopyCastMessage>(this);
    // The unit service was lent a bare pointer in Begin; it is taken back before the skills are
    // cleaned up.
    context.UnitService->SetSkillService(nullptr);
    if (_skills)
        _skills->Cleanup();
    if (_projectiles)
        _projectiles->DespawnAll();
    if (_expandingAoEs)
        _expandingAoEs->DespawnAll();
    _copyElementView = {};
}

} // namespace Quellmark
