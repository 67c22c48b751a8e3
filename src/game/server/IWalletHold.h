#pragma once

#include "engine/async/Task.h"

namespace Quellmark::Server {

// A call that adds to or takes from the balances that the server holds, from the moment it goes out until
// its answer is taken here, the time its answer was lost included. A push of the wallet meanwhile would
// replace what the server added or took with balances that never saw it, so the save sync pushes no
// wallet while such a call holds it: it has the call settled first.
class IWalletHold
{
public:
    virtual ~IWalletHold() = default;

    virtual bool HoldsWallet() const = 0;
    // Sends a call whose answer was lost again and takes its answer; one still waiting for its answer is
    // left to it. The call holds the wallet on for as long as no answer is taken.
    virtual Engine::Task<> SettleAsync() = 0;
};

} // namespace Quellmark::Server
