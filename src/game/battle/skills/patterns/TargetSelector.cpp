#include "game/battle/skills/patterns/TargetSelector.h"

#include "engine/scene/Transform.h"
#include "framework/services/IRngService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/data/models/EnemyModel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace Quellmark {

namespace {

using Engine::Vector2;

// Each rule reads an enemy through one look-up of its handle: a dead handle gives null.
const EnemyFacade* Live(const TargetSelector::Enemy& enemy)
{
    return enemy.TryGet();
}

float SqrDistance(Vector2 a, Vector2 b)
{
    return (a - b).SqrLength();
}

bool InRange(Vector2 origin, Vector2 position, float range)
{
    return SqrDistance(origin, position) <= range * range;
}

// Where the listed enemy at `at` stands: from the kept places when there are any, else read from it.
Vector2 PlaceAt(const TargetSelector::PlaceList* places, std::size_t at, const EnemyFacade& enemy)
{
    return places ? (*places)[at] : enemy.Position();
}

bool SameEnemy(const EnemyFacade* a, const EnemyFacade* b)
{
    return a && b && a->InstanceId() == b->InstanceId();
}

// The squared distance of every listed enemy from one point, kept while nothing has been placed anew
// and the list holds the same enemies in the same order: a frame's firings ask the same list from the
// same point many times, most of them finding nothing in range. A rule passes over an enemy whose kept
// distance already rules it out without reading it; the distance is the same float that the rule works
// out from the enemy's place, so it passes over exactly the enemies that it would have left. A point
// and list are kept only once they have been asked twice with nothing moved between, so a search asked
// once costs no more than before.
class SqrDistanceIndex final
{
public:
    // The distances in list order (a destroyed enemy's is NaN), or null on the first ask.
    const float* Of(const TargetSelector::EnemyList& enemies, Vector2 origin)
    {
        const auto now = Engine::Transform::ChangeCount();
        const Key key{&enemies,
                      enemies.data(),
                      enemies.size(),
                      std::bit_cast<std::uint32_t>(origin.X),
                      std::bit_cast<std::uint32_t>(origin.Y),
                      now};
        ++_clock;
        Entry* oldest = &_entries[0];
        for (auto& entry : _entries)
        {
            if (entry.Asked == key)
            {
                entry.LastUse = _clock;
                if (!entry.Built || !Holds(entry, enemies))
                    Build(entry, enemies, origin);
                return entry.Distances.data();
            }
            if (entry.LastUse < oldest->LastUse)
                oldest = &entry;
        }
        oldest->Asked = key;
        oldest->Built = false;
        oldest->LastUse = _clock;
        return nullptr;
    }

private:
    struct Key
    {
        const TargetSelector::EnemyList* List = nullptr;
        const TargetSelector::Enemy* Data = nullptr;
        std::size_t Size = 0;
        std::uint32_t X = 0;
        std::uint32_t Y = 0;
        std::uint64_t Changes = 0;
        bool operator==(const Key&) const = default;
    };
    struct Entry
    {
        Key Asked;
        bool Built = false;
        std::uint64_t LastUse = 0;
        std::vector<const EnemyFacade*> Enemies;
        std::vector<float> Distances;
    };

    static bool Holds(const Entry& entry, const TargetSelector::EnemyList& enemies)
    {
        for (std::size_t i = 0; i < enemies.size(); ++i)
            if (enemies[i].Raw() != entry.Enemies[i])
                return false;
        return true;
    }

    static void Build(Entry& entry, const TargetSelector::EnemyList& enemies, Vector2 origin)
    {
        entry.Enemies.clear();
        entry.Distances.clear();
        for (const auto& handle : enemies)
        {
            entry.Enemies.push_back(handle.Raw());
            const auto* enemy = Live(handle);
            entry.Distances.push_back(enemy ? SqrDistance(origin, enemy->Position())
                                            : std::numeric_limits<float>::quiet_NaN());
        }
        entry.Built = true;
    }

