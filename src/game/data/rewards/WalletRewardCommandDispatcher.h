#pragma once

#include "framework/services/Commands/ICommandService.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <vector>

namespace Quellmark {

class ArkWalletModel;
class WalletModel;

// Maps a reward kind to the wallet command that adds it, and opens random boxes through the bound box
// service. The amount is the caller's to test.
class WalletRewardCommandDispatcher final
{
public:
    WalletRewardCommandDispatcher() = delete;

    // True when the kind is a wallet or Ark currency and its add command ran. The Ark currencies need the
    // Ark wallet's commands; experience, stamina and the mode tickets are not the wallet's.
    static bool TryGrant(Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommandService,
                         Tavrik::Services::Commands::ICommandService<ArkWalletModel>* arkWalletCommandService,
                         StageRewardType type, std::int32_t amount);
    // The box service's answer, or false without a positive box id and count or a bound box service.
    static bool TryGrantRandomBox(std::int32_t randomBoxId, std::int32_t boxCount,
                                  std::vector<RandomBoxOpenResult>& results);
};

} // namespace Quellmark
