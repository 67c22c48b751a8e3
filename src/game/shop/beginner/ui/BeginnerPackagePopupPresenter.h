#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/shop/beginner/ui/BeginnerPackagePopupView.h"

#include <memory>
#include <vector>

namespace Quellmark {
struct BeginnerPackageStateChangedMessage;
}

namespace Quellmark::Ui {

class BeginnerPackageSection;

// The lobby popup of the beginner packages: a tab per package unlocked at the opening, on the first
// one not yet bought (or not yet fully claimed), which sells it, pays its open days and counts down to
// the next. With nothing left to sell or claim it closes at once.
class BeginnerPackagePopupPresenter final : public Tavrik::UiService::ViewPresenter<BeginnerPackagePopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<BeginnerPackagePopupPresenter> Declared{
        "Quellmark.Ui", "BeginnerPackagePopupPresenter"};

    BeginnerPackagePopupPresenter() = default;
    BeginnerPackagePopupPresenter(const BeginnerPackagePopupPresenter& other);

    int CurrentTabIndex() const { return _currentTabIndex; }

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void OnCloseClicked();
    void OnActionClicked();
    void OnTabClicked(int index);
    void OnStateChanged(const BeginnerPackageStateChangedMessage& message);
    void SelectTab(int index);
    int FirstIncompleteTab() const;

    std::shared_ptr<BeginnerPackageSection> _section;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    std::vector<BeginnerPackageConfig> _packages;
    int _currentTabIndex = -1;
};

} // namespace Quellmark::Ui
