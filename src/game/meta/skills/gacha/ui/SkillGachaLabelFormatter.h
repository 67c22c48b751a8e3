#pragma once

#include "game/contracts/GameForward.h"
#include "game/data/configs/SkillGachaConfigs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quellmark::Ui {

// The texts of the skill gacha's rates. A percent is written with up to four decimals and no trailing
// zeros (0.2431, 16.8069, 55).
class SkillGachaLabelFormatter final
{
public:
    SkillGachaLabelFormatter() = delete;

    // "x5: 16.8069%": the chance of drawing that many skills of a grade.
    static std::string FormatCountProbability(const ILocalizationService& texts, std::int32_t count, float percent);
    static std::string FormatItemProbability(const ILocalizationService& texts, float percent);
    // A name with its amount: "Gold x3000".
    static std::string FormatCountLabel(const ILocalizationService& texts, std::string_view nameKey,
                                        std::int32_t amount);
    static std::string_view ResolveItemNameKey(SkillGachaRewardKind kind);
    // Nothing for a kind without an icon of its own.
    static std::optional<std::string_view> ResolveItemIconAddress(SkillGachaRewardKind kind);
};

} // namespace Quellmark::Ui
