#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Quellmark::Data::Ark {

// The four currencies of the Ark mode, kept in the Ark save record.
enum class ArkCurrencyType : std::int32_t
{
    ArkGold = 0,
    ArkGem = 1,
    ArkRareKey = 2,
    ArkEpicKey = 3,
};
ENGINE_ENUM_NAMES(ArkCurrencyType, ArkGold, ArkGem, ArkRareKey, ArkEpicKey)

} // namespace Quellmark::Data::Ark

namespace Quellmark {
using Data::Ark::ArkCurrencyType;
} // namespace Quellmark
