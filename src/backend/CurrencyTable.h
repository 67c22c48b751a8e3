#pragma once

#include <optional>
#include <string_view>

namespace Backend {

// The player's "currency" save table, which the device alone writes: the server names what a call
// grants or charges, and reads the table only to tell a wallet currency from other rewards.
class CurrencyTable final
{
public:
    // The wallet key that a reward's item id names, without regard to ASCII case; none for an item
    // that the wallet does not hold (a box, a frame).
    static std::optional<std::string_view> WalletKeyOf(std::string_view itemId);
};

} // namespace Backend
