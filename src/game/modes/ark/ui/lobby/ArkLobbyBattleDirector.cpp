/*
 * Runs a small decorative battle: agents walk towards a bunker, which shoots the nearest one, and
 * fallen agents come back. Tick drives it all. State lies in parallel arrays, indexed by agent or
 * by projectile slot, and objects are switched on and off rather than created. A shot remembers
 * its target's index and version, which ties TickBunker's firing to the later hit in
 * TickProjectiles, where KillAgent frees the slot for TickSpawn. Dice serves only the spawn
 * positions.
 */
#include "game/modes/ark/ui/lobby/ArkLobbyBattleDirector.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/PrivateSeeds.h"
#include "game/contracts/battle/IDecorativeBattleFigures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace Quellmark::Ui {

namespace {

// The tolerance grows with the values: around 100 it is about 0.0001. The tiny lower bound lets
// two zeros count as equal, since the comparison is strict.
bool Approximately(float a, float b)
{
    return std::abs(b - a) <
           std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
}

// The decoration's own dice, apart from the game's seeded ones, seeded from the game's seed when the
// first battle behind the panel starts and shared by every later one, so that no visit replays the last.
std::minstd_rand& Dice()
{
    static std::minstd_rand dice{Tavrik::Services::PrivateSeeds::For("ArkLobbyBattleDirector")};
    return dice;
}

} // namespace

// The bunker is kept only when there are figures, so a test of _bunker also covers the use of
// _figures. The per-agent and per-projectile arrays take their sizes from the members, not from
// the parameters, which have been moved from by then; the lists must therefore be initialised
// before them. The lower bounds keep the intervals and the speed above zero, and the capped range
// is stored squared to match the squared distances it is compared with.
ArkLobbyBattleDirector::ArkLobbyBattleDirector(const Contracts::IDecorativeBattleFigures* figures,
                                               Engine::Handle<Engine::SceneObject> bunker, Engine::Vector2 bunkerCenter,
                                               std::vector<EnemyKind> kinds, std::vector<EnemyAgent> agents,
                                               std::vector<Engine::Handle<Engine::SceneObject>> projectiles,
                                               EffectPool muzzleVfxPool, EffectPool impactVfxPool, float attackInterval,
                                               float projectileSpeed, float fireRange, float spawnInterval)
    : _figures(figures)
    , _bunker(figures ? std::move(bunker) : Engine::Handle<Engine::SceneObject>())
    , _bunkerCenter(bunkerCenter)
    , _kinds(std::move(kinds))
    , _agents(std::move(agents))
    , _projectiles(std::move(projectiles))
    , _muzzleVfxPool(std::move(muzzleVfxPool))
    , _impactVfxPool(std::move(impactVfxPool))
    , _attackInterval(std::max(attackInterval, 0.1f))
    , _projectileSpeed(std::max(projectileSpeed, 1.0f))
    , _fireRangeSqr(std::min(fireRange, EngageRangeCap) * std::min(fireRange, EngageRangeCap))
    , _spawnInterval(std::max(spawnInterval, 0.3f))
    , _agentAlive(_agents.size(), false)
    , _agentHp(_agents.size(), 0)
    , _agentVersion(_agents.size(), 0)
    , _agentAttackTimer(_agents.size(), 0.0f)
    , _projectileAlive(_projectiles.size(), false)
    , _projectileVelocity(_projectiles.size(), Engine::Vector2::Zero())
    , _projectileTravelBudget(_projectiles.size(), 0.0f)
    , _projectileTraveled(_projectiles.size(), 0.0f)
    , _projectileTargetAgent(_projectiles.size(), -1)
    , _projectileTargetVersion(_projectiles.size(), 0)
    , _deathVfxCursor(_kinds.size(), 0)
{}

std::int32_t ArkLobbyBattleDirector::ProjectilesInFlight() const
{
    return static_cast<std::int32_t>(std::count(_projectileAlive.begin(), _projectileAlive.end(), true));
}

