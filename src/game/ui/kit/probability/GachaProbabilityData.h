#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/types/UnitTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark {

// One outcome of a draw and its chance.
struct GachaProbabilitySlotData
{
    // Already in the player's language.
    std::string Label;
    // In percent: 12.5 is 12.5 %.
    float Probability = 0;
    bool IsBoosted = false;
    // Empty hides the icon.
    std::string IconAddress;
    // The grade's frame behind the row; none draws no frame.
    std::optional<TraitGrade> Grade;
};

// What a probability list shows, given by whoever opens it: the relic gacha, the traits.
class IGachaProbabilityDataSource
{
public:
    virtual ~IGachaProbabilityDataSource() = default;

    // The outcomes of the tab shown; none shows no rows.
    virtual const std::vector<GachaProbabilitySlotData>* GetProbabilityItems() = 0;
    virtual std::string GetListTitle() = 0;
    // Empty hides the guide.
    virtual std::string GetGuideText() = 0;
    // A row was tapped; only when ShouldShowDetail.
    virtual void OnClickItem(int index) = 0;
    virtual bool ShouldShowDetail() const = 0;
};

// A data source with tabs (the trait list's two); it answers GetProbabilityItems for its selected tab.
class IGachaProbabilityTabbedDataSource : public IGachaProbabilityDataSource
{
public:
    virtual std::vector<std::string> GetTabLabels() = 0;
    virtual int SelectedTabIndex() const = 0;
    virtual void SetSelectedTabIndex(int index) = 0;
};

struct GachaProbabilityListData
{
    static constexpr Tavrik::Services::TypeDeclaration<GachaProbabilityListData> Declared{"Quellmark",
                                                                                          "GachaProbabilityListData"};
    std::shared_ptr<IGachaProbabilityDataSource> DataSource;
};

struct GachaProbabilityDetailData
{
    static constexpr Tavrik::Services::TypeDeclaration<GachaProbabilityDetailData> Declared{
        "Quellmark", "GachaProbabilityDetailData"};
    std::string Title;
    std::vector<GachaProbabilitySlotData> Items;
};

} // namespace Quellmark
