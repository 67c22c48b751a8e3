#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark {

// The relic that the relic detail popup shows.
struct RelicDetailData
{
    static constexpr Tavrik::Services::TypeDeclaration<RelicDetailData> Declared{"Quellmark.Ui", "RelicDetailData"};

    std::int32_t RelicId = 0;
};

} // namespace Quellmark
