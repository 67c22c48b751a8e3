#pragma once

#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/ui/lobby/coupons/CouponInputPopupView.h"

#include <memory>

namespace Quellmark {
namespace Contracts {
class ICouponService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

struct CouponInputPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<CouponInputPopupData> Declared{"Quellmark.Ui",
                                                                                      "CouponInputPopupData"};
    // After a redemption, before the popup closes; may be empty.
    Engine::Callback<void()> OnRedeemed;
};

// The coupon popup: one redemption at a time, under the wait spinner; a refused code stays in the field
// for another try, a redeemed one closes the popup.
class CouponInputPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<CouponInputPopupView, CouponInputPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<CouponInputPopupPresenter> Declared{"Quellmark.Ui",
                                                                                           "CouponInputPopupPresenter"};

    CouponInputPopupPresenter() = default;
    CouponInputPopupPresenter(const CouponInputPopupPresenter& other)
        : ViewPresenter(other)
    {}

    void OnConfirmClicked();
    void OnCancelClicked();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    Engine::Task<> UseCouponAsync(std::string couponCode);
    const ILocalizationService* Localization();

    std::shared_ptr<Contracts::ICouponService> _couponService;
    std::shared_ptr<ILocalizationService> _localizationService;
    bool _isProcessing = false;
};

} // namespace Quellmark::Ui
