// The parting: overlapping enemies push each other apart on a grid once a frame, and the player's
// keep-out holds them off the bunker.

#include "game/battle/enemies/EnemySpawnerService.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/board/KnockbackFormula.h"
#include "game/battle/bosses/CarrierOrbitBehavior.h"
#include "game/battle/bosses/ICarrierBossService.h"
#include "game/battle/bosses/ICrabLordBossService.h"
#include "game/battle/bosses/IIceTurtleBossService.h"
#include "game/battle/bosses/INukeWhaleBossService.h"
#include "game/battle/bosses/IZaradavevoBossService.h"
#include "game/battle/bosses/InterceptorBehavior.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/EnemySpawnerDetail.h"
#include "game/battle/enemies/IDebuffVfxService.h"
#include "game/battle/enemies/IEnemyProjectileService.h"
#include "game/battle/enemyskills/IEnemySkillService.h"
#include "game/battle/units/VoidlingFacade.h"
#include "game/battle/voidlings/IVoidSpawnService.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IDissolveService.h"
#include "game/contracts/battle/IHitFlashService.h"
#include "game/contracts/battle/IRunModeOverrides.h"
#include "game/contracts/battle/ISelfDestructWarningService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/contracts/tutorial/ITutorialWorldFollowService.h"
#include "game/data/commands/DamageEnemyCommand.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/data/types/BunkerAttackerInfo.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Quellmark {

using namespace EnemySpawnerDetail;

namespace {

// A map that leaves every place where it is, but for the signs of zeros: 1 on the diagonal, and
// zeros of either sign for the rest.
bool IsPlainMap(const Engine::Affine2D& map)
{
    return map.A == 1.0f && map.D == 1.0f && map.B == 0.0f && map.C == 0.0f && map.Tx == 0.0f && map.Ty == 0.0f;
}

// A parent's frame that neither moves, turns nor scales the places set and read through it.
bool IsPlainFrame(const Engine::ParentFrame& frame)
{
    return frame.Parented && IsPlainMap(frame.ToWorld) && IsPlainMap(frame.ToLocal);
}

// Neither a zero, an infinity nor not a number.
bool IsPlainCoordinate(float value)
{
    const float size = std::abs(value);
    return size > 0.0f && size < std::numeric_limits<float>::infinity();
}

} // namespace

void EnemySpawnerService::ResolveOverlaps(float deltaTime)
{
    const std::size_t count = _activeEnemies.size();
    if (count < 2)
        return;
    const float push = OverlapPushSpeed * deltaTime;
    // A place that is not a number has no cell; such a frame pairs each enemy with every one after it.
    const bool gridded = GatherOverlapBodies();
    // The pairs go in the order of a pass over all of them, i ascending and then j, and each sees the
    // places left by the pairs before it; the grid only skips pairs too far apart to touch. The
    // enemies after A in the list move only in their own pair with A, so for as long as A stays within
    // the drift of where its partners were gathered, every enemy that can reach it is among them.
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!_overlapBodies[i].Enemy)
            continue;
        auto anchor = _overlapPlaces[i];
        // A's place is held here through its pairs, each of which waits on the one before, and kept
        // when they are done; no gather reads it, since A has left the grid.
        auto place = anchor;
        if (gridded)
        {
            // A pairs only with the enemies after it, from here on.
            _overlapGrid.Remove(static_cast<std::uint32_t>(i));
            GatherOverlapPartners(anchor, 0);
        }
        else
        {
            _overlapPartners.clear();
            for (std::size_t j = i + 1; j < count; ++j)
                if (_overlapBodies[j].Enemy)
                    _overlapPartners.push_back(static_cast<std::uint32_t>(j));
        }
        // The partners pushed take the front of the list, over those already paired, and the grid
        // learns their places before it is asked again: each partner pairs once with A.
        std::size_t pushed = 0;
        for (std::size_t k = 0; k < _overlapPartners.size();)
        {
            const auto j = _overlapPartners[k++];
            // Most partners are near but out of touch, and such a pair neither pushes nor moves A.
            const auto offset = place - _overlapPlaces[j];
            const float distanceSq = offset.SqrLength();
            if (!OverlapTouches(distanceSq))
                continue;
            const auto pair = SeparatePair(i, j, place, offset, distanceSq, push);
            place = pair.PlaceA;
            if (pair.MovedB)
                _overlapPartners[pushed++] = j;
            if (gridded && (place - anchor).SqrLength() > OverlapDrift * OverlapDrift)
            {
                MovePushedPartners(pushed);
                pushed = 0;
                anchor = place;
                GatherOverlapPartners(anchor, j + 1);
                k = 0;
            }
        }
        if (gridded)
            MovePushedPartners(pushed);
        _overlapPlaces[i] = place;
    }
    PlaceMovedBodies();
}

