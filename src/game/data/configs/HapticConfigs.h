#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {

// The impact style of a vibration on phones whose haptics take a style rather than an amplitude.
enum class HapticIosStyle : std::int32_t
{
    Light = 0,
    Medium = 1,
    Heavy = 2,
    Soft = 3,
    Rigid = 4,
};
ENGINE_ENUM_NAMES(HapticIosStyle, Light, Medium, Heavy, Soft, Rigid)

// One vibration pattern. Rows are stored by their position in the table; the haptic service
// indexes them by Id, a row replacing the built-in pattern of the same id.
struct HapticConfig
{
    static constexpr std::string_view TypeName = "HapticConfig";
    std::string Id;
    HapticIosStyle IosStyle = {};
    float IosIntensity = 0;
    std::int32_t AndroidAmplitude = 0;
    std::int32_t AndroidDurationMs = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("IosStyle", IosStyle);
        v("IosIntensity", IosIntensity);
        v("AndroidAmplitude", AndroidAmplitude);
        v("AndroidDurationMs", AndroidDurationMs);
    }
};

// The vibration patterns that the game plays, by id.
namespace HapticIds {
inline constexpr std::string_view Weak = "Weak";
inline constexpr std::string_view WeakMedium = "WeakMedium";
inline constexpr std::string_view Medium = "Medium";
inline constexpr std::string_view UpgradePress = "UpgradePress";
inline constexpr std::string_view UpgradeRelease = "UpgradeRelease";
inline constexpr std::string_view HordeUpgradePress = "HordeUpgradePress";
inline constexpr std::string_view SkillCreateG4 = "SkillCreateG4";
inline constexpr std::string_view SkillCreateG5 = "SkillCreateG5";
inline constexpr std::string_view SkillCreateG6 = "SkillCreateG6";
} // namespace HapticIds

} // namespace Quellmark