void ArkLobbyBattleDirector::Tick(float deltaTime)
{
    // The order matters within a frame: a new agent already walks, the bunker aims at positions
    // that are up to date, and a shot fired now makes its first step at once.
    TickSpawn(deltaTime);
    TickEnemies(deltaTime);
    TickBunker(deltaTime);
    TickProjectiles(deltaTime);
}

void ArkLobbyBattleDirector::TickSpawn(float deltaTime)
{
    if (_agents.empty() || _kinds.empty())
        return;
    _spawnTimer += deltaTime;
    if (_spawnTimer < _spawnInterval)
        return;
    for (std::size_t i = 0; i < _agents.size(); ++i)
        if (!_agentAlive[i])
        {
            // One agent at most per call, in the lowest free slot. The timer restarts from zero,
            // so time beyond the interval is not carried over.
            ActivateAgent(i);
            _spawnTimer = 0.0f;
            return;
        }
    // All are out: the next one to fall is replaced on the frame after.
    _spawnTimer = _spawnInterval;
}

void ArkLobbyBattleDirector::ActivateAgent(std::size_t index)
{
    const auto& agent = _agents[index];
    if (!agent.Root)
        return;
    std::uniform_real_distribution<float> spreadX(-SpawnHalfWidth, SpawnHalfWidth);
    std::uniform_real_distribution<float> spreadY(SpawnMinY, SpawnMaxY);
    const float x = spreadX(Dice());
    const float y = spreadY(Dice());
    agent.Root->Transform().SetPosition({_bunkerCenter.X + x, _bunkerCenter.Y + y, 0.0f});
    // The argument is the direction back to the bunker: an agent placed 3 to its right gets about
    // -3 and turns left. Place and facing are set before the object is switched on, so it does not
    // appear at the spot where it last fell.
    ApplyFacing(agent, _bunkerCenter.X - (_bunkerCenter.X + x));
    agent.Root->SetActive(true);
    if (agent.HasMoveParam && agent.Animator)
        agent.Animator->SetTrigger(MoveHash);
    _agentAlive[index] = true;
    _agentHp[index] = HitsToKill;
    // Each life has its own version, so shots aimed at the previous life no longer count.
    ++_agentVersion[index];
    _agentAttackTimer[index] = 0.0f;
}

void ArkLobbyBattleDirector::TickEnemies(float deltaTime)
{
    for (std::size_t i = 0; i < _agents.size(); ++i)
    {
        const auto& agent = _agents[i];
        if (!_agentAlive[i] || !agent.Root)
            continue;
        auto& transform = agent.Root->Transform();
        const auto position = transform.Position();
        const Engine::Vector2 toBunker{_bunkerCenter.X - position.X, _bunkerCenter.Y - position.Y};
        // Compares squares to spare a root. Only an agent within StopRange gets past this block to
        // attack.
        if (toBunker.SqrLength() > StopRange * StopRange)
        {
            const auto step = toBunker.Normalized() * (_kinds[static_cast<std::size_t>(agent.KindIndex)].MoveSpeed *
                                                       MoveSpeedMultiplier * deltaTime);
            transform.SetPosition({position.X + step.X, position.Y + step.Y, 0.0f});
            ApplyFacing(agent, toBunker.X);
            continue;
        }
        // The timer starts at zero and runs only in range, so the first attack comes on the first
        // tick there and the next after AttackLoopInterval. The attack is animation only; the
        // bunker has no health to lose here.
        _agentAttackTimer[i] -= deltaTime;
        if (_agentAttackTimer[i] <= 0.0f)
        {
            _agentAttackTimer[i] = AttackLoopInterval;
            if (agent.HasAttackParam && agent.Animator)
                agent.Animator->SetTrigger(AttackHash);
        }
    }
}

void ArkLobbyBattleDirector::ApplyFacing(const EnemyAgent& agent, float directionX) const
{
    // An agent almost straight above or below the bunker keeps its facing, so tiny changes of sign
    // do not make it flip back and forth.
    if (std::abs(directionX) < FacingEpsilon || !agent.Root)
        return;
    const bool facesRight = _kinds[static_cast<std::size_t>(agent.KindIndex)].FacesRightByDefault;
    // Positive scale when the artwork already faces the wanted way, mirrored otherwise. Artwork
    // facing left with a base scale of 0.8 gets -0.8 to look right, and 0.8 to look left.
    const float wanted = facesRight == (directionX > 0.0f) ? agent.BaseScale : -agent.BaseScale;
    auto& transform = agent.Root->Transform();
    if (!Approximately(transform.LocalScale().X, wanted))
        transform.SetLocalScale({wanted, agent.BaseScale});
}

std::int32_t ArkLobbyBattleDirector::FindNearestAgent() const
{
    std::int32_t best = -1;
    float bestSqr = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < _agents.size(); ++i)
    {
        if (!_agentAlive[i] || !_agents[i].Root)
            continue;
        const auto position = _agents[i].Root->Transform().Position();
        const float sqr = Engine::Vector2{position.X - _bunkerCenter.X, position.Y - _bunkerCenter.Y}.SqrLength();
        // The range is measured from the bunker's centre, not its muzzle. On equal distances the
        // later index wins, and -1 is left when no agent is in range.
        if (sqr <= _fireRangeSqr && sqr <= bestSqr)
        {
            bestSqr = sqr;
            best = static_cast<std::int32_t>(i);
        }
    }
    return best;
}

void ArkLobbyBattleDirector::TickBunker(float deltaTime)
{
    const auto target = FindNearestAgent();
    if (target < 0)
        return;
    const auto targetPosition = _agents[static_cast<std::size_t>(target)].Root->Transform().Position().XY();
    if (_bunker)
        _figures->AimBunkerAt(_bunker, targetPosition);
    // Counts only while there is a target: with an interval of 0.5 and 0.2 gathered, the bunker
    // waits at 0.2 until an agent comes into range again.
    _fireTimer += deltaTime;
    if (_fireTimer < _attackInterval)
        return;
    // Reset before firing, so a shot that finds no free projectile is dropped rather than tried
    // again on the next frame.
    _fireTimer = 0.0f;
    FireProjectile(static_cast<std::size_t>(target), targetPosition);
}

void ArkLobbyBattleDirector::FireProjectile(std::size_t target, Engine::Vector2 targetPosition)
{
    std::size_t index = 0;
    // Takes the first free slot. With all of them in flight the method ends before the recoil
    // plays.
    while (index < _projectiles.size() && _projectileAlive[index])
        ++index;
    if (index >= _projectiles.size())
        return;
    // Stands when there is no bunker, or when the bunker gives no muzzle position.
    auto origin = _bunkerCenter + MuzzleFallbackOffset;
    if (_bunker)
    {
        _figures->PlayBunkerRecoil(_bunker);
        if (const auto muzzle = _figures->BunkerMuzzlePosition(_bunker))
            origin = *muzzle;
    }
    const auto toTarget = targetPosition - origin;
    const float distance = toTarget.Length();
    // Keeps the division below away from a length near zero; the slot has not been claimed yet.
    if (distance < 0.01f)
        return;
    // The unit direction is the way divided by its length, not multiplied by the inverse.
    const auto direction = toTarget / distance;
    // An angle of 90 comes out as rotation 0, so the artwork is taken to point up when unrotated.
    const float rotation = direction.Angle() - 90.0f;
    if (const auto& projectile = _projectiles[index])
    {
        projectile->Transform().SetPosition({origin.X, origin.Y, 0.0f});
        projectile->Transform().SetRotation(rotation);
        projectile->SetActive(true);
    }
    _projectileAlive[index] = true;
    _projectileVelocity[index] = direction * _projectileSpeed;
    // The length of flight is fixed at firing and the shot does not home in. A target 8 away at
    // speed 20 is reached after 0.4 seconds, unless ProjectileMaxTravel cuts the way short.
    _projectileTravelBudget[index] = std::min(distance, ProjectileMaxTravel);
    _projectileTraveled[index] = 0.0f;
    _projectileTargetAgent[index] = static_cast<std::int32_t>(target);
    _projectileTargetVersion[index] = _agentVersion[target];
    PlayPooledVfx(_muzzleVfxPool, _muzzleVfxCursor, origin, rotation);
}