    std::array<Entry, 8> _entries;
    std::uint64_t _clock = 0;
};

SqrDistanceIndex& Distances()
{
    static SqrDistanceIndex index;
    return index;
}

// Whether the kept distance leaves the enemy out of a rule's range: only with a distance kept.
bool OutOfRange(const float* distances, std::size_t at, float sqrRange)
{
    return distances && !(distances[at] <= sqrRange);
}

// Each listed enemy's squared distance from the point where it is known without reading the enemy: from
// the places that the spawner keeps when there are any (the same float as from the enemy's own place,
// NaN for a destroyed one), else from the index's. A rule passes over the enemies that it rules out
// before it looks any of them up.
class KnownDistances final
{
public:
    KnownDistances(const TargetSelector::EnemyList& enemies, Vector2 origin, const TargetSelector::PlaceList* places)
        : _places(places)
        , _origin(origin)
        , _index(places ? nullptr : Distances().Of(enemies, origin))
    {}

    bool Known() const { return _places || _index; }
    float At(std::size_t at) const { return _places ? SqrDistance(_origin, (*_places)[at]) : _index[at]; }
    bool OutOfRange(std::size_t at, float sqrRange) const { return Known() && !(At(at) <= sqrRange); }

private:
    const TargetSelector::PlaceList* _places;
    Vector2 _origin;
    const float* _index;
};

// Whether no kept place stands within the range, told by one pass over the places: a rule then finds
// no one, since it passes over every enemy whose kept distance is not within its range.
bool NoneWithin(Vector2 origin, const TargetSelector::PlaceList* places, std::size_t count, float range)
{
    return places && !(TargetSelector::LeastSqrDistance(origin, *places, count) <= range * range);
}

bool Targetable(const EnemyFacade* enemy, bool canSeeStealth, bool canAttackAir)
{
    if (!enemy || !enemy->IsAlive())
        return false;
    if (const auto& model = enemy->Model(); model && model->Debuffs.Has(DebuffType::MindControl))
        return false;
    if (enemy->IsStealthed() && !canSeeStealth)
        return false;
    return !enemy->IsAir() || canAttackAir;
}

// The other targetable enemies within the cluster radius of the enemy.
int CountNeighbours(const EnemyFacade& enemy, const TargetSelector::EnemyList& enemies, float clusterRadius,
                    bool canSeeStealth, bool canAttackAir)
{
    const auto position = enemy.Position();
    auto neighbours = 0;
    for (const auto& handle : enemies)
    {
        const auto* other = Live(handle);
        if (!SameEnemy(other, &enemy) && Targetable(other, canSeeStealth, canAttackAir) &&
            InRange(position, other->Position(), clusterRadius))
            ++neighbours;
    }
    return neighbours;
}

} // namespace

float TargetSelector::LeastSqrDistance(Vector2 origin, const PlaceList& places, std::size_t count)
{
    // Eight running minima side by side and no branch on a place: a search that finds no one in reach
    // reads every place, and this is the pass that tells it so. A place that is not a number is never
    // less, so none of them is taken.
    constexpr std::size_t Lanes = 8;
    std::array<float, Lanes> least;
    least.fill(std::numeric_limits<float>::infinity());
    count = std::min(count, places.size());
    const auto* place = places.data();
    std::size_t i = 0;
    for (; i + Lanes <= count; i += Lanes)
        for (std::size_t lane = 0; lane < Lanes; ++lane)
        {
            const auto distance = SqrDistance(origin, place[i + lane]);
            least[lane] = distance < least[lane] ? distance : least[lane];
        }
    for (; i < count; ++i)
    {
        const auto distance = SqrDistance(origin, place[i]);
        least[0] = distance < least[0] ? distance : least[0];
    }
    auto all = least[0];
    for (std::size_t lane = 1; lane < Lanes; ++lane)
        all = least[lane] < all ? least[lane] : all;
    return all;
}

TargetSelector::NearestPlace TargetSelector::FindNearestPlace(Vector2 origin, const PlaceList& places,
                                                              std::size_t count)
{
    const auto least = LeastSqrDistance(origin, places, count);
    if (!(least < std::numeric_limits<float>::infinity()))
        return {least, 0, false};
    for (std::size_t i = 0;; ++i)
        if (SqrDistance(origin, places[i]) == least)
            return {least, i, true};
}

bool TargetSelector::IsTargetable(const Enemy& enemy, bool canSeeStealth, bool canAttackAir)
{
    return Targetable(Live(enemy), canSeeStealth, canAttackAir);
}

