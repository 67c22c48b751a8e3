#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Quellmark {

// The starting state of a new account, a singleton: its stamina, the units it owns, the skills it holds
// once each and has unlocked, and its research resets.
struct InitialStateConfig
{
    static constexpr std::string_view TypeName = "InitialStateConfig";
    // A negative value gives 0.
    std::int32_t InitialStamina = 0;
    // Unlocked in order without payment; ids of 0 or below are skipped.
    std::vector<std::int32_t> InitialUnitIds;
    // Skill config ids; ids without a skill row are skipped.
    std::vector<std::int32_t> InitialSkillIds;
    // Granted only when above 0.
    std::int32_t InitialResearchReset = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("InitialStamina", InitialStamina);
        v("InitialUnitIds", InitialUnitIds);
        v("InitialSkillIds", InitialSkillIds);
        v("InitialResearchReset", InitialResearchReset);
    }
};

} // namespace Quellmark