void EnemySpawnerService::MovePushedPartners(std::size_t pushed)
{
    for (std::size_t k = 0; k < pushed; ++k)
    {
        const auto j = _overlapPartners[k];
        _overlapGrid.Move(j, _overlapPlaces[j]);
    }
}

inline Engine::Vector2 EnemySpawnerService::MoveBody(std::size_t index, Engine::Vector2 position)
{
    // What a move does to the transform: the world z kept, the place set through the parent and read
    // back through it, so that the next pair sees the place it would read from the enemy.
    auto& body = _overlapBodies[index];
    const auto& frame = _overlapFrames[body.Frame];
    const float z = frame.ToWorldPosition(body.Local).Z;
    body.Moved = true;
    // Through a frame that neither moves, turns nor scales, whose zeros may carry either sign, each
    // sum adds a product that is a zero to a coordinate that is not one, and leaves the coordinate as
    // it was; only a zero coordinate (whose sign the sums may turn), an infinite one or one that is not
    // a number goes the whole way.
    if (body.PlainFrame && IsPlainCoordinate(position.X) && IsPlainCoordinate(position.Y))
    {
        body.Local = {position, z - frame.ZOrigin};
        return position;
    }
    body.Local = frame.ToLocalPosition({position, z});
    return frame.ToWorldPosition(body.Local).XY();
}

void EnemySpawnerService::PlaceMovedBodies()
{
    for (const auto& body : _overlapBodies)
        if (body.Moved)
            body.Enemy->SetLocalPosition(body.Local);
}

bool EnemySpawnerService::GatherOverlapBodies()
{
    // Each enemy is looked up once a frame rather than once a pair. Only the pushes move an enemy; each
    // works out the place that the move would leave through the parent's frame, read once, and the
    // enemies are placed once at the end, so every pair sees the places that it would see by moving
    // and asking the enemies themselves.
    const std::size_t count = _activeEnemies.size();
    _overlapBodies.clear();
    _overlapPlaces.clear();
    _overlapWeights.clear();
    _overlapFrames.clear();
    // An enemy's partners are at most all the others: a crowd piled on one spot gathers no more room
    // than the crowd itself holds.
    _overlapPartners.reserve(count);
    float lowX = std::numeric_limits<float>::max();
    float lowY = std::numeric_limits<float>::max();
    float highX = std::numeric_limits<float>::lowest();
    float highY = std::numeric_limits<float>::lowest();
    bool finite = true;
    // The enemies share a parent, as a rule: its frame is read once for all of them.
    const Engine::SceneObject* framedParent = nullptr;
    bool plainFrame = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        auto* enemy = _activeEnemies[i].TryGet();
        if (!enemy || !enemy->IsAlive())
        {
            _overlapBodies.push_back({});
            _overlapPlaces.push_back({});
            _overlapWeights.push_back(0.0f);
            continue;
        }
        const auto& owner = enemy->Owner();
        const auto& transform = owner.Transform();
        if (const auto* parent = owner.ParentObject(); _overlapFrames.empty() || parent != framedParent)
        {
            framedParent = parent;
            _overlapFrames.push_back(transform.ReadParentFrame());
            plainFrame = IsPlainFrame(_overlapFrames.back());
        }
        // The enemy's place, read as the transform reads it: its local position through the parent.
        const auto local = transform.LocalPosition();
        const auto position = _overlapFrames.back().ToWorldPosition(local).XY();
        _overlapBodies.push_back(
            {enemy, local, static_cast<std::uint32_t>(_overlapFrames.size() - 1), false, plainFrame});
        _overlapPlaces.push_back(position);
        _overlapWeights.push_back(enemy->Model()->Weight);
        finite = finite && std::isfinite(position.X) && std::isfinite(position.Y);
        lowX = std::min(lowX, position.X);
        lowY = std::min(lowY, position.Y);
        highX = std::max(highX, position.X);
        highY = std::max(highY, position.Y);
    }
    // A spread too wide for a float has no cell size either.
    if (!finite || !std::isfinite(highX - lowX) || !std::isfinite(highY - lowY))
        return false;
    _overlapGrid.Reset({lowX, lowY}, {highX, highY}, OverlapReach, OverlapGridMaxCellsPerSide, count);
    for (std::size_t i = 0; i < count; ++i)
        if (_overlapBodies[i].Enemy)
            _overlapGrid.Insert(static_cast<std::uint32_t>(i), _overlapPlaces[i]);
    return true;
}

