/*
 * Shows the chance of each of the three kinds of result of one gacha, worked out from its
 * configured weights. At each opening the presenter reads the gacha id from the popup's data,
 * looks up the config row, turns each weight into a share of their sum and passes label and rate
 * to the view. The view writes them into the kit's slots through one shared SetRow. Missing config
 * leaves the labels with empty rates.
 */
#include "game/modes/ark/ui/shop/ArkGachaRatePopupPresenter.h"

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/probability/GachaProbabilitySlot.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;
namespace Keys = LocalizationKeys;

namespace {
// Built during static initialization, so constructing it is all that this translation unit does to
// register the presenter.
const Tavrik::UiService::PresenterRegistrar<ArkGachaRatePopupPresenter> registrar;
} // namespace

void ArkGachaRatePopupView::DescribeReferences(Engine::ReferenceList<ArkGachaRatePopupView>& list)
{
    list.Optional("closeButton", &ArkGachaRatePopupView::_closeButton);
    list.Optional("commonRow", &ArkGachaRatePopupView::_commonRow);
    list.Optional("promotionRow", &ArkGachaRatePopupView::_promotionRow);
    list.Optional("moduleRow", &ArkGachaRatePopupView::_moduleRow);
}

// The frame is optional: without one this gives an empty handle, and SetTitle writes nothing.
Engine::Handle<Engine::Ui::Button> ArkGachaRatePopupView::BackgroundCloseButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void ArkGachaRatePopupView::SetTitle(std::string text)
{
    if (auto frame = Owner().GetComponent<PopupFrame>())
        SetPlainText(frame->Title(), std::move(text));
}

// The kit's row, with the bucket's own icon; the rate text is written as given.
void ArkGachaRatePopupView::SetRow(const Engine::Handle<GachaProbabilitySlot>& row, int index, std::string label,
                                   std::string rate, std::string_view icon)
{
    if (!row)
        return;
    // The data carries only label and icon. The rate goes straight onto the probability label, and
    // after Setup, so that this text is the last one written there.
    GachaProbabilitySlotData data;
    data.Label = std::move(label);
    data.IconAddress = std::string(icon);
    row->Setup(data, {}, index);
    SetPlainText(row->ProbabilityText(), std::move(rate));
}

// The three row setters differ only in slot, icon and index; the indices 0, 1 and 2 follow the
// order in which OnOpened fills the rows.
void ArkGachaRatePopupView::SetCommonRow(std::string label, std::string rate)
{
    SetRow(_commonRow, 0, std::move(label), std::move(rate), CommonIcon);
}

void ArkGachaRatePopupView::SetPromotionRow(std::string label, std::string rate)
{
    SetRow(_promotionRow, 1, std::move(label), std::move(rate), PromotionIcon);
}

void ArkGachaRatePopupView::SetModuleRow(std::string label, std::string rate)
{
    SetRow(_moduleRow, 2, std::move(label), std::move(rate), ModuleIcon);
}

std::string ArkGachaRatePopupPresenter::FormatRate(std::int32_t weight, std::int32_t total)
{
    // Guards the division: weights that sum to 0 or less give an empty text.
    if (total < 1)
        return {};
    // Computed in float so that fractions survive: weight 1 of 3 gives about 33.33, where whole
    // numbers would give 33. Weight 30 of 200 gives 15.
    const float share = static_cast<float>(weight) * 100.0f / static_cast<float>(total);
    return GachaProbabilitySlot::FormatProbability(share, false);
}

void ArkGachaRatePopupPresenter::OnInitialized()
{
    // The close button and the frame's background share one handler, so both ways out behave
    // alike.
    Bind(View().CloseButton(), {this, &ArkGachaRatePopupPresenter::OnCloseClicked});
    Bind(View().BackgroundCloseButton(), {this, &ArkGachaRatePopupPresenter::OnCloseClicked});
}

void ArkGachaRatePopupPresenter::OnOpened()
{
    // A service once found is kept for later openings; one that was missing is looked up again at
    // the next.
    if (!_configsProvider)
        _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>().get();
    if (!_localization)
        _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    const auto gachaId = Data().GachaId;
    auto& view = View();
    // Any id other than SpecialGachaId gets the normal title, including one without a config row.
    view.SetTitle(Text(gachaId == SpecialGachaId ? Keys::UiArkGachaRateTitleSpecial : Keys::UiArkGachaRateTitleNormal));
    const auto row = _configsProvider ? _configsProvider->TryGetConfig<ArkGachaConfig>(gachaId) : std::nullopt;
    // The rates are shares of this sum, so the weights need not add up to 100: 120, 60 and 20 make
    // 200 and give 60, 30 and 10.
    const auto total = row ? row->CommonWeight + row->PromotionWeight + row->ModuleWeight : 0;
    // Each rate is written even without a row, as an empty text, so no rate from an earlier gacha
    // stays on screen.
    view.SetCommonRow(Text(Keys::UiArkGachaRateCommon), row ? FormatRate(row->CommonWeight, total) : std::string());
    view.SetPromotionRow(Text(Keys::UiArkGachaPromotionCard),
                         row ? FormatRate(row->PromotionWeight, total) : std::string());
    view.SetModuleRow(Text(Keys::UiArkGachaModule), row ? FormatRate(row->ModuleWeight, total) : std::string());
}

std::string ArkGachaRatePopupPresenter::Text(std::string_view key) const
{
    // Without the localization service the key itself is shown, which keeps the labels from being
    // blank.
    return _localization ? _localization->Get(key) : std::string(key);
}

void ArkGachaRatePopupPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
