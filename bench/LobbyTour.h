#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Playtest {
class IPlaytestSession;
}

namespace Bench {

// The save tables that the lobby tour needs beside a settled player's: a player of level 10 with the
// Ark's guide behind them, the ancient weapons open (one owned, none equipped, so that a battle plays as a settled
// player's) and a few relics, so that every tab, popup and mode's lobby opens.
std::vector<std::pair<std::string, std::string>> LobbyTourTables();

// From the lobby's main tab, visits each of the lobby's five tabs and opens and closes every popup that a
// player reaches from them once, then the Horde and the Ark lobbies and their popups, and ends on the
// main tab. Throws at the first step that did not do what it says.
void TourLobby(Playtest::IPlaytestSession& session);

} // namespace Bench
