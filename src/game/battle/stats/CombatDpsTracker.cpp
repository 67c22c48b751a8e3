/*
 * Accumulates damage, hits and presence time per source in two tables, one for skills and one for
 * units, held with a version and a start time in one shared state. Damage passes through
 * Accumulate and presence through SetActive; both start the battle clock if it is not yet running
 * and raise the version when they change something. Snapshots copy a table out and count spans
 * that are still open up to the present moment. The version follows recorded changes, not the mere
 * passing of time.
 */
#include "game/battle/stats/CombatDpsTracker.h"

#include "engine/async/Loop.h"
#include "engine/core/Numbers.h"

#include <algorithm>
#include <unordered_map>

namespace Quellmark {
namespace {

// Finished spans are summed in AccumulatedActive, while an open one is known only by its start. A
// source present from 10 to 14 and again from 20 has 4 accumulated, and reads as 7 at time 23.
struct SourceStat
{
    std::int32_t ConfigId = 0;
    std::int64_t TotalDamage = 0;
    std::int64_t HitCount = 0;
    double AccumulatedActive = 0;
    // -1 while inactive.
    double ActiveSince = -1;

    bool IsActive() const { return ActiveSince >= 0; }
};

// Sources in the order first seen, with an index by config id.
class SourceTable
{
public:
    // The pointer leads into the vector, so it holds only until the next source is added or the
    // table is cleared.
    SourceStat* Find(std::int32_t configId)
    {
        const auto found = _index.find(configId);
        return found == _index.end() ? nullptr : &_stats[found->second];
    }

    SourceStat& FindOrAdd(std::int32_t configId)
    {
        if (SourceStat* stat = Find(configId))
            return *stat;
        // The size before the push is the position the new entry will take: with two sources
        // stored, the third gets index 2. Swapping these two lines would make the index point one
        // past it.
        _index.emplace(configId, _stats.size());
        _stats.push_back(SourceStat{.ConfigId = configId});
        return _stats.back();
    }

    std::vector<SourceStat>& Stats() { return _stats; }

    void Clear()
    {
        // Both go together; an index left behind would point into an emptied vector.
        _stats.clear();
        _index.clear();
    }

private:
    std::vector<SourceStat> _stats;
    std::unordered_map<std::int32_t, std::size_t> _index;
};

struct TrackerState
{
    SourceTable Skills;
    SourceTable Units;
    std::int64_t Version = 0;
    // Negative means not started. Zero cannot serve for that, since it is a valid clock reading.
    double StartTime = -1;
};

TrackerState& State()
{
    static TrackerState state;
    return state;
}

void StartClockIfNeeded(TrackerState& state, double now)
{
    if (state.StartTime < 0)
        state.StartTime = now;
}

void Accumulate(SourceTable& table, std::int32_t configId, std::int64_t damage)
{
    auto& state = State();
    StartClockIfNeeded(state, CombatDpsTracker::Now());
    SourceStat& stat = table.FindOrAdd(configId);
    // Saturates at the limit of the 64-bit total instead of wrapping round to a negative number.
    stat.TotalDamage = Engine::SaturatingAdd(stat.TotalDamage, damage);
    stat.HitCount += 1;
    state.Version += 1;
}

void SetActive(SourceTable& table, std::int32_t configId, bool active)
{
    auto& state = State();
    SourceStat* stat = table.Find(configId);
    if (!stat)
    {
        // Closing a source never seen adds no row, so it stays out of the snapshots.
        if (!active)
            return;
        StartClockIfNeeded(state, CombatDpsTracker::Now());
        stat = &table.FindOrAdd(configId);
    }
    if (active)
    {
        // A repeated activation keeps the first start time; overwriting it would lose the time
        // since then.
        if (stat->IsActive())
            return;
        const double now = CombatDpsTracker::Now();
        StartClockIfNeeded(state, now);
        stat->ActiveSince = now;
        state.Version += 1;
        return;
    }
    if (!stat->IsActive())
        return;
    stat->AccumulatedActive += CombatDpsTracker::Now() - stat->ActiveSince;
    stat->ActiveSince = -1;
    state.Version += 1;
}

double ActiveSeconds(const SourceStat& stat, double now)
{
    double seconds = stat.AccumulatedActive;
    // A clock that reads earlier than the span's start adds nothing, rather than lowering the
    // total.
    if (stat.IsActive() && now - stat.ActiveSince > 0)
        seconds += now - stat.ActiveSince;
    return seconds;
}

void Snapshot(SourceTable& table, std::vector<DpsSourceSnapshot>& buffer)
{
    buffer.clear();
    // Read once, so that the open spans in one snapshot are measured to the same moment.
    const double now = CombatDpsTracker::Now();
    for (const SourceStat& stat : table.Stats())
        buffer.push_back(DpsSourceSnapshot{.ConfigId = stat.ConfigId,
                                           .TotalDamage = stat.TotalDamage,
                                           .HitCount = stat.HitCount,
                                           .ActiveSeconds = ActiveSeconds(stat, now)});
}

} // namespace

void CombatDpsTracker::AddSkillDamage(SkillId skillId, std::int64_t damage)
{
    if (damage <= 0)
        return;
    Accumulate(State().Skills, skillId.ToConfigId(), damage);
}

void CombatDpsTracker::AddUnitDamage(std::int32_t unitConfigId, std::int64_t damage)
{
    if (unitConfigId <= 0 || damage <= 0)
        return;
    Accumulate(State().Units, unitConfigId, damage);
}

void CombatDpsTracker::SetSkillActive(SkillId skillId, bool active)
{
    SetActive(State().Skills, skillId.ToConfigId(), active);
}

void CombatDpsTracker::SetUnitActive(std::int32_t unitConfigId, bool active)
{
    if (unitConfigId < 1)
        return;
    SetActive(State().Units, unitConfigId, active);
}

void CombatDpsTracker::DeactivateAllSkills()
{
    auto& state = State();
    const double now = Now();
    bool closedAny = false;
    for (SourceStat& stat : state.Skills.Stats())
    {
        if (!stat.IsActive())
            continue;
        stat.AccumulatedActive += now - stat.ActiveSince;
        stat.ActiveSince = -1;
        closedAny = true;
    }
    // One step for the whole batch, and none if no skill was active. Units are not touched.
    if (closedAny)
        state.Version += 1;
}

void CombatDpsTracker::SnapshotSkills(std::vector<DpsSourceSnapshot>& buffer)
{
    Snapshot(State().Skills, buffer);
}

void CombatDpsTracker::SnapshotUnits(std::vector<DpsSourceSnapshot>& buffer)
{
    Snapshot(State().Units, buffer);
}

void CombatDpsTracker::Reset()
{
    auto& state = State();
    state.Skills.Clear();
    state.Units.Clear();
    // Raised, not set back to 0, so that a reader comparing with the number it last saw notices
    // the reset.
    state.Version += 1;
    state.StartTime = -1;
}

std::int64_t CombatDpsTracker::Version()
{
    return State().Version;
}

double CombatDpsTracker::ElapsedSeconds()
{
    const auto& state = State();
    if (state.StartTime < 0)
        return 0;
    return std::max(0.0, Now() - state.StartTime);
}

double CombatDpsTracker::Now()
{
    const Engine::Loop* loop = Engine::Loop::TryCurrent();
    // Outside a running loop the time is 0.0, which still counts as a started clock.
    return loop ? loop->TimeAsDouble() : 0.0;
}

} // namespace Quellmark
