/*
 * Builds asset addresses from a fixed prefix and a variable ending, and cuts an address back to
 * its table name.
 */
#include "game/data/configs/AddressableKeys.h"

namespace Quellmark {

std::string AddressableKeys::GroundZone(std::string_view elementId)
{
    return std::string(GroundZonePrefix) + std::string(elementId);
}

std::string AddressableKeys::SkillCellBackground(std::int32_t grade)
{
    return std::string(SkillCellBackgroundPrefix) + std::to_string(grade);
}

std::string AddressableKeys::SkillGradeFrame(std::int32_t grade)
{
    // The upper bound follows the suffix array, so a suffix added there opens the next grade
    // without a change here.
    if (grade < 1 || grade > static_cast<std::int32_t>(SkillGradeFrameSuffixes.size()))
        return {};
    // Grades count from 1 and the array from 0: grade 3 reads index 2 and ends in "rare".
    return std::string(SkillGradeFramePrefix) + std::string(SkillGradeFrameSuffixes[grade - 1]);
}

std::string ChartingTableNames::FromAddressableKey(std::string_view addressableKey)
{
    auto slash = addressableKey.rfind('/');
    if (slash == std::string_view::npos)
        return std::string(addressableKey);
    // In "Configs/GoldShopConfigs" the slash is at 7, so the name starts at 8. An address that
    // ends in a slash gives an empty name.
    return std::string(addressableKey.substr(slash + 1));
}

} // namespace Quellmark