void ArkLobbyBattleDirector::TickProjectiles(float deltaTime)
{
    for (std::size_t i = 0; i < _projectiles.size(); ++i)
    {
        if (!_projectileAlive[i])
            continue;
        // Travel is counted apart from the object's position, so a slot whose object is gone still
        // ends its flight and becomes free.
        _projectileTraveled[i] += _projectileSpeed * deltaTime;
        if (const auto& projectile = _projectiles[i])
        {
            const auto position = projectile->Transform().Position();
            const auto step = _projectileVelocity[i] * deltaTime;
            projectile->Transform().SetPosition({position.X + step.X, position.Y + step.Y, 0.0f});
        }
        // Distance alone decides the hit, not contact: the target is struck even if it has walked
        // on. The object may stand up to one frame's step past the end.
        if (_projectileTraveled[i] >= _projectileTravelBudget[i])
            ImpactProjectile(i);
    }
}

void ArkLobbyBattleDirector::ImpactProjectile(std::size_t index)
{
    Engine::Vector2 position = _bunkerCenter;
    if (const auto& projectile = _projectiles[index])
    {
        position = projectile->Transform().Position().XY();
        projectile->SetActive(false);
    }
    // Freed before the checks on the target, so the slot can be used again whether or not the shot
    // counts.
    _projectileAlive[index] = false;
    PlayPooledVfx(_impactVfxPool, _impactVfxCursor, position, 0.0f);
    const auto target = _projectileTargetAgent[index];
    if (target < 0 || static_cast<std::size_t>(target) >= _agents.size())
        return;
    const auto agent = static_cast<std::size_t>(target);
    // Two shots may be under way to the same agent. If the first kills it at version 5 and it is
    // back as version 6 when the second lands, that one only shows its impact.
    if (!_agentAlive[agent] || _agentVersion[agent] != _projectileTargetVersion[index])
        return;
    if (--_agentHp[agent] <= 0)
        KillAgent(agent);
}

void ArkLobbyBattleDirector::KillAgent(std::size_t index)
{
    const auto& agent = _agents[index];
    Engine::Vector2 position = _bunkerCenter;
    if (agent.Root)
    {
        position = agent.Root->Transform().Position().XY();
        agent.Root->SetActive(false);
    }
    // Opens the slot for TickSpawn. The version stays until the next activation; until then this
    // flag turns late shots away.
    _agentAlive[index] = false;
    const auto kind = static_cast<std::size_t>(agent.KindIndex);
    // A negative kind turns into a huge unsigned number and fails this test too, so such an agent
    // falls without an effect.
    if (kind < _kinds.size())
        PlayPooledVfx(_kinds[kind].DeathVfxPool, _deathVfxCursor[kind], position, 0.0f);
}

void ArkLobbyBattleDirector::PlayPooledVfx(const EffectPool& pool, std::int32_t& cursor, Engine::Vector2 position,
                                           float rotation)
{
    if (pool.empty())
        return;
    const auto& entry = pool[static_cast<std::size_t>(cursor)];
    // Goes round the pool: three entries are used as 0, 1, 2, 0. A pool too small for the pace
    // cuts off its oldest effect. The cursor moves on even when the entry has no object, so the
    // next call tries another one.
    cursor = (cursor + 1) % static_cast<std::int32_t>(pool.size());
    if (!entry.Root)
        return;
    auto& transform = entry.Root->Transform();
    transform.SetPosition({position.X, position.Y, 0.0f});
    transform.SetRotation(rotation);
    // All systems are cleared before the first one plays, so an entry still running from its last
    // use starts over as a whole.
    for (const auto& system : entry.Systems)
        if (system)
            system->StopAndClear(false);
    for (const auto& system : entry.Systems)
        if (system)
            system->Play(false);
}

} // namespace Quellmark::Ui
