#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/ui/lobby/stamina/StaminaDetailPopupView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Quellmark {
class IStaminaModel;
class IStaminaService;
} // namespace Quellmark

namespace Quellmark::Ui {

// Where the player refills stamina: one rewarded ad refill and one gem refill a press, each within
// its daily limit, and the stamina package while it is on offer; above them the time left until the
// daily counters reset. Every number comes from the stamina model and is redrawn as it changes.
class StaminaDetailPopupPresenter final : public Tavrik::UiService::ViewPresenter<StaminaDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<StaminaDetailPopupPresenter> Declared{
        "Quellmark.Ui", "StaminaDetailPopupPresenter"};
    static constexpr std::string_view DailyResetTimerSpriteTag = "<sprite name=\"icon_ingame_cool time_0\">";
    static constexpr std::string_view GemSpriteTag = "<sprite name=\"icon_gem\">";
    static constexpr std::string_view ZeroTimerText = "00:00:00";
    static constexpr const char* AdPlacement = "stamina_ad_recharge";

    // What the buttons run.
    void OnAdClicked();
    void OnGemClicked();
    void OnPackageClicked();

    bool IsAdBusy() const { return _adBusy; }
    bool IsPurchaseBusy() const { return _purchaseBusy; }

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void CloseClicked();
    void RefreshAll();
    void RefreshTimer(float remainingSeconds);
    void RefreshAd();
    void RefreshGem();
    void RefreshPackage();
    void ShowToast(std::string_view key, float duration);
    Engine::Task<> PlayAdAsync();
    Engine::Task<> PurchasePackageAsync();

    void OnDailyResetChanged(const float& previous, const float& current);
    void OnAdCountChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnGemCountChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnGemCostChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnPackageAvailableChanged(const bool& previous, const bool& current);

    std::shared_ptr<IStaminaModel> _model;
    std::shared_ptr<IStaminaService> _service;
    std::shared_ptr<Contracts::IAdService> _adService;
    std::shared_ptr<Contracts::IToastService> _toastService;
    std::shared_ptr<ILocalizationService> _localization;
    std::shared_ptr<Tavrik::UiService::IUiService> _ui;
    std::int32_t _lastShownSeconds = -1;
    bool _adBusy = false;
    bool _purchaseBusy = false;
};

} // namespace Quellmark::Ui
