#pragma once

#include "framework/FrameworkForward.h"
#include "game/data/configs/TraitConfigs.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace Quellmark {

class TraitGradeWeightTable;

// One drawn trait and its rolled value.
struct TraitDraw
{
    std::int32_t TraitId = 0;
    std::int32_t Value = 0;
};

// Draws a trait: a grade by weight, then a row of that grade that no other slot's effect and target
// already hold, then its value. An emptied grade gives way to the lower grades, then the higher ones.
class TraitDrawPipeline final
{
public:
    // Throws ArgumentNullError "rng" or "weightTable" for a missing one; no rows leave every grade empty.
    TraitDrawPipeline(const std::vector<TraitConfig>* traitConfigs, const TraitGradeWeightTable* weightTable,
                      std::shared_ptr<Tavrik::Services::IRngService> rng);

    // The effect type in the high half and the target unit in the low.
    static std::uint64_t MakeExclusionKey(TraitEffectType effectType, std::int32_t targetUnitId);

    // None when no grade has a row left; a missing set excludes nothing.
    std::optional<TraitDraw> TryDraw(bool usePremiumTable, const std::unordered_set<std::uint64_t>* excludedKeys);

private:
    TraitGrade DrawGrade(bool usePremiumTable);
    std::optional<TraitDraw> TryPickFromGrade(std::int32_t grade,
                                              const std::unordered_set<std::uint64_t>* excludedKeys);
    std::int32_t RollValue(const TraitConfig& row);

    std::array<std::vector<TraitConfig>, 5> _byGrade;
    std::vector<const TraitConfig*> _candidateBuffer;
    const TraitGradeWeightTable& _weightTable;
    std::shared_ptr<Tavrik::Services::IRngService> _rng;
};

} // namespace Quellmark
