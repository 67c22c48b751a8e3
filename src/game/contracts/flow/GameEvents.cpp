/*
 * Defines the shared event objects of the game flow, which the header only declares. C++ leaves
 * the initialisation order between source files open, so a static initialiser elsewhere should not
 * count on them being ready.
 */
#include "game/contracts/flow/GameEvents.h"

namespace Quellmark::Contracts {

using Tavrik::StatechartMachine::StatechartEvent;

// Made in this order, once.
const StatechartEvent GameEvents::BootCompleted{"BootCompleted"};
const StatechartEvent GameEvents::TitleCompleted{"TitleCompleted"};
const StatechartEvent GameEvents::GameStarted{"GameStarted"};
const StatechartEvent GameEvents::AllEnemiesSpawned{"AllEnemiesSpawned"};
const StatechartEvent GameEvents::AllEnemiesDead{"AllEnemiesDead"};
const StatechartEvent GameEvents::PlayerDied{"PlayerDied"};
const StatechartEvent GameEvents::GameStartRequested{"GameStartRequested"};
const StatechartEvent GameEvents::ReturnToLobby{"ReturnToLobby"};
const StatechartEvent GameEvents::StartTutorial{"StartTutorial"};
const StatechartEvent GameEvents::TutorialACleared{"TutorialACleared"};
// A further event needs its declaration in the header and its definition here.
const StatechartEvent GameEvents::StageCleared{"StageCleared"};

} // namespace Quellmark::Contracts
