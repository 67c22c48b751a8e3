#pragma once

#include "framework/statechart/StatechartEvent.h"

namespace Quellmark::Contracts {

// The events of the game flow, each named as its field.
struct GameEvents final
{
    GameEvents() = delete;

    static const Tavrik::StatechartMachine::StatechartEvent BootCompleted;
    // The title's touch, when no tutorial battle is due.
    static const Tavrik::StatechartMachine::StatechartEvent TitleCompleted;
    static const Tavrik::StatechartMachine::StatechartEvent GameStarted;
    static const Tavrik::StatechartMachine::StatechartEvent AllEnemiesSpawned;
    static const Tavrik::StatechartMachine::StatechartEvent AllEnemiesDead;
    static const Tavrik::StatechartMachine::StatechartEvent PlayerDied;
    // The lobby's battle button, an Ark stage start, a Horde run start.
    static const Tavrik::StatechartMachine::StatechartEvent GameStartRequested;
    // The result screen's way back.
    static const Tavrik::StatechartMachine::StatechartEvent ReturnToLobby;
    // The title's touch, when the first tutorial battle is due.
    static const Tavrik::StatechartMachine::StatechartEvent StartTutorial;
    static const Tavrik::StatechartMachine::StatechartEvent TutorialACleared;
    static const Tavrik::StatechartMachine::StatechartEvent StageCleared;
};

} // namespace Quellmark::Contracts
