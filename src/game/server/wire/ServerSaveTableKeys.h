#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Quellmark::Server {

// The names of the player's save tables on the server, in the order of uploads, and the new-user
// marker that commits a first upload. Each table holds one save record as JSON.
namespace ServerSaveTableKeys {

inline constexpr std::array<std::string_view, 36> All = {
    "currency",
    "player",
    "membership",
    "language",
    "stamina",
    "progress",
    "skill",
    "skillgachapity",
    "shop",
    "unit",
    "dailyquest",
    "newbietraining",
    "tutorial",
    "pass",
    "eventshop",
    "beginnerpackage",
    "gempackage",
    "luckyminion",
    "membershipprogress",
    "purchasehistory",
    "ancientweapon",
    "firstpurchase",
    "specialshop",
    "gameoveradreward",
    "stagebox",
    "adspeedboost",
    "profilecosmetic",
    "skinequip",
    "skinshard",
    "skillresearch",
    "ark",
    "horde",
    "localmail",
    "reviewprompt",
    "launchingevent",
    "trait",
};

inline constexpr std::string_view CommitMarker = "newuserstate";

// The wallet's table, which the server edits where it grants or charges.
inline constexpr std::string_view Currency = "currency";

// The position of a key in All, with the marker after every table; none for any other text.
std::optional<std::size_t> OrderOf(std::string_view key);

} // namespace ServerSaveTableKeys
} // namespace Quellmark::Server
