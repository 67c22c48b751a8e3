#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/meta/passes/ui/AllPassPopupView.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quellmark {

class PassPanelBinder;

namespace Contracts {
class IHordeSeasonClock;
class IPassService;
} // namespace Contracts

// Which pass's tab opens first; 0 or less opens the first tab that can be shown.
struct AllPassPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<AllPassPopupData> Declared{"Quellmark.Ui", "AllPassPopupData"};

    std::int32_t PassId = 0;
};

// Every pass with a tab, one pass panel per tab. A tab shows when its pass is configured and, for the
// Horde pass, while the Horde mode is unlocked; this is decided at every opening, so a mode unlocked
// since shows its tab. A single tab shows without the bar. While the Horde pass's tab is shown, the
// popup counts the Horde season down under it; every panel counts its own pass's season. Each opening
// binds fresh panel binders and the close disposes them.
class AllPassPopupPresenter final : public Tavrik::UiService::ViewPresenter<AllPassPopupView, AllPassPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AllPassPopupPresenter> Declared{"Quellmark.Ui",
                                                                                       "AllPassPopupPresenter"};

    AllPassPopupPresenter();
    AllPassPopupPresenter(const AllPassPopupPresenter& other);
    ~AllPassPopupPresenter() override;

    void SwitchTab(int index);
    void OnCloseClicked();
    // The tab shown now; -1 for none.
    int ShownTab() const { return _shownTab; }
    // Nothing for no time left, the clock under a day, else the days before it: "6d 23:59:59".
    static std::string FormatHordeCountdown(std::int32_t seconds);

protected:
    void OnOpened() override;
    void OnSetData() override;

private:
    bool IsTabUnlocked(std::int32_t passId) const;
    int FindTabIndex(std::int32_t passId) const;
    void OnTabClicked(int index);
    void DisposeBinders();
    void SubscribeHordeCountdown();
    void RefreshHordeCountdown(bool force);
    void OnHordeCountdownTick(float deltaTime);

    std::vector<std::unique_ptr<PassPanelBinder>> _binders;
    std::map<std::int32_t, int> _activeTabIndexByPassId;
    int _shownTab = -1;
    const Contracts::IHordeSeasonClock* _hordeSeason = nullptr;
    std::int32_t _lastHordeCountdownSeconds = std::numeric_limits<std::int32_t>::min();
    // Between the countdown's start at an opening and the close.
    bool _hordeCountdownSubscribed = false;
};

} // namespace Quellmark