TargetSelector::Enemy TargetSelector::SelectNearestEnemy(Vector2 origin, const EnemyList& enemies, float range,
                                                         const Enemy& exclude, bool canSeeStealth, bool canAttackAir,
                                                         const PlaceList* places)
{
    const auto* excluded = Live(exclude);
    const Enemy* nearest = nullptr;
    const Enemy* nearestStealthed = nullptr;
    auto best = std::numeric_limits<float>::infinity();
    auto bestStealthed = std::numeric_limits<float>::infinity();
    if (NoneWithin(origin, places, enemies.size(), range))
        return {};
    const KnownDistances distances(enemies, origin, places);
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        if (distances.OutOfRange(i, range * range))
            continue;
        // The place first: only an enemy that would be the nearest so far needs the other questions.
        const auto& handle = enemies[i];
        const auto* enemy = Live(handle);
        if (!enemy)
            continue;
        const auto distance = SqrDistance(origin, PlaceAt(places, i, *enemy));
        if (distance > range * range || !(distance <= best || (canSeeStealth && distance <= bestStealthed)))
            continue;
        if (!Targetable(enemy, canSeeStealth, canAttackAir) || SameEnemy(enemy, excluded))
            continue;
        if (distance <= best)
        {
            best = distance;
            nearest = &handle;
        }
        if (canSeeStealth && enemy->IsStealthed() && distance <= bestStealthed)
        {
            bestStealthed = distance;
            nearestStealthed = &handle;
        }
    }
    if (nearestStealthed)
        return *nearestStealthed;
    return nearest ? *nearest : Enemy{};
}

TargetSelector::Enemy TargetSelector::SelectNearestEnemy(Vector2 priorityOrigin, Vector2 rangeOrigin,
                                                         const EnemyList& enemies, float range, const Enemy& exclude,
                                                         bool canSeeStealth, bool canAttackAir)
{
    const auto* excluded = Live(exclude);
    const Enemy* nearest = nullptr;
    const Enemy* nearestStealthed = nullptr;
    auto best = std::numeric_limits<float>::infinity();
    auto bestStealthed = std::numeric_limits<float>::infinity();
    const auto* distances = Distances().Of(enemies, rangeOrigin);
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        if (OutOfRange(distances, i, range * range))
            continue;
        const auto& handle = enemies[i];
        const auto* enemy = Live(handle);
        if (!enemy)
            continue;
        const auto position = enemy->Position();
        if (!InRange(rangeOrigin, position, range))
            continue;
        const auto distance = SqrDistance(priorityOrigin, position);
        if (!(distance < best || (canSeeStealth && distance < bestStealthed)))
            continue;
        if (!Targetable(enemy, canSeeStealth, canAttackAir) || SameEnemy(enemy, excluded))
            continue;
        if (distance < best)
        {
            best = distance;
            nearest = &handle;
        }
        if (canSeeStealth && enemy->IsStealthed() && distance < bestStealthed)
        {
            bestStealthed = distance;
            nearestStealthed = &handle;
        }
    }
    if (nearestStealthed)
        return *nearestStealthed;
    return nearest ? *nearest : Enemy{};
}

TargetSelector::Enemy TargetSelector::SelectNearestEnemy(Vector2 origin, const EnemyList& enemies, bool canAttackAir,
                                                         const std::unordered_set<std::int32_t>& excludeInstanceIds,
                                                         const PlaceList* places)
{
    if (places)
    {
        // The nearest kept place decides when its enemy may be targeted: the walk below would take the
        // first enemy at the least distance among those it may target.
        const auto first = FindNearestPlace(origin, *places, enemies.size());
        if (!first.Found)
            return {};
        const auto& handle = enemies[first.Index];
        if (const auto* enemy = Live(handle);
            Targetable(enemy, false, canAttackAir) && !excludeInstanceIds.contains(enemy->InstanceId()))
            return handle;
    }
    const Enemy* nearest = nullptr;
    auto best = std::numeric_limits<float>::infinity();
    const KnownDistances distances(enemies, origin, places);
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        // A kept distance no nearer than the nearest so far rules the enemy out as its place would.
        if (distances.Known() && !(distances.At(i) < best))
            continue;
        const auto& handle = enemies[i];
        const auto* enemy = Live(handle);
        if (!enemy)
            continue;
        const auto distance = SqrDistance(origin, PlaceAt(places, i, *enemy));
        if (!(distance < best) || !Targetable(enemy, false, canAttackAir) ||
            excludeInstanceIds.contains(enemy->InstanceId()))
            continue;
        best = distance;
        nearest = &handle;
    }
    return nearest ? *nearest : Enemy{};
}

