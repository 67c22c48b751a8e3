/*
 * Keeps the three skill elements' upgrade tracks and works out which element leads by level. Both
 * classes index their arrays with ToSkillIndex, and an element that maps below 0 is ignored or
 * answered with null. In the tracker each level change and each reset ends in RefreshLeader, which
 * sets the observable leader.
 */
#include "game/battle/upgrades/SkillElementUpgradeRegistry.h"

#include "game/battle/upgrades/ISkillElementUpgradeService.h"
#include "game/data/types/ElementTypeExtensions.h"

namespace Quellmark {

// The order of the tracks must match the indices from ToSkillIndex, since Get relies on them
// alone.
SkillElementUpgradeRegistry::SkillElementUpgradeRegistry(std::shared_ptr<ISkillElementUpgradeService> fire,
                                                         std::shared_ptr<ISkillElementUpgradeService> ice,
                                                         std::shared_ptr<ISkillElementUpgradeService> thunder)
    : _tracks{std::move(fire), std::move(ice), std::move(thunder)}
{}

ISkillElementUpgradeService* SkillElementUpgradeRegistry::Get(ElementType element) const
{
    const std::int32_t index = ToSkillIndex(element);
    return index < 0 ? nullptr : _tracks[static_cast<std::size_t>(index)].get();
}

void SkillElementUpgradeRegistry::ResetAllToBaseline()
{
    for (const auto& track : _tracks)
        if (track)
            track->ResetToBaseline();
}

SkillElementRankTracker::SkillElementRankTracker()
{
    Reset();
}

void SkillElementRankTracker::RecordLevel(ElementType element, std::int32_t level)
{
    const std::int32_t index = ToSkillIndex(element);
    if (index < 0 || _levels[index] == level)
        return;
    _reachedSequences[index] = level > _levels[index] ? ++_sequenceCounter : 0;
    _levels[index] = level;
    RefreshLeader();
}

void SkillElementRankTracker::Reset()
{
    _levels.fill(BaselineLevel);
    _reachedSequences.fill(0);
    _sequenceCounter = 0;
    RefreshLeader();
}

void SkillElementRankTracker::RefreshLeader()
{
    ElementType leader = TieBreakOrder[0];
    for (std::size_t i = 1; i < TieBreakOrder.size(); ++i)
    {
        const ElementType candidate = TieBreakOrder[i];
        const std::int32_t c = ToSkillIndex(candidate);
        const std::int32_t l = ToSkillIndex(leader);
        // At equal levels the smaller sequence leads: Fire reaching 2 first (sequence 1) stays
        // ahead of Ice reaching 2 next (sequence 2). Equal sequences are both 0, and the earlier
        // in TieBreakOrder keeps the lead.
        if (_levels[c] > _levels[l] || (_levels[c] == _levels[l] && _reachedSequences[c] < _reachedSequences[l]))
            leader = candidate;
    }
    if (_topElement.Value() != leader)
        _topElement.SetValue(leader);
}

} // namespace Quellmark
