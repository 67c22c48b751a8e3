#pragma once

#include "game/contracts/modes/IArkModuleDetailPopup.h"

namespace Quellmark::Ui {

// Opens the Ark module detail popup for the kit's reward icons and track cells.
class ArkModuleDetailPopupOpener final : public Contracts::IArkModuleDetailPopup
{
public:
    void Show(std::int32_t arkModuleId) override;
    std::optional<std::string> IconAddress(std::int32_t arkModuleId) const override;
};

} // namespace Quellmark::Ui
