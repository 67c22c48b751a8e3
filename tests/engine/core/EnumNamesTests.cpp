/*
 * Checks the conversion between enum values and text in both directions, for an enum with a
 * registered name list and for one without. Values lacking a name fall back to their number, and
 * parsing accepts such numbers as long as they fit the underlying type.
 */
#include "engine/core/EnumNames.h"

#include <gtest/gtest.h>

namespace EnumTesting {

enum class Reward : std::int32_t
{
    None = 0,
    Gold = 2,
    Gem = 3,
    Stamina = 7,
    // Shares its number with Stamina. The earlier name is the one printed, while both names parse.
    Alias = 7,
    ResonanceStone = 10,
};
ENGINE_ENUM_NAMES(Reward, None, Gold, Gem, Stamina, Alias, ResonanceStone)

enum class Bare : std::uint8_t
{
    Zero,
    One,
};

} // namespace EnumTesting

using namespace Engine;
using EnumTesting::Bare;
using EnumTesting::Reward;

TEST(EnumNames, NamesAndNumbersBothWays)
{
    EXPECT_EQ(EnumToString(Reward::Gem), "Gem");
    EXPECT_EQ(EnumToString(Reward::Alias), "Stamina");
    // Stored numbers keep their gaps: an unnamed value prints as its number.
    EXPECT_EQ(EnumToString(static_cast<Reward>(9)), "9");
    EXPECT_EQ(EnumToString(static_cast<Reward>(-4)), "-4");
    EXPECT_FALSE(EnumName(static_cast<Reward>(9)));
    // Without a name list the number is printed, as a digit and not as the character with code 1.
    EXPECT_EQ(EnumToString(Bare::One), "1");

    EXPECT_EQ(TryParseEnum<Reward>("ResonanceStone"), Reward::ResonanceStone);
    EXPECT_EQ(TryParseEnum<Reward>("Alias"), Reward::Stamina);
    EXPECT_EQ(TryParseEnum<Reward>("9"), static_cast<Reward>(9));
    EXPECT_EQ(TryParseEnum<Reward>("-12"), static_cast<Reward>(-12));
    EXPECT_FALSE(TryParseEnum<Reward>("gold"));
    EXPECT_EQ(TryParseEnum<Reward>("gold", true), Reward::Gold);
    EXPECT_FALSE(TryParseEnum<Reward>(""));
    EXPECT_FALSE(TryParseEnum<Reward>("Gold "));
    // Above 2147483647, the largest value of the 32-bit underlying type, so it is refused instead
    // of wrapped. 256 fails likewise for the 8-bit enum.
    EXPECT_FALSE(TryParseEnum<Reward>("3000000000"));
    EXPECT_FALSE(TryParseEnum<Bare>("256"));
    EXPECT_EQ(TryParseEnum<Bare>("1"), Bare::One);
    EXPECT_FALSE(TryParseEnum<Bare>("One"));

    const auto& entries = EnumNamesOf(Reward{}).Entries();
    // The alias keeps its own entry, so six names stand for five distinct values.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[5].Name, "ResonanceStone");
    EXPECT_EQ(entries[5].Value, 10);
}
