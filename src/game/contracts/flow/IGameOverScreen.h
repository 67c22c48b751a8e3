#pragma once

#include "engine/async/Cancellation.h"
#include "engine/core/Callback.h"
#include "engine/core/Format.h"
#include "engine/scene/Handle.h"
#include "game/contracts/flow/GameOverData.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Ui {
class Button;
class Toggle;
} // namespace Engine::Ui

namespace Quellmark::Contracts {

// The parts of the result screen that a side mode's result lays out over the stage layout: the Horde's
// score in the title line, and the Ark's stage line, its action and its auto-progress switch. A mode
// whose result needs a part of its own adds it to the screen's view and here.
class IGameOverLayout
{
public:
    virtual ~IGameOverLayout() = default;

    // The Ark result's way on: the next stage, or the pick that a cleared stage owes in place of the lobby.
    virtual const Engine::Handle<Engine::Ui::Button>& ArkActionButton() const = 0;
    virtual const Engine::Handle<Engine::Ui::Toggle>& ArkAutoProgressToggle() const = 0;
    virtual void ApplyHordeLayout(const std::string& scoreKey, const std::string& scoreText) = 0;
    // The title line names the Ark stage; the action shows only with a key, the auto-progress switch
    // only when offered, set to its state without telling its listeners.
    virtual void ApplyArkLayout(const std::string& actionKey, bool lobbyVisible, bool autoProgressVisible,
                                bool autoProgressOn) = 0;
    virtual void SetArkButtonsInteractable(bool interactable) = 0;
    virtual void SetArkActionLabel(const std::string& key, std::vector<Engine::FormatArg> args) = 0;
};

// The result screen as the steps of the mode whose result it shows see it: its layout, the controls
// they listen to, and its ways out.
class IGameOverScreen
{
public:
    virtual ~IGameOverScreen() = default;

    // None once the screen's view is gone, as it is being destroyed.
    virtual IGameOverLayout* Layout() = 0;
    virtual bool IsOpen() const = 0;
    // False once the screen is destroyed, when its token is cancelled: a wait of the steps ends with it.
    virtual bool IsAlive() const = 0;
    virtual Engine::CancellationToken DestroyToken() const = 0;
    // Heard until the screen closes.
    virtual void BindUntilClosed(const Engine::Handle<Engine::Ui::Button>& button,
                                 Engine::Callback<void()> onClick) = 0;
    virtual void ListenUntilClosed(const Engine::Handle<Engine::Ui::Toggle>& toggle,
                                   Engine::Callback<void(bool)> onChanged) = 0;
    // With `unload` the screen is unloaded once closed.
    virtual void Close(bool unload) = 0;
    // As the lobby button does: stops the steps, closes the screen with unloading and goes back to the lobby.
    virtual void LeaveToLobby() = 0;
    // Goes back to the lobby, once an open at most.
    virtual void ReturnToLobby() = 0;
};

// A mode's own steps on the result screen of a run that it settled, made for one show of that result:
// how its result line reads, its layout over the stage layout and its way on from there.
class IResultScreenSteps
{
public:
    virtual ~IResultScreenSteps() = default;

    // Whether the result line reads as a failure; a stage run's reads its record instead.
    virtual bool IsFailed() const = 0;
    // As the screen opens, once the stage layout is applied; what the steps bind ends with the close.
    virtual void Open(std::shared_ptr<IGameOverScreen> screen) = 0;
    // As the screen leaves for the lobby and as it closes: what the steps run by themselves stops.
    virtual void Stop() = 0;
};

} // namespace Quellmark::Contracts
