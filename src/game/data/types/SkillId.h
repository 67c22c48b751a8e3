#pragma once

#include "engine/core/Color.h"
#include "game/data/types/CombatTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quellmark {

// The identity of one battle skill: an element and a grade. The battle's skill grid has a cell for each
// skill element and grade, and skill config rows are keyed by Element * 100 + Grade.
struct SkillId
{
    static constexpr std::int32_t MinGrade = 1;
    static constexpr std::int32_t MaxGrade = 6;
    static constexpr std::int32_t ElementCount = 3;
    static constexpr std::int32_t TotalCells = 18;

    // Indexed by the element's number.
    static const std::array<std::string_view, 7> ElementNames;
    // Localization keys of the grade names, indexed by grade - 1.
    static const std::array<std::string_view, 6> GradeNameKeys;
    // Indexed by grade - 1.
    static const std::array<Engine::Color, 6> GradeColors;

    ElementType Element = ElementType::None;
    std::int32_t Grade = 0;

    // Only the grade is checked: a grade outside 1..6 throws an ArgumentError.
    static SkillId Create(ElementType element, std::int32_t grade);
    // Element from the hundreds, grade from the last two digits.
    static SkillId FromConfigId(std::int32_t configId);
    static SkillId FromGridIndex(std::int32_t index);
    // The id of a skill element named exactly as the enumeration names it, or none.
    static std::optional<SkillId> TryFromElementId(std::string_view elementId, std::int32_t grade);
    static std::string_view GetGradeNameKey(std::int32_t grade);
    static Engine::Color GetGradeColor(std::int32_t grade);

    std::int32_t ToConfigId() const { return static_cast<std::int32_t>(Element) * 100 + Grade; }
    std::int32_t GradeIndex() const { return Grade - 1; }
    // Meant for the three skill elements; any other element gives a negative index.
    std::int32_t ToGridIndex() const;
    std::string_view ToElementId() const;
    std::string_view ToGradeNameKey() const { return GetGradeNameKey(Grade); }
    Engine::Color ToGradeColor() const;
    std::optional<SkillId> NextGrade() const;
    // "Fire Lv.3".
    std::string ToString() const;

    bool operator==(const SkillId&) const = default;
};

} // namespace Quellmark

template <>
struct std::hash<Quellmark::SkillId>
{
    std::size_t operator()(const Quellmark::SkillId& id) const noexcept
    {
        const auto element = static_cast<std::uint32_t>(id.Element);
        const auto grade = static_cast<std::uint32_t>(id.Grade);
        return static_cast<std::size_t>(element * 397u ^ grade);
    }
};
