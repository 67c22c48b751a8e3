#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Format.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/modes/horde/IHordeSeasonService.h"
#include "game/modes/horde/ui/HordeLobbyView.h"
#include "game/modes/horde/ui/HordeScreenPresenter.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {
class IHordeService;
namespace Contracts {
class IHordeRunLauncher;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

class HordeRewardItemView;

// The Horde mode's home: one theme at a time, today's first and the others by the arrows in their
// rotation, with the difficulty reached, the best score, the challenges left and the reward track of
// that difficulty, the season tier and the week's time left. It holds no rules: the Horde service, the
// season service and the run launcher decide, and the lobby forwards the taps. Each opening enters the
// season; until the entry answers, the start and the ranking wait.
class HordeLobbyPresenter final : public HordeScreenPresenter<HordeLobbyPresenter, HordeLobbyView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<HordeLobbyPresenter> Declared{"Quellmark.Ui",
                                                                                     "HordeLobbyPresenter"};
    static constexpr std::string_view LogTag = "[Horde]";
    static constexpr float ToastDuration = 1.0f;
    static constexpr std::int32_t HordePassId = 300;

    void OnCloseClicked();
    void OnGameStartClicked();
    void OnRankingClicked();
    void OnPassClicked();
    void OnRuleClicked();
    void OnPurchaseOpenClicked();
    void OnLeftThemeClicked();
    void OnRightThemeClicked();
    void OnGoToTodayClicked();
    void OnRewardItemClicked(HordeRewardItemView* cell);

    std::int32_t ViewingIndex() const { return _viewingIndex; }
    std::int32_t ShownBossEnemyId() const { return _shownBossEnemyId; }
    Modes::HordeSeasonEnterError EnterError() const { return _enterError; }
    bool IsEnterPending() const { return _enterPending; }

protected:
    void BindControls() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void ResolveServices();
    void BuildThemes();
    void BuildThemeBossMap();
    void RefreshBossVisual(std::int32_t themeId);
    void ClearBossVisual();
    void ShowTodayTheme();
    HordeThemeConfig GetViewingTheme() const;
    void RefreshAll();
    void RefreshCountdowns(bool force);
    void RefreshTier();
    void OnTick(float);
    Engine::Task<> EnterSeasonAsync();
    bool TryPassEnterGate() const;
    void ClaimRewards(std::int32_t themeId, std::int32_t difficulty);
    void OnPurchaseQuantityConfirmed(std::int32_t quantity);
    std::int32_t ChallengeCost(std::int32_t quantity);
    std::string Text(std::string_view key) const;
    std::string Format(std::string_view key, std::span<const Engine::FormatArg> args) const;
    void Toast(std::string_view key) const;

    // The services live as long as the game; the lobby, kept loaded, must not outlive them by holding them.
    IHordeService* _hordeService = nullptr;
    Contracts::IHordeRunLauncher* _runLauncher = nullptr;
    Modes::IHordeSeasonService* _seasonService = nullptr;
    const ILocalizationService* _localization = nullptr;
    std::shared_ptr<Tavrik::Services::ITickService> _tickService;
    const Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
    Contracts::IToastService* _toastService = nullptr;

    std::vector<HordeThemeConfig> _themes;
    std::map<std::int32_t, std::int32_t> _themeBossEnemyIds;
    std::int32_t _shownBossEnemyId = 0;
    // Cancels the boss figure's load in flight.
    Engine::CancellationSource _bossVisualCts;
    std::int32_t _viewingIndex = 0;
    std::int32_t _todayThemeId = 0;
    std::int32_t _lastCountdownSeconds = std::numeric_limits<std::int32_t>::min();
    bool _enterPending = false;
    Modes::HordeSeasonEnterError _enterError = Modes::HordeSeasonEnterError::None;
    // Counts the openings, so that an entry answered after the lobby was closed and opened again is dropped.
    std::uint64_t _opening = 0;
};

} // namespace Quellmark::Ui