TargetSelector::Enemy TargetSelector::SelectNearestEnemy(Vector2 origin, const EnemyList& enemies, float range,
                                                         bool canAttackAir)
{
    return SelectNearestEnemy(origin, enemies, range, Enemy{}, false, canAttackAir);
}

void TargetSelector::SelectRandomEnemies(Vector2 origin, const EnemyList& enemies, float range, std::int32_t count,
                                         Tavrik::Services::IRngService& rng, EnemyList& output, bool canAttackAir,
                                         const PlaceList* places)
{
    output.clear();
    if (NoneWithin(origin, places, enemies.size(), range))
        return;
    const KnownDistances distances(enemies, origin, places);
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        if (distances.OutOfRange(i, range * range))
            continue;
        if (const auto* enemy = Live(enemies[i]);
            Targetable(enemy, false, canAttackAir) && InRange(origin, PlaceAt(places, i, *enemy), range))
            output.push_back(enemies[i]);
    }
    const auto number = static_cast<std::int32_t>(output.size());
    if (count >= number)
        return;
    if (count <= 0)
    {
        output.clear();
        return;
    }
    for (std::int32_t i = 0; i < count; ++i)
        std::swap(output[static_cast<std::size_t>(i)], output[static_cast<std::size_t>(rng.Range(i, number, false))]);
    output.resize(static_cast<std::size_t>(count));
}

std::optional<Vector2> TargetSelector::TrySelectDensestPosition(Vector2 origin, const EnemyList& enemies, float range,
                                                                float clusterRadius, bool canAttackAir,
                                                                const PlaceList* places)
{
    // Unlike the densest enemy, a tie goes to the earlier one whatever its distance.
    const EnemyFacade* densest = nullptr;
    auto bestCount = -1;
    if (NoneWithin(origin, places, enemies.size(), range))
        return std::nullopt;
    const KnownDistances distances(enemies, origin, places);
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        if (distances.OutOfRange(i, range * range))
            continue;
        const auto* enemy = Live(enemies[i]);
        if (!Targetable(enemy, false, canAttackAir) || !InRange(origin, PlaceAt(places, i, *enemy), range))
            continue;
        if (const auto neighbours = CountNeighbours(*enemy, enemies, clusterRadius, false, canAttackAir);
            neighbours > bestCount)
        {
            bestCount = neighbours;
            densest = enemy;
        }
    }
    if (!densest)
        return std::nullopt;
    return densest->Position();
}

TargetSelector::Enemy TargetSelector::SelectDensestEnemy(Vector2 origin, const EnemyList& enemies, float range,
                                                         float clusterRadius, bool canSeeStealth, bool canAttackAir)
{
    const Enemy* densest = nullptr;
    auto bestCount = -1;
    auto bestDistance = std::numeric_limits<float>::infinity();
    const auto* distances = Distances().Of(enemies, origin);
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        if (OutOfRange(distances, i, range * range))
            continue;
        const auto& handle = enemies[i];
        const auto* enemy = Live(handle);
        if (!Targetable(enemy, canSeeStealth, canAttackAir))
            continue;
        const auto position = enemy->Position();
        if (!InRange(origin, position, range))
            continue;
        const auto neighbours = CountNeighbours(*enemy, enemies, clusterRadius, canSeeStealth, canAttackAir);
        const auto distance = SqrDistance(origin, position);
        if (neighbours > bestCount || (neighbours == bestCount && distance < bestDistance))
        {
            bestCount = neighbours;
            bestDistance = distance;
            densest = &handle;
        }
    }
    return densest ? *densest : Enemy{};
}

