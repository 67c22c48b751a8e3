#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/configs/SkillGachaConfigs.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark::Contracts {

// One line of a pull's result: a skill by config id with its count, or a currency with its amount.
struct SkillGachaResultEntry
{
    SkillGachaRewardKind Kind = SkillGachaRewardKind::Empty;
    // The skill's config id for a skill, 0 for a currency.
    std::int32_t RewardId = 0;
    std::int32_t Amount = 0;
    // The pull unlocked the skill.
    bool IsNewSkill = false;
};

// What a paid call gave: the skills by grade, then element, then the currencies.
struct SkillGachaPullResult
{
    std::vector<SkillGachaResultEntry> Entries;
};

// The lobby skill gacha: unidentified skill tickets turned into skills of the collection and bonus
// currencies, with pity guarantees for grades 4 to 6.
class ISkillGachaService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkillGachaService> Declared{"Quellmark.Contracts",
                                                                                    "ISkillGachaService"};

    virtual ~ISkillGachaService() = default;

    virtual std::int32_t SinglePullCost() const = 0;
    virtual std::int32_t TenPullCost() const = 0;
    // Nothing when the tickets fall short; the service has told the player then.
    virtual std::optional<SkillGachaPullResult> TryPullSingle() = 0;
    virtual std::optional<SkillGachaPullResult> TryPullTen() = 0;
    // The rows the draw uses, the built-in ones where the tables are empty.
    virtual const std::vector<SkillGachaGradeCountConfig>& GetGradeCountConfigs() const = 0;
    virtual const std::vector<SkillGachaItemConfig>& GetItemConfigs() const = 0;
};

} // namespace Quellmark::Contracts
