#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Contracts {

// The season passes, as far as other features feed them: the progress that a feature's activity earns
// on a pass, and the pass's red dot.
class IPassService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IPassService> Declared{"Quellmark.Contracts", "IPassService"};

    virtual ~IPassService() = default;

    virtual void AddSeasonProgress(std::int32_t passId, std::int32_t amount) = 0;
    virtual void RefreshRedDot(std::int32_t passId) = 0;
};

} // namespace Quellmark::Contracts
