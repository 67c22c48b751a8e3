#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string_view>

namespace Quellmark {

// The relic that the relic detail popup shows. Screens below the relic feature's floor open the popup
// by its declared name.
struct RelicDetailData
{
    static constexpr Tavrik::Services::TypeDeclaration<RelicDetailData> Declared{"Quellmark.Ui", "RelicDetailData"};
    static constexpr std::string_view PopupPresenterName = "Quellmark.Ui.RelicDetailPopupPresenter";

    std::int32_t RelicId = 0;
};

} // namespace Quellmark
