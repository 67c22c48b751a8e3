#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Ui {

// Which skin a skin detail popup shows, and at which rank; without a rank it shows the rank the player
// owns, or the first for a group not owned yet.
struct SkinDetailPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<SkinDetailPopupData> Declared{"Quellmark.Ui",
                                                                                     "SkinDetailPopupData"};
    static constexpr std::int32_t AutoRank = 0;

    SkinDetailPopupData() = default;
    explicit SkinDetailPopupData(std::int32_t skinId)
        : SkinId(skinId)
    {}
    SkinDetailPopupData(std::int32_t skinId, std::int32_t overrideRank)
        : SkinId(skinId)
        , OverrideRank(overrideRank)
    {}

    std::int32_t SkinId = 0;
    std::int32_t OverrideRank = AutoRank;
};

} // namespace Quellmark::Ui
