#pragma once

#include "game/server/ServerSaveTables.h"

#include <vector>

namespace Quellmark::Server {

// The game's 36 save tables, in the order of uploads, with the marker "newuserstate".
const ServerSaveTables& GameSaveTables();

// The records kept on the device, enciphered, instead of on the server: the game settings and the
// server session.
std::vector<Tavrik::Services::TypeKey> DeviceLocalTypes();

} // namespace Quellmark::Server
