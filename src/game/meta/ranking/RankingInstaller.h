#pragma once

#include "game/contracts/GameForward.h"

namespace Quellmark {

// What the ranking's installer is given by the composition root.
struct RankingInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    Server::IServerService& Server;
};

// Binds the stage ranking under both its faces: the game-over flow's and the ranking screens'. A game
// built without the cosmetics, the skins or the skill collection (tests that build a part of it)
// has no ranking.
class RankingInstaller final
{
public:
    static void Install(const RankingInstallerDependencies& context);
};

} // namespace Quellmark
