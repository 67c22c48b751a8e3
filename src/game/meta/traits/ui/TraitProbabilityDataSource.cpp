/*
 * Turns the trait configs and the service's grade weights into the rows, texts and tabs of the
 * probability list. The constructor groups the configs by grade once, and GetProbabilityItems
 * builds the rows from those groups for whichever tab is selected at the time, so a tab change
 * shows only after the next call. The localization service and the weight table are held by
 * reference and must outlive this object.
 */
#include "game/meta/traits/ui/TraitProbabilityDataSource.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "game/contracts/ITraitService.h"
#include "game/meta/traits/TraitGradeWeightTable.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/localization/TextTokens.h"

#include <cctype>

namespace Quellmark {

TraitProbabilityDataSource::TraitProbabilityDataSource(const ITraitService& traitService,
                                                       const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                                                       const ILocalizationService& localizationService)
    : _localizationService(localizationService)
    , _weightTable(traitService.GradeWeightTable())
{
    try
    {
        for (const auto& row : configsProvider.GetConfigsList<TraitConfig>())
        {
            // The grade's number is the index into _byGrade. A row whose number lies outside the
            // array is dropped, and the others keep their table order within the grade.
            const auto grade = static_cast<std::int32_t>(row.Grade);
            if (grade >= 0 && grade < static_cast<std::int32_t>(_byGrade.size()))
                _byGrade[static_cast<std::size_t>(grade)].push_back(row);
        }
    }
    catch (const Engine::KeyNotFoundError&)
    {
        // Without the table the list has its title, guide and tabs, and no rows.
    }
}

// Does no range check, so the grade must be a valid index of _byGrade.
const std::vector<TraitConfig>& TraitProbabilityDataSource::RowsOf(TraitGrade grade) const
{
    return _byGrade[static_cast<std::size_t>(grade)];
}

float TraitProbabilityDataSource::GetGradeRate(bool isPremium, TraitGrade grade) const
{
    const auto index = static_cast<std::int32_t>(grade);
    const auto weights = _weightTable.GetWeights(isPremium);
    const auto total = _weightTable.GetTotal(isPremium);
    // A total of zero or less must stop here, before it becomes the divisor. Otherwise a weight of
    // 30 in a total of 200 gives 30 / 200 * 100 = 15 percent.
    if (index < 0 || index >= static_cast<std::int32_t>(weights.size()) || total <= 0)
        return 0;
    return static_cast<float>(weights[static_cast<std::size_t>(index)]) / static_cast<float>(total) * 100.0f;
}

// The pointer is to _items, which the next call clears and refills, so a caller must not keep rows
// across calls.
const std::vector<GachaProbabilitySlotData>* TraitProbabilityDataSource::GetProbabilityItems()
{
    _items.clear();
    for (const auto grade : DisplayGrades)
    {
        const float rate = GetGradeRate(IsPremiumTab(), grade);
        const auto& rows = RowsOf(grade);
        // The empty check also keeps the row count below from being a zero divisor. A grade with a
        // rate but no traits is left out, and the listed chances then add up to less than 100.
        if (rate <= 0 || rows.empty())
            continue;
        // A grade at 15 percent with 4 traits lists each of them at 3.75.
        const float each = rate / static_cast<float>(rows.size());
        for (const auto& row : rows)
            _items.push_back({BuildLabel(row), each, false, row.IconAddressable, row.Grade});
    }
    return &_items;
}

std::string TraitProbabilityDataSource::GetListTitle()
{
    return _localizationService.Get(LocalizationKeys::UiTraitProbabilityTitle);
}

std::string TraitProbabilityDataSource::GetGuideText()
{
    return _localizationService.Get(LocalizationKeys::UiTraitProbabilityGuide);
}

void TraitProbabilityDataSource::OnClickItem(int)
{}

std::vector<std::string> TraitProbabilityDataSource::GetTabLabels()
{
    // The labels are fetched on the first call and kept. Their order matters: the premium label
    // must sit at PremiumTabIndex.
    if (!_tabLabels)
        _tabLabels = std::vector<std::string>{_localizationService.Get(LocalizationKeys::UiTraitProbabilityNormalTab),
                                              _localizationService.Get(LocalizationKeys::UiTraitProbabilityPremiumTab)};
    return *_tabLabels;
}

std::string TraitProbabilityDataSource::StripUnitPrefix(std::string description)
{
    if (!description.starts_with("<color"))
        return description;
    // For example, "<color=red>[Archer]</color> Attack" is cut after "]</color>" and its space,
    // leaving "Attack". Without that closing tag the text comes back whole.
    const auto close = description.find(UnitPrefixCloseTag);
    if (close == std::string::npos)
        return description;
    auto rest = close + UnitPrefixCloseTag.size();
    // std::isspace is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast.
    while (rest < description.size() && std::isspace(static_cast<unsigned char>(description[rest])))
        ++rest;
    return description.substr(rest);
}

std::string TraitProbabilityDataSource::ResolveDescription(const TraitConfig& config,
                                                           const ILocalizationService& localization)
{
    if (!config.DescriptionKey.empty())
    {
        auto localized = localization.Get(config.DescriptionKey);
        if (!localized.empty() && localized != config.DescriptionKey)
            return localized;
    }
    return config.Description;
}

std::string TraitProbabilityDataSource::BuildLabel(const TraitConfig& config) const
{
    auto name = config.NameKey.empty() ? config.Name : _localizationService.Get(config.NameKey);
    auto description = StripUnitPrefix(ResolveDescription(config, _localizationService));
    if (description.empty())
        return name;
    // Equal bounds give one number, such as "3"; bounds of 3 and 8 give "3~8".
    const auto value = config.MinValue == config.MaxValue
                           ? std::to_string(config.MinValue)
                           : std::to_string(config.MinValue) + "~" + std::to_string(config.MaxValue);
    TextTokens::Fill(description, ValueToken, value);
    // A trait with no target unit shows its description alone on one line; the others put the name
    // above a smaller description.
    if (config.TargetUnitId < 1)
        return std::string(SingleLineSizeTag) + description + "</size>";
    return name + "\n" + std::string(DescriptionSizeTag) + description + "</size>";
}

} // namespace Quellmark
