#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <vector>

namespace Quellmark::Modes {

// The extra card choices of an Ark run: a queue of offers of three or four cards drawn by weight from
// the cards that fit the run, the cards picked, which act like placed cards until the run ends.
class IArkTempCardService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkTempCardService> Declared{"Quellmark.Ark",
                                                                                     "IArkTempCardService"};

    virtual ~IArkTempCardService() = default;

    // In pick order.
    virtual const std::vector<std::int32_t>& AcquiredCardIds() const = 0;
    // The open offer; empty without one.
    virtual const std::vector<std::int32_t>& PendingCandidateCardIds() const = 0;
    virtual void StartSession() = 0;
    virtual void EndSession() = 0;
    virtual void EnqueueSelection(std::int32_t count) = 0;
    virtual bool SelectCandidate(std::int32_t index) = 0;
};

} // namespace Quellmark::Modes
