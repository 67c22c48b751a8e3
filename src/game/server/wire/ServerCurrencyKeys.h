#pragma once

#include <array>
#include <string_view>

namespace Quellmark::Server {

// The 13 members of the wallet as the server holds it, in this order: the stored "currency" table and
// every currency object of an answer ("updatedUserCurrencyData") use these lower-case keys, each a
// 32-bit integer balance.
namespace ServerCurrencyKeys {

inline constexpr std::string_view Gold = "gold";
inline constexpr std::string_view Gem = "gem";

inline constexpr std::array<std::string_view, 13> All = {
    "gold",
    "gem",
    "relickey",
    "unidentifiedskill",
    "reinforcementstone",
    "researchreset",
    "resonancestone",
    "skinrankupstone",
    "skinrankupstoneweapon",
    "skinpasstoken",
    "arkcore",
    "traitreroll",
    "traitrerollpremium",
};

} // namespace ServerCurrencyKeys
} // namespace Quellmark::Server
