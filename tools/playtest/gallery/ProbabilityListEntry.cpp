// The gallery's probability list, opened over the gallery as a gacha opens it: two tabs, a guide, and
// rows of relics with and without a grade's frame, one boosted, one without an icon, and one below one
// percent. A tap on a tab shows the other tab's rows.

#include "gallery/GalleryEntries.h"

#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/probability/GachaProbabilityData.h"
#include "game/ui/kit/probability/GachaProbabilityListPopupPresenter.h"

#include <array>
#include <memory>

namespace Playtest {

namespace {

namespace Keys = Quellmark::LocalizationKeys;

using Quellmark::GachaProbabilitySlotData;
using Quellmark::TraitGrade;
using Tavrik::Services::TypeKey;
using Tavrik::UiService::IUiService;
using Tavrik::UiService::PresenterHandle;
using Tavrik::UiService::UiDataRecord;

// Serves the popup's rows from two lists built once in the constructor. Choosing a tab changes
// only the selected index, and the next call for the items then returns the other list.
class SampleRates final : public Quellmark::IGachaProbabilityTabbedDataSource
{
public:
    SampleRates()
    {
        // The chances of each tab add up to 100: here 52.5 + 30 + 12 + 5 + 0.5, and 60 + 40 in the
        // second tab. Keep the sum when changing a row.
        _tabs[0] = {Row(1, 52.5f, false, "relic_1", TraitGrade::C), Row(2, 30.0f, false, "relic_2", TraitGrade::B),
                    Row(3, 12.0f, true, "relic_3", TraitGrade::A), Row(4, 5.0f, false, "", std::nullopt),
                    Row(5, 0.5f, false, "relic_5", TraitGrade::SS)};
        _tabs[1] = {Row(3, 60.0f, false, "relic_3", TraitGrade::A), Row(5, 40.0f, true, "relic_5", TraitGrade::SS)};
    }

    const std::vector<GachaProbabilitySlotData>* GetProbabilityItems() override
    {
        // The pointer leads into this object, so it is good only while the source lives. The index
        // is not checked here and must be 0 or 1.
        return &_tabs[static_cast<std::size_t>(_selected)];
    }
    std::string GetListTitle() override { return GalleryText(Keys::UiGachaProbabilityListTitle); }
    std::string GetGuideText() override { return GalleryText(Keys::UiGachaProbabilityListSubtitle); }
    void OnClickItem(int) override {}
    bool ShouldShowDetail() const override { return false; }
    std::vector<std::string> GetTabLabels() override
    {
        // The labels stand in the order of the row lists, since the index of a tab also picks its
        // list; a third label would need a third list.
        return {GalleryText(Keys::UiTraitProbabilityNormalTab), GalleryText(Keys::UiTraitProbabilityPremiumTab)};
    }
    int SelectedTabIndex() const override { return _selected; }
    void SetSelectedTabIndex(int index) override { _selected = index; }

private:
    // The number serves only to build the name's key, so 3 reads "relic.name.3"; the icon is
    // passed separately. The name is looked up while the source is being built, so a row keeps the
    // language of that moment, whereas the title, guide and tab labels are read again at each
    // call.
    static GachaProbabilitySlotData Row(int relic, float chance, bool boosted, std::string icon,
                                        std::optional<TraitGrade> grade)
    {
        return {.Label = GalleryText("relic.name." + std::to_string(relic)),
                .Probability = chance,
                .IsBoosted = boosted,
                .IconAddress = std::move(icon),
                .Grade = grade};
    }

    std::array<std::vector<GachaProbabilitySlotData>, 2> _tabs;
    int _selected = 0;
};

Engine::Task<PresenterHandle> Open(IUiService& ui)
{
    // Each opening makes a new source, so the popup starts on the first tab again whatever was
    // chosen before. The shared pointer travels inside the data record.
    Quellmark::GachaProbabilityListData data{.DataSource = std::make_shared<SampleRates>()};
    return ui.OpenUiWithDataAsync(TypeKey::Of<Quellmark::GachaProbabilityListPopupPresenter>(),
                                  std::make_shared<UiDataRecord<Quellmark::GachaProbabilityListData>>(std::move(data)));
}

// Only the popup is set. The template stays empty, so the command builds nothing into the
// gallery's body and goes straight to opening the popup.
const GalleryEntries::Registrar Registered{"probability-list", {.Popup = &Open}};

} // namespace

} // namespace Playtest
