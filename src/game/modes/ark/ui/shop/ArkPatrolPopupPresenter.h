#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/modes/ArkShopScreens.h"
#include "game/modes/ark/ui/shop/ArkPatrolPopupView.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class TimeSpan;
}

namespace Quellmark {
struct ArkPatrolClaimResult;
struct ArkPatrolStatus;
namespace Modes {
class IArkPatrolService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

// The Ark patrol, the mode's idle income: it shows what the patrol service says, once a second, and
// forwards the claim of the whole hours gathered and the fast patrol, whose charge and ad the service
// spends. The rewards are rebuilt only when the whole hours or the cleared stage change.
class ArkPatrolPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<ArkPatrolPopupView, Contracts::ArkPatrolPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkPatrolPopupPresenter> Declared{"Quellmark.Ui",
                                                                                         "ArkPatrolPopupPresenter"};

    static constexpr float RefreshIntervalSeconds = 1.0f;
    static constexpr std::int32_t ChargesPerInterval = 1;

    // The key's "{0}:{1}:{2}" with every hour counted and each part of at least two digits.
    static std::string FormatDuration(const ILocalizationService* localization, Engine::TimeSpan span);

protected:
    void OnInitialized() override;
    void OnOpened() override;
    void OnClosed() override;
    void Update() override;

private:
    void Refresh();
    void RebuildRewards();
    void OnCloseClicked();
    void OnClaimClicked();
    void OnFastClicked();
    void OnChargeInfoClicked();
    void OnRefreshTick(float);
    Engine::Task<> ExecuteFastAsync();
    void ShowRewards(const ArkPatrolClaimResult& result);
    std::string BuildTooltip(const ArkPatrolStatus& status) const;
    std::string FastLabel() const;
    std::string Text(std::string_view key) const;
    void SetTooltip(bool visible, std::string message);

    Modes::IArkPatrolService* _patrolService = nullptr;
    const ILocalizationService* _localization = nullptr;
    std::shared_ptr<Tavrik::Services::ITickService> _tick;
    bool _isFastRunning = false;
    bool _tooltipVisible = false;
    std::int32_t _renderedHours = -1;
    std::int32_t _renderedStage = -1;
};

} // namespace Quellmark::Ui
