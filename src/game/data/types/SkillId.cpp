/*
 * Converts a skill's element and grade to and from config ids, grid cells and element names, and
 * looks up the name key and colour of a grade. Create is the checked way to build an id and throws
 * on a bad grade, while TryFromElementId answers with no value instead. The grade tables start at
 * grade 1, so their lookups check the grade before subtracting 1.
 */
#include "game/data/types/SkillId.h"

#include "engine/core/Color.h"
#include "engine/core/Error.h"
#include "game/data/types/ElementTypeExtensions.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <string>

namespace Quellmark {

// Position is the element's number, so a name out of place would make ToElementId and
// TryFromElementId disagree with the enumeration.
const std::array<std::string_view, 7> SkillId::ElementNames = {"None",     "Fire",    "Ice", "Thunder",
                                                               "Physical", "Support", "Void"};

const std::array<std::string_view, 6> SkillId::GradeNameKeys = {
    LocalizationKeys::SkillGradeCommon, LocalizationKeys::SkillGradeAdvanced,  LocalizationKeys::SkillGradeRare,
    LocalizationKeys::SkillGradeEpic,   LocalizationKeys::SkillGradeLegendary, LocalizationKeys::SkillGradeMythic};

const std::array<Engine::Color, 6> SkillId::GradeColors = {
    Engine::Color::FromBytes(169, 174, 181), Engine::Color::FromBytes(150, 193, 95),
    Engine::Color::FromBytes(105, 183, 213), Engine::Color::FromBytes(173, 117, 221),
    Engine::Color::FromBytes(226, 196, 98),  Engine::Color::FromBytes(214, 100, 102)};

namespace {

// Guards the table lookups too: grade 0 would otherwise become index -1, which the cast to size_t
// turns into a huge number.
void CheckGrade(std::int32_t grade)
{
    if (grade < SkillId::MinGrade || grade > SkillId::MaxGrade)
        throw Engine::ArgumentError("Grade must be between " + std::to_string(SkillId::MinGrade) + " and " +
                                    std::to_string(SkillId::MaxGrade) + ". Got: " + std::to_string(grade) +
                                    " (Parameter 'grade')");
}

} // namespace

SkillId SkillId::Create(ElementType element, std::int32_t grade)
{
    CheckGrade(grade);
    return SkillId{element, grade};
}

SkillId SkillId::FromConfigId(std::int32_t configId)
{
    // 203 splits into element 2, Ice, and grade 3. 200 and 207 throw, because their grades are 0
    // and 7.
    return Create(static_cast<ElementType>(configId / 100), configId % 100);
}

SkillId SkillId::FromGridIndex(std::int32_t index)
{
    if (index < 0 || index >= TotalCells)
        throw Engine::ArgumentError("Grid index must be between 0 and " + std::to_string(TotalCells - 1) +
                                    ". Got: " + std::to_string(index) + " (Parameter 'index')");
    // Cells run through all grades of one element before the next: index 8 gives 8 / 6 = 1, Ice,
    // and 8 % 6 + 1 = grade 3. The remainder keeps the grade within 1..6, so no further check is
    // needed.
    return SkillId{FromSkillIndex(index / MaxGrade), index % MaxGrade + 1};
}

std::optional<SkillId> SkillId::TryFromElementId(std::string_view elementId, std::int32_t grade)
{
    if (grade < MinGrade || grade > MaxGrade || elementId.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < ElementNames.size(); ++i)
    {
        const auto element = static_cast<ElementType>(i);
        // The table also names None, Physical, Support and Void, which this second test turns
        // away.
        if (ElementNames[i] == elementId && IsSkillElement(element))
            return SkillId{element, grade};
    }
    return std::nullopt;
}

std::string_view SkillId::GetGradeNameKey(std::int32_t grade)
{
    CheckGrade(grade);
    return GradeNameKeys[static_cast<std::size_t>(grade - 1)];
}

Engine::Color SkillId::GetGradeColor(std::int32_t grade)
{
    CheckGrade(grade);
    return GradeColors[static_cast<std::size_t>(grade - 1)];
}

std::int32_t SkillId::ToGridIndex() const
{
    // Reverses FromGridIndex: Ice grade 3 gives 1 * 6 + 3 - 1 = 8. An element without a grid row
    // counts as -1, which puts grades 1 to 6 at -6 to -1.
    return ToSkillIndex(Element) * MaxGrade + Grade - 1;
}

std::string_view SkillId::ToElementId() const
{
    const auto index = static_cast<std::int32_t>(Element);
    // Only the named elements have an entry; any other number has no id.
    if (index < 0 || index >= static_cast<std::int32_t>(ElementNames.size()))
        return {};
    return ElementNames[static_cast<std::size_t>(index)];
}

Engine::Color SkillId::ToGradeColor() const
{
    return GetGradeColor(Grade);
}

std::optional<SkillId> SkillId::NextGrade() const
{
    // The top grade has no successor, and stopping here keeps Create from throwing on grade 7.
    if (Grade >= MaxGrade)
        return std::nullopt;
    return Create(Element, Grade + 1);
}

std::string SkillId::ToString() const
{
    return Engine::EnumToString(Element) + " Lv." + std::to_string(Grade);
}

} // namespace Quellmark
