#include "game/ui/kit/KitScreens.h"

#include "engine/assets/AnimationElements.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/assets/UiElements.h"
#include "framework/ui/PresenterTypes.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/RarityLabelView.h"
#include "game/ui/kit/cards/RelicCellView.h"
#include "game/ui/kit/cards/UnitPoolCardView.h"
#include "game/ui/kit/feedback/LoadingIndicatorService.h"
#include "game/ui/kit/feedback/ScreenFaderService.h"
#include "game/ui/kit/feedback/ToastService.h"
#include "game/ui/kit/popups/CommonCurrencyMessagePopupPresenter.h"
#include "game/ui/kit/popups/CommonCurrencyMessagePopupView.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"
#include "game/ui/kit/popups/CommonMessagePopupView.h"
#include "game/ui/kit/popups/NetworkRetryPopupPresenter.h"
#include "game/ui/kit/probability/GachaProbabilityDetailPopupPresenter.h"
#include "game/ui/kit/probability/GachaProbabilityListPopupPresenter.h"
#include "game/ui/kit/probability/GachaProbabilityListPopupView.h"
#include "game/ui/kit/probability/GachaProbabilitySlot.h"
#include "game/ui/kit/probability/GachaProbabilityTabView.h"
#include "game/ui/kit/questions/ShopItemConfirmPopupPresenter.h"
#include "game/ui/kit/questions/ShopItemConfirmPopupView.h"
#include "game/ui/kit/questions/ShopItemQuantityPopupPresenter.h"
#include "game/ui/kit/questions/ShopItemQuantityPopupView.h"
#include "game/ui/kit/ranking/RankingBoardView.h"
#include "game/ui/kit/ranking/RankingRowView.h"
#include "game/ui/kit/rewards/AcquisitionPathRowView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/ItemAcquirePopupPresenter.h"
#include "game/ui/kit/rewards/ItemAcquirePopupView.h"
#include "game/ui/kit/rewards/ItemDetailPopupPresenter.h"
#include "game/ui/kit/rewards/ItemDetailPopupView.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"
#include "game/ui/kit/rewards/RewardPopupView.h"
#include "game/ui/kit/rewards/RewardRowView.h"
#include "game/ui/kit/tooltips/CurrencyTooltipPopupPresenter.h"
#include "game/ui/kit/tooltips/CurrencyTooltipPopupView.h"
#include "game/ui/kit/tracks/RewardSlotView.h"
#include "game/ui/kit/tracks/RewardTrackTierView.h"
#include "game/ui/kit/tutorial/TutorialTargetMarker.h"
#include "game/ui/kit/units/UIBoneFollower.h"
#include "game/ui/kit/units/UnitUIImageViewer.h"

namespace Quellmark {

void KitScreens::Register()
{
    static const bool registered = [] {
        Engine::UiElements::Register();
        Engine::RegisterAnimationElements();
        RegisterKitElements();
        RegisterTutorialTargetElement();
        Engine::TemplateClasses::Register<CommonMessagePopupView>("CommonMessagePopupView");
        Engine::TemplateClasses::Register<CurrencyIconView>("CurrencyIconView");
        Engine::TemplateClasses::Register<RewardPopupView>("RewardPopupView");
        Tavrik::UiService::PresenterTypes::Register<RewardPopupPresenter>();
        Engine::TemplateClasses::Register<UnitPoolCardView>("UnitPoolCardView");
        Engine::TemplateClasses::Register<RelicCellView>("RelicCellView");
        Engine::TemplateClasses::Register<ItemAcquirePopupView>("ItemAcquirePopupView");
        Tavrik::UiService::PresenterTypes::Register<ItemAcquirePopupPresenter>();
        Engine::TemplateClasses::Register<UnitUIImageViewer>("UnitUIImageViewer");
        Engine::TemplateClasses::Register<UIBoneFollower>("UIBoneFollower");
        Engine::TemplateClasses::Register<ToastView>("ToastView");
        Engine::TemplateClasses::Register<ScreenFaderView>("ScreenFaderView");
        Engine::TemplateClasses::Register<LoadingSpinnerPopupView>("LoadingSpinnerPopupView");
        Tavrik::UiService::PresenterTypes::Register<CommonMessagePopupPresenter>();
        Engine::TemplateClasses::Register<NetworkRetryPopupView>("NetworkRetryPopupView");
        Tavrik::UiService::PresenterTypes::Register<LoadingSpinnerPopupPresenter>();
        Tavrik::UiService::PresenterTypes::Register<NetworkRetryPopupPresenter>();
        Engine::TemplateClasses::Register<CurrencyTooltipPopupView>("CurrencyTooltipPopupView");
        Tavrik::UiService::PresenterTypes::Register<CurrencyTooltipPopupPresenter>();
        Engine::TemplateClasses::Register<RarityLabelView>("RarityLabelView");
        Engine::TemplateClasses::Register<AcquisitionPathRowView>("AcquisitionPathRowView");
        Engine::TemplateClasses::Register<ItemDetailPopupView>("ItemDetailPopupView");
        Tavrik::UiService::PresenterTypes::Register<ItemDetailPopupPresenter>();
        Engine::TemplateClasses::Register<CommonCurrencyMessagePopupView>("CommonCurrencyMessagePopupView");
        Tavrik::UiService::PresenterTypes::Register<CommonCurrencyMessagePopupPresenter>();
        Engine::TemplateClasses::Register<RankingRowView>("RankingRowView");
        Engine::TemplateClasses::Register<RankingBoardView>("RankingBoardView");
        Engine::TemplateClasses::Register<GachaProbabilitySlot>("GachaProbabilitySlot");
        Engine::TemplateClasses::Register<GachaProbabilityTabView>("GachaProbabilityTabView");
        Engine::TemplateClasses::Register<GachaProbabilityListPopupView>("GachaProbabilityListPopupView");
        Tavrik::UiService::PresenterTypes::Register<GachaProbabilityListPopupPresenter>();
        Engine::TemplateClasses::Register<GachaProbabilityDetailPopupView>("GachaProbabilityDetailPopupView");
        Tavrik::UiService::PresenterTypes::Register<GachaProbabilityDetailPopupPresenter>();
        Engine::TemplateClasses::Register<RewardRowView>("RewardRowView");
        Engine::TemplateClasses::Register<RewardSlotView>("RewardSlotView");
        Engine::TemplateClasses::Register<RewardTrackTierView>("RewardTrackTierView");
        Engine::TemplateClasses::Register<ShopItemConfirmPopupView>("ShopItemConfirmPopupView");
        Tavrik::UiService::PresenterTypes::Register<ShopItemConfirmPopupPresenter>();
        Engine::TemplateClasses::Register<ShopItemQuantityPopupView>("ShopItemQuantityPopupView");
        Tavrik::UiService::PresenterTypes::Register<ShopItemQuantityPopupPresenter>();
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark
