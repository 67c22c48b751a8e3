#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <vector>

namespace Quellmark::Contracts {

struct ArkGrantedReward
{
    StageRewardType Type = StageRewardType::None;
    std::int32_t Amount = 0;
};

// Turns the Ark keys that the Ark gachas can no longer hold into Ark gold or Ark gems before they are
// granted.
class IArkRewardSubstitutor
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkRewardSubstitutor> Declared{"Quellmark.Ark",
                                                                                       "IArkRewardSubstitutor"};

    virtual ~IArkRewardSubstitutor() = default;

    // One entry per kind, equal kinds added; wasExchanged, when given, tells whether anything was
    // converted.
    virtual std::vector<ArkGrantedReward> Substitute(std::vector<ArkGrantedReward> rewards, bool* wasExchanged) = 0;
};

} // namespace Quellmark::Contracts
