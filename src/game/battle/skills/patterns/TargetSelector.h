#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

namespace Quellmark {

class EnemyFacade;

// The target rules that patterns, skill objects and unit casts share. "In range" includes the
// boundary; every rule walks the enemy list in its order. The rules keep, for the few lists and points
// asked most, each enemy's squared distance from the point while nothing has been placed anew and the
// list holds the same enemies, and pass over an enemy whose kept distance rules it out without reading
// it: what they pick is what a walk that reads every enemy picks. The nearest, ranked, random and
// densest-spot rules also take the places that the spawner keeps for its list (in the list's order, the
// very floats each enemy's place reads): with them they read the places from the list and pass over an
// enemy beyond their reach without looking it up.
class TargetSelector final
{
public:
    using Enemy = Engine::Handle<EnemyFacade>;
    using EnemyList = std::vector<Enemy>;
    // Where each listed enemy stands, in the list's order; null to read each enemy's place.
    using PlaceList = std::vector<Engine::Vector2>;

    // The least squared distance of the first `count` kept places from a point, worked out as the rules
    // work it out; a place that is not a number is passed over, and infinity stands for none.
    static float LeastSqrDistance(Engine::Vector2 origin, const PlaceList& places, std::size_t count);
    // That distance and the first of the places that stands there; none is found when none is nearer
    // than infinity.
    struct NearestPlace
    {
        float SqrDistance = 0;
        std::size_t Index = 0;
        bool Found = false;
    };
    static NearestPlace FindNearestPlace(Engine::Vector2 origin, const PlaceList& places, std::size_t count);

    // The cluster radius that unit casts pass to the density rules.
    static constexpr float UnitClusterRadius = 1.5f;

    // Alive, not mind-controlled, and neither stealthed nor in the air unless those may be hit.
    static bool IsTargetable(const Enemy& enemy, bool canSeeStealth, bool canAttackAir);

    // The nearest targetable enemy in range but `exclude`, the later one on a tie; a stealthed enemy in
    // range wins when stealth may be seen.
    static Enemy SelectNearestEnemy(Engine::Vector2 origin, const EnemyList& enemies, float range, const Enemy& exclude,
                                    bool canSeeStealth, bool canAttackAir, const PlaceList* places = nullptr);
    // In range of `rangeOrigin`, nearest to `priorityOrigin`, the earlier one on a tie.
    static Enemy SelectNearestEnemy(Engine::Vector2 priorityOrigin, Engine::Vector2 rangeOrigin,
                                    const EnemyList& enemies, float range, const Enemy& exclude, bool canSeeStealth,
                                    bool canAttackAir);
    // No range, never a stealthed enemy, none of the ids; the earlier one on a tie.
    static Enemy SelectNearestEnemy(Engine::Vector2 origin, const EnemyList& enemies, bool canAttackAir,
                                    const std::unordered_set<std::int32_t>& excludeInstanceIds,
                                    const PlaceList* places = nullptr);
    static Enemy SelectNearestEnemy(Engine::Vector2 origin, const EnemyList& enemies, float range, bool canAttackAir);

    static void SelectRandomEnemies(Engine::Vector2 origin, const EnemyList& enemies, float range, std::int32_t count,
                                    Tavrik::Services::IRngService& rng, EnemyList& output, bool canAttackAir,
                                    const PlaceList* places = nullptr);
    // The position of the targetable enemy in range with the most targetable neighbours within
    // `clusterRadius`, the earlier one on a tie.
    static std::optional<Engine::Vector2> TrySelectDensestPosition(Engine::Vector2 origin, const EnemyList& enemies,
                                                                   float range, float clusterRadius, bool canAttackAir,
                                                                   const PlaceList* places = nullptr);
    // Ties go to the one nearer to origin, then to the earlier one.
    static Enemy SelectDensestEnemy(Engine::Vector2 origin, const EnemyList& enemies, float range, float clusterRadius,
                                    bool canSeeStealth, bool canAttackAir);
    static Enemy SelectHighestHpEnemy(const EnemyList& enemies, bool canSeeStealth, bool canAttackAir);
    // By maximum hit points, the earlier one on a tie.
    static Enemy SelectHighestHpEnemy(Engine::Vector2 origin, const EnemyList& enemies, float range, bool canSeeStealth,
                                      bool canAttackAir);
    // Up to `count` in range, highest maximum hit points first, equals in list order.
    static void SelectHighestHpDistinctEnemies(Engine::Vector2 origin, const EnemyList& enemies, float range,
                                               std::int32_t count, EnemyList& output, bool canAttackAir,
                                               const PlaceList* places = nullptr);
    // Whether a targetable enemy stands in range, stealth unseen: whether the nearest and ranked rules
    // would pick any.
    static bool AnyTargetableInRange(Engine::Vector2 origin, const EnemyList& enemies, float range, bool canAttackAir,
                                     const PlaceList* places = nullptr);
    // Up to `count` in range, nearest first, equals in list order.
    static void SelectNearestDistinctEnemies(Engine::Vector2 origin, const EnemyList& enemies, float range,
                                             std::int32_t count, EnemyList& output, bool canAttackAir,
                                             const PlaceList* places = nullptr);

private:
    // Up to `count` targetable enemies in range, lowest rank first, equals in list order; the rank is
    // given each enemy and its place.
    static void SelectRanked(Engine::Vector2 origin, const EnemyList& enemies, float range, std::int32_t count,
                             EnemyList& output, bool canAttackAir, const PlaceList* places,
                             const std::function<double(const EnemyFacade&, Engine::Vector2)>& rank);
};

} // namespace Quellmark
