#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/ui/lobby/frame/LobbyView.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Engine::Ui {
class Canvas;
}

namespace Quellmark {
class SpriteHandleScope;
enum class Language : std::int32_t;
struct NavigateToShopMessage;
} // namespace Quellmark

namespace Quellmark::Contracts {
class ILobbyTabPresenter;
class ITutorialGuardService;
class ITutorialSignalService;
} // namespace Quellmark::Contracts

namespace Quellmark::Ui {

class MainTabPresenter;
class OutgameHudPresenter;

// The lobby's frame: the tab bar, the shown tab's content and the HUD above them. It switches tabs,
// initializes the tab that becomes shown and cleans up the one that stops being shown, tells the HUD
// which tab is shown, takes requests to open the shop to the shop tab and tells the tutorial of
// switches. It owns no game rules.
class LobbyPresenter final : public Tavrik::UiService::ViewPresenter<LobbyView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LobbyPresenter> Declared{"Quellmark.Ui", "LobbyPresenter"};
    static constexpr int DefaultTabIndex = 2;

    static void DescribeReferences(Engine::ReferenceList<LobbyPresenter>& list);

    // Completes once the tab sprites are loaded and the main tab has warmed up.
    Engine::Task<> WarmupAsync();
    // Shows or hides the whole screen without closing it.
    void SetCanvasVisible(bool visible);
    // None for an index outside the tabs, a tab without content or before the lobby opened.
    Contracts::ILobbyTabPresenter* GetTabPresenter(int tabIndex) const;
    int CurrentTabIndex() const { return _currentTabIndex; }
    // A tap on a tab button, as the bar reports it.
    void OnTabClicked(int tabIndex);

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void SwitchTab(int tabIndex, bool withSignal);
    void OnNavigateToShop(const NavigateToShopMessage& message);
    void OnLanguageChanged(const Language& previous, const Language& current);
    Engine::Task<> LoadTabSpritesAsync(Engine::CancellationToken token);

    Engine::Handle<OutgameHudPresenter> _outgameHud;
    Engine::Handle<MainTabPresenter> _mainTab;
    bool _opened = false;
    int _currentTabIndex = -1;
    Engine::Handle<Engine::Ui::Canvas> _rootCanvas;
    std::shared_ptr<SpriteHandleScope> _tabBarSprites;
    std::optional<Engine::CancellationSource> _cts;
    Contracts::ITutorialGuardService* _guardService = nullptr;
    Contracts::ITutorialSignalService* _signalService = nullptr;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    std::shared_ptr<ILocalizationService> _localization;
    std::optional<Engine::Task<>> _tabBarSpriteTask;
};

} // namespace Quellmark::Ui