void EnemySpawnerService::GatherOverlapPartners(Engine::Vector2 centre, std::uint32_t firstIndex)
{
    _overlapPartners.clear();
    _overlapGrid.Gather(centre, OverlapReach, firstIndex, _overlapPartners);
}

EnemySpawnerService::OverlapPush EnemySpawnerService::SeparatePair(std::size_t a, std::size_t b, Engine::Vector2 placeA,
                                                                   Engine::Vector2 offset, float distanceSq, float push)
{
    const float wA = _overlapWeights[a];
    const float wB = _overlapWeights[b];
    if (wA + wB <= 0.0f)
        return {placeA, false};
    const auto n = offset / std::sqrt(distanceSq);
    if (wA > 0.0f)
        placeA = MoveBody(a, _boardBounds.ClampToSpawnRadius(placeA + n * (push * wB / (wA + wB))));
    if (wB > 0.0f)
        _overlapPlaces[b] =
            MoveBody(b, _boardBounds.ClampToSpawnRadius(_overlapPlaces[b] - n * (push * wA / (wA + wB))));
    return {placeA, wB > 0.0f};
}

void EnemySpawnerService::ApplyPlayerKeepOut()
{
    // Only the clamps move an enemy here, and a move harms no one: each is looked up once. This is the
    // update's last move, so where each enemy ends is kept for the searches before the next one.
    const bool keepOut = _boardBounds.PlayerKeepOutRadius() > 0.0f;
    // A change of the parent from here on would leave the places read before it behind.
    _keptAtChange = Engine::Transform::ChangeCount();
    _keptPositions.clear();
    Engine::SceneObject* parent = nullptr;
    bool keepable = true;
    bool first = true;
    for (std::size_t i = 0; i < _activeEnemies.size(); ++i)
    {
        auto* enemy = _activeEnemies[i].TryGet();
        if (!enemy)
        {
            // Its object is gone, and a search passes over it.
            _keptPositions.push_back({std::numeric_limits<float>::quiet_NaN(), 0.0f});
            continue;
        }
        auto* enemyParent = enemy->Owner().ParentObject();
        keepable = keepable && (first || enemyParent == parent);
        parent = enemyParent;
        first = false;
        auto position = enemy->Position();
        if (keepOut && enemy->IsAlive() && !enemy->Model()->IgnorePlayerCollision)
        {
            const auto clamped = _boardBounds.ClampOutsidePlayerKeepOut(position);
            if ((clamped - position).SqrLength() >= 1e-10f)
            {
                enemy->SetPosition(clamped);
                position = enemy->Position();
            }
        }
        _keptPositions.push_back(position);
    }
    // Enemies under parents of their own are left to a search that reads them.
    _placesKept = keepable;
    _keptParent = parent ? Engine::Handle<Engine::SceneObject>(parent) : nullptr;
    _keptAtListChange = _activeEnemies.Changes();
    _keptAtPlacements = EnemyFacade::Placements();
}

const std::vector<Engine::Vector2>* EnemySpawnerService::KeptPlaces() const
{
    // A spawn or a removal since changed the list.
    if (!_placesKept || _activeEnemies.Changes() != _keptAtListChange || EnemyFacade::Placements() != _keptAtPlacements)
        return nullptr;
    if (_keptParent.Raw())
    {
        const auto* parent = _keptParent.TryGet();
        if (!parent || parent->Transform().LastChangeInHierarchy() > _keptAtChange)
            return nullptr;
    }
    return &_keptPositions;
}

} // namespace Quellmark
