/*
 * Picks a random trait and its value from rows grouped by grade at construction. A draw rolls the
 * grade first, gathers the rows of that grade that are not excluded, picks one of them evenly and
 * rolls its value last. The weight table is only referenced, so it must outlive the pipeline.
 */
#include "game/meta/traits/TraitDrawPipeline.h"

#include "engine/core/Error.h"
#include "framework/services/IRngService.h"
#include "game/meta/traits/TraitGradeWeightTable.h"

namespace Quellmark {

namespace {

std::shared_ptr<Tavrik::Services::IRngService> RequiredRng(std::shared_ptr<Tavrik::Services::IRngService> rng)
{
    if (!rng)
        throw Engine::ArgumentNullError("rng");
    return rng;
}

const TraitGradeWeightTable& RequiredTable(const TraitGradeWeightTable* table)
{
    if (!table)
        throw Engine::ArgumentNullError("weightTable");
    return *table;
}

constexpr std::int32_t GradeCount = static_cast<std::int32_t>(TraitGradeWeightTable::GradeCount);

} // namespace

// The comma runs both null checks before any member uses its argument. The check takes a copy of
// the pointer, which leaves the original to be moved into its member afterwards.
TraitDrawPipeline::TraitDrawPipeline(const std::vector<TraitConfig>* traitConfigs,
                                     const TraitGradeWeightTable* weightTable,
                                     std::shared_ptr<Tavrik::Services::IRngService> rng)
    : _weightTable((RequiredRng(rng), RequiredTable(weightTable)))
    , _rng(std::move(rng))
{
    if (!traitConfigs)
        return;
    for (const auto& row : *traitConfigs)
    {
        auto grade = static_cast<std::int32_t>(row.Grade);
        // A row whose grade lies outside the table is left out and can never be drawn.
        if (grade >= 0 && grade < GradeCount)
            _byGrade[grade].push_back(row);
    }
}

// Each part becomes unsigned 32-bit before it is widened; otherwise a negative target would fill
// the high half with ones. Effect 3 with target 7 gives 3 * 2^32 + 7 = 12884901895.
std::uint64_t TraitDrawPipeline::MakeExclusionKey(TraitEffectType effectType, std::int32_t targetUnitId)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(effectType)) << 32) |
           static_cast<std::uint32_t>(targetUnitId);
}

// A drawn grade index of 2 tries 2, 1, 0 and then 3 upward, so exclusions lower the grade before
// they raise it.
std::optional<TraitDraw> TraitDrawPipeline::TryDraw(bool usePremiumTable,
                                                    const std::unordered_set<std::uint64_t>* excludedKeys)
{
    auto drawn = static_cast<std::int32_t>(DrawGrade(usePremiumTable));
    for (auto grade = drawn; grade >= 0; --grade)
        if (auto pick = TryPickFromGrade(grade, excludedKeys))
            return pick;
    for (auto grade = drawn + 1; grade < GradeCount; ++grade)
        if (auto pick = TryPickFromGrade(grade, excludedKeys))
            return pick;
    return std::nullopt;
}

// Walks the running sum of the weights until it passes the roll. With weights 50, 30 and 20, a
// roll of 60 is not below 50 but is below 80, so index 1 wins. A total below 1 gives C without a
// roll.
TraitGrade TraitDrawPipeline::DrawGrade(bool usePremiumTable)
{
    auto total = _weightTable.GetTotal(usePremiumTable);
    if (total < 1)
        return TraitGrade::C;
    auto roll = _rng->Range(0, total);
    auto weights = _weightTable.GetWeights(usePremiumTable);
    std::int64_t sum = 0;
    for (std::int32_t grade = 0; grade < GradeCount; ++grade)
    {
        sum += weights[grade];
        if (roll < sum)
            return static_cast<TraitGrade>(grade);
    }
    return TraitGrade::SS;
}

std::optional<TraitDraw> TraitDrawPipeline::TryPickFromGrade(std::int32_t grade,
                                                             const std::unordered_set<std::uint64_t>* excludedKeys)
{
    // The buffer is reused between draws and points into the grade lists, which do not change
    // after construction.
    _candidateBuffer.clear();
    for (const auto& row : _byGrade[grade])
        if (!excludedKeys || !excludedKeys->contains(MakeExclusionKey(row.EffectType, row.TargetUnitId)))
            _candidateBuffer.push_back(&row);
    if (_candidateBuffer.empty())
        return std::nullopt;
    const auto& row = *_candidateBuffer[_rng->Range(0, static_cast<std::int32_t>(_candidateBuffer.size()))];
    return TraitDraw{.TraitId = row.Id, .Value = RollValue(row)};
}

std::int32_t TraitDrawPipeline::RollValue(const TraitConfig& row)
{
    // Equal or reversed bounds give the minimum without using a random number.
    if (row.MinValue < row.MaxValue)
        return _rng->Range(row.MinValue, row.MaxValue, true);
    return row.MinValue;
}

} // namespace Quellmark
