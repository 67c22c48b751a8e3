#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/TraitConfigs.h"
#include "game/ui/kit/probability/GachaProbabilityData.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

class ITraitService;
class TraitGradeWeightTable;

// The chances of a trait reroll, for the probability list: a normal and a premium tab, and in each one
// row per trait of every grade that the tab's weights can draw, SS first. A grade's chance is split
// evenly over its traits; what a real draw leaves out because another slot holds the same effect is not
// counted. Made anew for each opening of the list.
class TraitProbabilityDataSource final : public IGachaProbabilityTabbedDataSource
{
public:
    static constexpr int PremiumTabIndex = 1;
    static constexpr std::string_view ValueToken = "{a}";
    static constexpr std::string_view DescriptionSizeTag = "<size=70%>";
    static constexpr std::string_view SingleLineSizeTag = "<size=80%>";
    static constexpr std::string_view UnitPrefixCloseTag = "]</color>";
    static constexpr std::array<TraitGrade, 5> DisplayGrades{TraitGrade::SS, TraitGrade::S, TraitGrade::A,
                                                             TraitGrade::B, TraitGrade::C};

    TraitProbabilityDataSource(const ITraitService& traitService,
                               const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                               const ILocalizationService& localizationService);

    const std::vector<GachaProbabilitySlotData>* GetProbabilityItems() override;
    std::string GetListTitle() override;
    std::string GetGuideText() override;
    void OnClickItem(int index) override;
    bool ShouldShowDetail() const override { return false; }

    std::vector<std::string> GetTabLabels() override;
    int SelectedTabIndex() const override { return _selectedTabIndex; }
    void SetSelectedTabIndex(int index) override { _selectedTabIndex = index; }
    bool IsPremiumTab() const { return _selectedTabIndex == PremiumTabIndex; }

    // In percent; 0 for a grade the table cannot draw.
    float GetGradeRate(bool isPremium, TraitGrade grade) const;
    std::string BuildLabel(const TraitConfig& config) const;
    // The localized text of the trait's description key, unless the key is empty or its text empty or the
    // key itself; then the row's own description.
    static std::string ResolveDescription(const TraitConfig& config, const ILocalizationService& localization);
    // A description that opens with a unit's coloured tag loses the tag and the space after it.
    static std::string StripUnitPrefix(std::string description);

private:
    const std::vector<TraitConfig>& RowsOf(TraitGrade grade) const;

    const ILocalizationService& _localizationService;
    std::array<std::vector<TraitConfig>, 5> _byGrade;
    const TraitGradeWeightTable& _weightTable;
    std::optional<std::vector<std::string>> _tabLabels;
    std::vector<GachaProbabilitySlotData> _items;
    int _selectedTabIndex = 0;
};

} // namespace Quellmark
