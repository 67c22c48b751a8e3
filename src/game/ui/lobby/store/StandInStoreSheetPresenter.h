#pragma once

#include "engine/core/Callback.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/ui/lobby/store/StandInStoreSheetView.h"

namespace Quellmark::Ui {

struct StandInStoreSheetData
{
    static constexpr Tavrik::Services::TypeDeclaration<StandInStoreSheetData> Declared{"Quellmark.Ui",
                                                                                       "StandInStoreSheetData"};
    StoreListingConfig Listing;
    // Once, with true for buy and false for a cancel, a tap beside the sheet or any other close.
    Engine::Callback<void(bool)> OnAnswer;
};

// The sheet of the stand-in store, over everything the game shows, as a phone store's own sheet is.
class StandInStoreSheetPresenter final
    : public Tavrik::UiService::ViewPresenter<StandInStoreSheetView, StandInStoreSheetData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<StandInStoreSheetPresenter> Declared{
        "Quellmark.Ui", "StandInStoreSheetPresenter"};

    StandInStoreSheetPresenter() = default;
    StandInStoreSheetPresenter(const StandInStoreSheetPresenter& other)
        : ViewPresenter(other)
    {}

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void Answer(bool bought);
    void BuyClicked() { Answer(true); }
    void CancelClicked() { Answer(false); }

    bool _answered = true;
};

} // namespace Quellmark::Ui
