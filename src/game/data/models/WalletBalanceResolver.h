#pragma once

#include "game/data/types/MetaTypes.h"

#include <cstdint>

namespace Quellmark {

class IWalletModel;

// How much of a reward kind the player holds, for every currency-like kind: the wallet currencies and the
// Horde and Lucky Minion tickets. Anything else, a missing wallet or an unbound mode service is 0.
class WalletBalanceResolver final
{
public:
    WalletBalanceResolver() = delete;

    static std::int32_t GetBalance(IWalletModel* wallet, StageRewardType type);
};

} // namespace Quellmark
