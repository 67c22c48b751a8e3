/*
 * Fills the sheet from its data and turns a button press or an outside close into a single answer.
 * The _answered flag keeps it single: opening clears it, and whichever of Answer and OnClosed
 * comes first sets it and makes the call.
 */
#include "game/ui/lobby/store/StandInStoreSheetPresenter.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <array>

namespace Quellmark::Ui {

namespace {
const Tavrik::UiService::PresenterRegistrar<StandInStoreSheetPresenter> registrar;
} // namespace

void StandInStoreSheetPresenter::OnSetData()
{
    const auto& listing = Data().Listing;
    auto localization = Tavrik::Services::MainInstaller::ResolveOrNull<ILocalizationService>();
    View().SetProduct(listing.Title);
    const std::array args{Engine::FormatArg(std::string_view(listing.PriceText))};
    // Without a localization service the bare price text is shown, with no sentence around it.
    View().SetPrice(localization ? localization->Get(LocalizationKeys::StoreSheetPrice, args) : listing.PriceText);
}

void StandInStoreSheetPresenter::OnOpened()
{
    _answered = false;
    Bind(View().BuyButton(), {this, &StandInStoreSheetPresenter::BuyClicked});
    Bind(View().CancelButton(), {this, &StandInStoreSheetPresenter::CancelClicked});
    Bind(View().DimBackground(), {this, &StandInStoreSheetPresenter::CancelClicked});
}

void StandInStoreSheetPresenter::Answer(bool bought)
{
    if (_answered)
        return;
    // Set before Close, so that an OnClosed run by that close finds it set and doesn't answer
    // false as well.
    _answered = true;
    // Copied before the close, so the call below no longer depends on the presenter's data.
    auto answer = Data().OnAnswer;
    Close(true);
    if (answer)
        answer(bought);
}

void StandInStoreSheetPresenter::OnClosed()
{
    // Closed from outside, as by a return to the title: nothing was bought.
    if (_answered)
        return;
    _answered = true;
    if (auto answer = Data().OnAnswer)
        answer(false);
}

} // namespace Quellmark::Ui
