#pragma once

#include "game/contracts/lobby/IUnitDetailPopup.h"

namespace Quellmark::Ui {

// Opens the unit detail popup for the screens below the lobby's floor (the unit tab's cards).
class UnitDetailPopupOpener final : public Contracts::IUnitDetailPopup
{
public:
    Engine::Task<> ShowAsync(std::int32_t unitConfigId) override;
};

} // namespace Quellmark::Ui
