#pragma once

#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Quellmark {

// Costs and ad labels as rich text that leads with the inline sprite of their currency.
class CurrencySpriteHelper final
{
public:
    CurrencySpriteHelper() = delete;

    static constexpr std::string_view AmountFormat = "N0";
    static constexpr std::string_view AdSpriteName = "icon_ads";
    static constexpr std::string_view AdRemovedSpriteName = "icon_ads_removed";
    // The only kinds with an inline sprite.
    static const std::map<StageRewardType, std::string_view> SpriteNameByType;

    // Empty for a kind without an inline sprite.
    static std::string GetSpriteName(StageRewardType type);
    // The sprite's tag directly followed by the text; the bare text without a sprite.
    static std::string Format(std::string_view spriteName, std::string_view text);
    // A kind without a sprite gives the bare number.
    // `grouped` false writes the amount as plain digits, for a screen whose price is given so ("1000").
    static std::string FormatCost(StageRewardType type, std::int32_t amount, bool grouped = true);
    // The ad sprite, or the one of removed ads while a membership removes them, before the label; no
    // label at all reads as the localized "free".
    static std::string FormatAdFree(std::optional<std::string> label = std::nullopt);
};

} // namespace Quellmark
