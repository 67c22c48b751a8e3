#include "game/battle/skills/patterns/TargetSelector.h"

#include "framework/services/IRngService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/data/models/EnemyModel.h"

#include <limits>

namespace Quellmark {

namespace {

using Engine::Vector2;

float SqrDistance(Vector2 a, Vector2 b)
{
    return (a - b).SqrLength();
}

bool InRange(Vector2 origin, const TargetSelector::Enemy& enemy, float range)
{
    return SqrDistance(origin, enemy->Position()) <= range * range;
}

bool SameEnemy(const TargetSelector::Enemy& a, const TargetSelector::Enemy& b)
{
    return a && b && a->InstanceId() == b->InstanceId();
}

// The other targetable enemies within the cluster radius of the enemy.
int CountNeighbours(const TargetSelector::Enemy& enemy, const TargetSelector::EnemyList& enemies, float clusterRadius,
                    bool canSeeStealth, bool canAttackAir)
{
    auto neighbours = 0;
    for (const auto& other : enemies)
        if (!SameEnemy(other, enemy) && TargetSelector::IsTargetable(other, canSeeStealth, canAttackAir) &&
            InRange(enemy->Position(), other, clusterRadius))
            ++neighbours;
    return neighbours;
}

} // namespace

bool TargetSelector::IsTargetable(const Enemy& enemy, bool canSeeStealth, bool canAttackAir)
{
    if (!enemy || !enemy->IsAlive())
        return false;
    if (const auto& model = enemy->Model(); model && model->Debuffs.Has(DebuffType::MindControl))
        return false;
    if (enemy->IsStealthed() && !canSeeStealth)
        return false;
    return !enemy->IsAir() || canAttackAir;
}

TargetSelector::Enemy TargetSelector::SelectNearestEnemy(Vector2 origin, const EnemyList& enemies, float range,
                                                         const Enemy& exclude, bool canSeeStealth, bool canAttackAir)
{
    Enemy nearest;
    Enemy nearestStealthed;
    auto best = std::numeric_limits<float>::infinity();
    auto bestStealthed = std::numeric_limits<float>::infinity();
    for (const auto& enemy : enemies)
    {
        if (!IsTargetable(enemy, canSeeStealth, canAttackAir) || SameEnemy(enemy, exclude))
            continue;
        const auto distance = SqrDistance(origin, enemy->Position());
        if (distance > range * range)
            continue;
        if (distance <= best)
        {
            best = distance;
            nearest = enemy;
        }
        if (canSeeStealth && enemy->IsStealthed() && distance <= bestStealthed)
        {
            bestStealthed = distance;
            nearestStealthed = enemy;
        }
    }
    return nearestStealthed ? nearestStealthed : nearest;
}

TargetSelector::Enemy TargetSelector::SelectNearestEnemy(Vector2 priorityOrigin, Vector2 rangeOrigin,
                                                         const EnemyList& enemies, float range, const Enemy& exclude,
                                                         bool canSeeStealth, bool canAttackAir)
{
    Enemy nearest;
    Enemy nearestStealthed;
    auto best = std::numeric_limits<float>::infinity();
    auto bestStealthed = std::numeric_limits<float>::infinity();
    for (const auto& enemy : enemies)
    {
        if (!IsTargetable(enemy, canSeeStealth, canAttackAir) || SameEnemy(enemy, exclude) ||
            !InRange(rangeOrigin, enemy, range))
            continue;
        const auto distance = SqrDistance(priorityOrigin, enemy->Position());
        if (distance < best)
        {
            best = distance;
            nearest = enemy;
        }
        if (canSeeStealth && enemy->IsStealthed() && distance < bestStealthed)
        {
            bestStealthed = distance;
            nearestStealthed = enemy;
        }
    }
    return nearestStealthed ? nearestStealthed : nearest;
}

TargetSelector::Enemy TargetSelector::SelectNearestEnemy(Vector2 origin, const EnemyList& enemies, bool canAttackAir,
                                                         const std::unordered_set<std::int32_t>& excludeInstanceIds)
{
    Enemy nearest;
    auto best = std::numeric_limits<float>::infinity();
    for (const auto& enemy : enemies)
    {
        if (!IsTargetable(enemy, false, canAttackAir) || excludeInstanceIds.contains(enemy->InstanceId()))
            continue;
        if (const auto distance = SqrDistance(origin, enemy->Position()); distance < best)
        {
            best = distance;
            nearest = enemy;
        }
    }
    return nearest;
}

TargetSelector::Enemy TargetSelector::SelectNearestEnemy(Vector2 origin, const EnemyList& enemies, float range,
                                                         bool canAttackAir)
{
    return SelectNearestEnemy(origin, enemies, range, Enemy{}, false, canAttackAir);
}

void TargetSelector::SelectRandomEnemies(Vector2 origin, const EnemyList& enemies, float range, std::int32_t count,
                                         Tavrik::Services::IRngService& rng, EnemyList& output, bool canAttackAir)
{
    output.clear();
    for (const auto& enemy : enemies)
        if (IsTargetable(enemy, false, canAttackAir) && InRange(origin, enemy, range))
            output.push_back(enemy);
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
                                                                float clusterRadius, bool canAttackAir)
{
    // Unlike the densest enemy, a tie goes to the earlier one whatever its distance.
    Enemy densest;
    auto bestCount = -1;
    for (const auto& enemy : enemies)
    {
        if (!IsTargetable(enemy, false, canAttackAir) || !InRange(origin, enemy, range))
            continue;
        if (const auto neighbours = CountNeighbours(enemy, enemies, clusterRadius, false, canAttackAir);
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
    Enemy densest;
    auto bestCount = -1;
    auto bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& enemy : enemies)
    {
        if (!IsTargetable(enemy, canSeeStealth, canAttackAir) || !InRange(origin, enemy, range))
            continue;
        const auto neighbours = CountNeighbours(enemy, enemies, clusterRadius, canSeeStealth, canAttackAir);
        const auto distance = SqrDistance(origin, enemy->Position());
        if (neighbours > bestCount || (neighbours == bestCount && distance < bestDistance))
        {
            bestCount = neighbours;
            bestDistance = distance;
            densest = enemy;
        }
    }
    return densest;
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
    Enemy highest;
    auto best = std::numeric_limits<std::int64_t>::min();
    for (const auto& enemy : enemies)
    {
        if (!IsTargetable(enemy, canSeeStealth, canAttackAir) || !InRange(origin, enemy, range))
            continue;
        if (const auto maxHp = enemy->Model()->MaxHp; !highest || maxHp > best)
        {
            best = maxHp;
            highest = enemy;
        }
    }
    return highest;
}

void TargetSelector::SelectHighestHpDistinctEnemies(Vector2 origin, const EnemyList& enemies, float range,
                                                    std::int32_t count, EnemyList& output, bool canAttackAir)
{
    // Ranked by maximum hit points, highest first.
    SelectRanked(origin, enemies, range, count, output, canAttackAir,
                 [](const Enemy& enemy) { return -static_cast<double>(enemy->Model()->MaxHp); });
}

void TargetSelector::SelectNearestDistinctEnemies(Vector2 origin, const EnemyList& enemies, float range,
                                                  std::int32_t count, EnemyList& output, bool canAttackAir)
{
    SelectRanked(origin, enemies, range, count, output, canAttackAir,
                 [origin](const Enemy& enemy) { return static_cast<double>(SqrDistance(origin, enemy->Position())); });
}

void TargetSelector::SelectRanked(Vector2 origin, const EnemyList& enemies, float range, std::int32_t count,
                                  EnemyList& output, bool canAttackAir, const std::function<double(const Enemy&)>& rank)
{
    output.clear();
    if (count <= 0)
        return;
    for (const auto& enemy : enemies)
    {
        if (!IsTargetable(enemy, false, canAttackAir) || !InRange(origin, enemy, range))
            continue;
        // Before the first kept enemy that ranks strictly lower, so that equals keep the list's order.
        const auto value = rank(enemy);
        std::size_t at = 0;
        while (at < output.size() && rank(output[at]) <= value)
            ++at;
        if (at >= static_cast<std::size_t>(count))
            continue;
        output.insert(output.begin() + static_cast<std::ptrdiff_t>(at), enemy);
        if (output.size() > static_cast<std::size_t>(count))
            output.pop_back();
    }
}

} // namespace Quellmark
