#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/records/ArkResults.h"

#include <vector>

namespace Quellmark::Contracts {

using Quellmark::ArkGrantedReward;

// Caps the Ark rare and epic keys of a grant at what the Ark gachas can still hand out and turns the
// surplus into Ark gold and Ark gems. Every grant that may hold Ark keys passes through it.
class IArkRewardSubstitutor
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkRewardSubstitutor> Declared{"Quellmark.Ark",
                                                                                       "IArkRewardSubstitutor"};

    virtual ~IArkRewardSubstitutor() = default;

    // A new list, one line per kind in order of first appearance, lines of 0 or less left out;
    // wasExchanged, when given, tells whether any key was converted.
    virtual std::vector<ArkGrantedReward> Substitute(std::vector<ArkGrantedReward> rewards, bool* wasExchanged) = 0;
};

} // namespace Quellmark::Contracts
