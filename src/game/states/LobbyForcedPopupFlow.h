#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "game/states/LobbyForcedPopupOrchestrator.h"

#include <functional>
#include <memory>

namespace Quellmark::States {

// The popups that the lobby pushes at the player on arrival, as prioritised rules: at most one at a time,
// never over another popup. Reruns asked for while a pass runs fold into one more pass.
class LobbyForcedPopupFlow final : public std::enable_shared_from_this<LobbyForcedPopupFlow>
{
public:
    LobbyForcedPopupFlow(std::shared_ptr<Tavrik::UiService::IUiService> uiService, std::function<bool()> isLobbyActive,
                         std::function<bool()> isAllTutorialsCompleted);

    // One pass of the rules; it does not wait behind a popup that something else opened.
    Engine::Task<> RunAsync();
    // While the lobby is active, another pass that waits for open popups.
    void RequestRerun();

    const LobbyForcedPopupOrchestrator& Orchestrator() const { return _orchestrator; }

private:
    void BuildRules();
    Engine::Task<> RunLoopAsync(bool waitForForeignPopups);
    bool IsAnyPopupVisibleOverLobby() const;
    Engine::Task<bool> TryShowExpiredMembershipAsync();
    Engine::Task<bool> TryShowLanguageSuggestionAsync();
    Engine::Task<bool> TryShowFirstPurchaseAsync();
    Engine::Task<bool> TryShowBeginnerPackageAsync();
    Engine::Task<bool> TryShowReachPackageAsync();
    Engine::Task<bool> TryShowFailureStreakPackageAsync();
    Engine::Task<bool> TryShowTimedPackageAsync();
    bool CanPushPackage() const;

    LobbyForcedPopupOrchestrator _orchestrator;
    std::shared_ptr<Tavrik::UiService::IUiService> _uiService;
    std::function<bool()> _isLobbyActive;
    std::function<bool()> _isAllTutorialsCompleted;
    bool _running = false;
    bool _rerunRequested = false;
    // The first-purchase offer, the beginner packages and the failure streak's package are each
    // pushed once a run of the app at most.
    bool _firstPurchaseShown = false;
    bool _beginnerPackageShown = false;
    bool _failureStreakShown = false;
};

} // namespace Quellmark::States