TargetSelector::Enemy TargetSelector::SelectHighestHpEnemy(const EnemyList& enemies, bool canSeeStealth,
                                                           bool canAttackAir)
{
    return SelectHighestHpEnemy(Vector2::Zero(), enemies, std::numeric_limits<float>::infinity(), canSeeStealth,
                                canAttackAir);
}

TargetSelector::Enemy TargetSelector::SelectHighestHpEnemy(Vector2 origin, const EnemyList& enemies, float range,
                                                           bool canSeeStealth, bool canAttackAir)
{
    const Enemy* highest = nullptr;
    auto best = std::numeric_limits<std::int64_t>::min();
    const auto* distances = Distances().Of(enemies, origin);
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        if (OutOfRange(distances, i, range * range))
            continue;
        const auto& handle = enemies[i];
        const auto* enemy = Live(handle);
        if (!Targetable(enemy, canSeeStealth, canAttackAir) || !InRange(origin, enemy->Position(), range))
            continue;
        if (const auto maxHp = enemy->Model()->MaxHp; !highest || maxHp > best)
        {
            best = maxHp;
            highest = &handle;
        }
    }
    return highest ? *highest : Enemy{};
}

void TargetSelector::SelectHighestHpDistinctEnemies(Vector2 origin, const EnemyList& enemies, float range,
                                                    std::int32_t count, EnemyList& output, bool canAttackAir,
                                                    const PlaceList* places)
{
    // Ranked by maximum hit points, highest first.
    SelectRanked(origin, enemies, range, count, output, canAttackAir, places,
                 [](const EnemyFacade& enemy, Vector2) { return -static_cast<double>(enemy.Model()->MaxHp); });
}

bool TargetSelector::AnyTargetableInRange(Vector2 origin, const EnemyList& enemies, float range, bool canAttackAir,
                                          const PlaceList* places)
{
    if (NoneWithin(origin, places, enemies.size(), range))
        return false;
    const KnownDistances distances(enemies, origin, places);
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        if (distances.OutOfRange(i, range * range))
            continue;
        const auto* enemy = Live(enemies[i]);
        if (enemy && InRange(origin, PlaceAt(places, i, *enemy), range) && Targetable(enemy, false, canAttackAir))
            return true;
    }
    return false;
}

void TargetSelector::SelectNearestDistinctEnemies(Vector2 origin, const EnemyList& enemies, float range,
                                                  std::int32_t count, EnemyList& output, bool canAttackAir,
                                                  const PlaceList* places)
{
    SelectRanked(
        origin, enemies, range, count, output, canAttackAir, places,
        [origin](const EnemyFacade&, Vector2 place) { return static_cast<double>(SqrDistance(origin, place)); });
}

void TargetSelector::SelectRanked(Vector2 origin, const EnemyList& enemies, float range, std::int32_t count,
                                  EnemyList& output, bool canAttackAir, const PlaceList* places,
                                  const std::function<double(const EnemyFacade&, Vector2)>& rank)
{
    output.clear();
    if (count <= 0)
        return;
    // The ranks of the kept enemies, beside them; kept from call to call so that a firing allocates nothing.
    static std::vector<double> ranks;
    ranks.clear();
    if (NoneWithin(origin, places, enemies.size(), range))
        return;
    const KnownDistances distances(enemies, origin, places);
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        if (distances.OutOfRange(i, range * range))
            continue;
        // Only an enemy that would rank among those kept needs the rest of the questions.
        const auto& handle = enemies[i];
        const auto* enemy = Live(handle);
        if (!enemy)
            continue;
        const auto place = PlaceAt(places, i, *enemy);
        if (!InRange(origin, place, range) || !enemy->IsAlive())
            continue;
        // Before the first kept enemy that ranks strictly lower, so that equals keep the list's order.
        const auto value = rank(*enemy, place);
        std::size_t at = 0;
        while (at < ranks.size() && ranks[at] <= value)
            ++at;
        if (at >= static_cast<std::size_t>(count) || !Targetable(enemy, false, canAttackAir))
            continue;
        output.insert(output.begin() + static_cast<std::ptrdiff_t>(at), handle);
        ranks.insert(ranks.begin() + static_cast<std::ptrdiff_t>(at), value);
        if (output.size() > static_cast<std::size_t>(count))
        {
            output.pop_back();
            ranks.pop_back();
        }
    }
}

} // namespace Quellmark
