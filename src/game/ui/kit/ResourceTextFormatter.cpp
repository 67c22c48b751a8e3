/*
 * Builds rich-text strings for resource amounts: an amount is shortened to a K, M or B text, an
 * inline sprite tag goes in front, and a colour pair may wrap both. The public formatters build on
 * each other, so a change to FormatAmount or GetSpriteName reaches every text that carries a
 * sprite. Nothing is stored between calls.
 */
#include "game/ui/kit/ResourceTextFormatter.h"

#include "engine/core/Format.h"
#include "engine/core/GroupedNumberCulture.h"

namespace Quellmark {

namespace {

std::string SpriteTag(ResourceIconType type)
{
    return "<sprite name=\"" + ResourceTextFormatter::GetSpriteName(type) + "\">";
}

std::string Scaled(std::uint64_t amount, double unit, const char* suffix)
{
    // One decimal at most, with the decimal mark of the language that groups the amounts.
    return Engine::FormatValue(static_cast<double>(amount) / unit, "0.#", Engine::GroupedNumberCulture()) + suffix;
}

} // namespace

std::string ResourceTextFormatter::GetSpriteName(ResourceIconType type)
{
    // Without a default case a compiler can warn when a new resource has no name here.
    switch (type)
    {
    case ResourceIconType::Health: return std::string(HealthSpriteName);
    case ResourceIconType::Mineral: return std::string(MineralSpriteName);
    case ResourceIconType::Gas: return std::string(GasSpriteName);
    }
    return "";
}

std::string ResourceTextFormatter::FormatAmount(std::int64_t amount)
{
    // Through the unsigned magnitude, so that the smallest value has a text too.
    const std::uint64_t magnitude =
        amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    std::string text;
    // Tested from the largest unit down, so the first match wins: 1,234,567 fails the billion
    // test, passes the million one and reads 1.2M.
    if (magnitude >= 1'000'000'000)
        text = Scaled(magnitude, 1e9, "B");
    else if (magnitude >= 1'000'000)
        text = Scaled(magnitude, 1e6, "M");
    else if (magnitude >= 1'000)
        text = Scaled(magnitude, 1e3, "K");
    else
        text = std::to_string(magnitude);
    // The unit was chosen without the sign, which returns here: -1500 is scaled to 1.5K and reads
    // -1.5K.
    return amount < 0 ? "-" + text : text;
}

std::string ResourceTextFormatter::Format(ResourceIconType type, std::int64_t amount)
{
    return SpriteTag(type) + FormatAmount(amount);
}

std::string ResourceTextFormatter::FormatPlus(ResourceIconType type, std::int64_t amount)
{
    return SpriteTag(type) + " +" + FormatAmount(amount);
}

std::string ResourceTextFormatter::FormatWithSufficiency(ResourceIconType type, std::int64_t amount, bool sufficient)
{
    return std::string(sufficient ? SufficientColorPrefix : InsufficientColorPrefix) + Format(type, amount) +
           std::string(ColorSuffix);
}

} // namespace Quellmark
