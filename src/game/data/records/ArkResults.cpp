/*
 * Turns a gacha draw's optional candidates into a plain list, empty when there are none, and
 * supplies one shared stage-clear answer without rewards.
 */
#include "game/data/records/ArkResults.h"

namespace Quellmark {

ArkGachaDrawResult::ArkGachaDrawResult(bool success,
                                       std::optional<std::vector<Data::Ark::ArkPendingGachaEntry>> candidates)
    : _success(success)
    , _candidates(candidates ? std::move(*candidates) : std::vector<Data::Ark::ArkPendingGachaEntry>{})
{}

const ArkStageClearRewardResult& ArkStageClearRewardResult::Empty()
{
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const ArkStageClearRewardResult empty;
    return empty;
}

} // namespace Quellmark
