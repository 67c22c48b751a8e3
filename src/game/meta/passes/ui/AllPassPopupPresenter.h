#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/meta/passes/ui/AllPassPopupView.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Quellmark {

class PassPanelBinder;

namespace Contracts {
class IPassService;
}

// Which pass's tab opens first; 0 or less opens the first tab that can be shown.
struct AllPassPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<AllPassPopupData> Declared{"Quellmark.Ui", "AllPassPopupData"};

    std::int32_t PassId = 0;
};

// Every pass with a tab, one pass panel per tab. A tab shows when its pass is configured and, for the
// Horde pass, while the Horde mode is unlocked; this is decided at every opening, so a mode unlocked
// since shows its tab. A single tab shows without the bar. Each opening binds fresh panel binders and
// the close disposes them.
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

protected:
    void OnOpened() override;
    void OnSetData() override;

private:
    bool IsTabUnlocked(std::int32_t passId) const;
    int FindTabIndex(std::int32_t passId) const;
    void OnTabClicked(int index);
    void DisposeBinders();

    std::vector<std::unique_ptr<PassPanelBinder>> _binders;
    std::map<std::int32_t, int> _activeTabIndexByPassId;
    int _shownTab = -1;
};

} // namespace Quellmark
