/*
 * Turns the gacha service's weight rows and item rows into display-ready groups of text, icon
 * addresses and names. Build runs the grade pass and then the item pass, both appending to one
 * local vector, so the order of those calls is the order of the groups. Nothing is kept between
 * calls but three references, so the service, the configs and the localization must outlive the
 * builder.
 */
#include "game/meta/skills/gacha/ui/SkillGachaProbabilityGroupBuilder.h"

#include "framework/data/IConfigsProvider.h"
#include "game/contracts/ISkillGachaService.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/types/SkillId.h"
#include "game/meta/skills/gacha/ui/SkillGachaLabelFormatter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>
#include <array>

namespace Quellmark::Ui {

SkillGachaProbabilityGroupBuilder::SkillGachaProbabilityGroupBuilder(
    const Contracts::ISkillGachaService& gacha, const Tavrik::DataExtensions::IConfigsProvider& configs,
    const ILocalizationService& localization)
    : _gacha(gacha)
    , _configs(configs)
    , _localization(localization)
{}

std::vector<SkillGachaProbabilitySlotData> SkillGachaProbabilityGroupBuilder::Build() const
{
    std::vector<SkillGachaProbabilitySlotData> groups;
    AppendGradeGroups(groups);
    AppendItemGroup(groups);
    return groups;
}

void SkillGachaProbabilityGroupBuilder::AppendGradeGroups(std::vector<SkillGachaProbabilitySlotData>& groups) const
{
    const auto& rows = _gacha.GetGradeCountConfigs();
    // By grade; rows of one grade keep their table order.
    std::vector<std::size_t> order(rows.size());
    // Sorting indexes instead of rows leaves the service's own table, held here by const
    // reference, as it was.
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // std::sort is not stable, so equal grades fall back to the index: grades 2, 1, 2 give the
    // order 1, 0, 2.
    std::sort(order.begin(), order.end(), [&rows](std::size_t left, std::size_t right) {
        return rows[left].Grade != rows[right].Grade ? rows[left].Grade < rows[right].Grade : left < right;
    });
    for (auto index : order)
    {
        const auto& row = rows[index];
        // The weight of drawing none counts in the total though it gets no line. With 50 for none,
        // 30 for one and 20 for two, the lines read 20% and 30% and do not add up to 100%.
        const std::int32_t total = row.Count0Weight + row.Count1Weight + row.Count2Weight + row.Count3Weight +
                                   row.Count4Weight + row.Count5Weight;
        // Keeps a zero total out of the division in BuildGradeProbabilityTexts.
        if (total <= 0)
            continue;
        auto lines = BuildGradeProbabilityTexts(row, total);
        // A row with weight only on none has a positive total but no lines, so its grade shows no
        // group.
        if (lines.empty())
            continue;
        groups.push_back({.Grade = row.Grade,
                          .GroupLabel = _localization.Get(SkillId::GetGradeNameKey(row.Grade)),
                          .FrameIconAddress = AddressableKeys::SkillGradeFrame(row.Grade),
                          .ProbabilityTexts = std::move(lines),
                          .Items = BuildGradeElementItems(row.Grade)});
    }
}

std::vector<std::string>
SkillGachaProbabilityGroupBuilder::BuildGradeProbabilityTexts(const SkillGachaGradeCountConfig& row,
                                                              std::int32_t total) const
{
    // Highest count first, so index i stands for 5 - i skills: index 0 is five, index 4 is one.
    const std::array<std::int32_t, 5> weights{row.Count5Weight, row.Count4Weight, row.Count3Weight, row.Count2Weight,
                                              row.Count1Weight};
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < weights.size(); ++i)
    {
        if (weights[i] <= 0)
            continue;
        const auto count = static_cast<std::int32_t>(5 - i);
        // Both sides become floats before the division; whole numbers would cut 20 / 100 down to
        // 0.
        const float percent = static_cast<float>(weights[i]) / static_cast<float>(total) * 100.0f;
        lines.push_back(SkillGachaLabelFormatter::FormatCountProbability(_localization, count, percent));
    }
    return lines;
}

std::vector<SkillGachaItemSlotData> SkillGachaProbabilityGroupBuilder::BuildGradeElementItems(std::int32_t grade) const
{
    std::vector<SkillGachaItemSlotData> items;
    for (auto element : {ElementType::Fire, ElementType::Ice, ElementType::Thunder})
    {
        // The config key is the element's value times 100 plus the grade, so a value of 2 with
        // grade 3 would ask for 203. A skill without a config is left out, and the group then has
        // fewer items.
        const auto row = _configs.TryGetConfig<SkillConfig>(static_cast<std::int32_t>(element) * 100 + grade);
        if (row)
            items.push_back({.IconAddress = row->IconAddressable, .Name = _localization.Get(row->NameKey)});
    }
    return items;
}

void SkillGachaProbabilityGroupBuilder::AppendItemGroup(std::vector<SkillGachaProbabilitySlotData>& groups) const
{
    SkillGachaProbabilitySlotData group{.Grade = 0,
                                        .GroupLabel = _localization.Get(LocalizationKeys::UiGachaProbabilityItemGroup),
                                        .FrameIconAddress = AddressableKeys::SkillGradeFrame(1),
                                        .ProbabilityTexts = {},
                                        .Items = {}};
    for (const auto& item : _gacha.GetItemConfigs())
    {
        // Each row adds one text and one item, so both lists stay equally long and a chance shares
        // its index with its item.
        group.ProbabilityTexts.push_back(
            SkillGachaLabelFormatter::FormatItemProbability(_localization, item.Probability));
        const auto icon = SkillGachaLabelFormatter::ResolveItemIconAddress(item.RewardKind);
        group.Items.push_back(
            {.IconAddress = icon ? std::string(*icon) : std::string(),
             .Name = SkillGachaLabelFormatter::FormatCountLabel(
                 _localization, SkillGachaLabelFormatter::ResolveItemNameKey(item.RewardKind), item.Amount)});
    }
    // Without item rows there is no group at all, rather than an empty frame with a label.
    if (!group.ProbabilityTexts.empty())
        groups.push_back(std::move(group));
}

} // namespace Quellmark::Ui
