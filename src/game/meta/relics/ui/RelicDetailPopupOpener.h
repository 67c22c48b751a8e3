#pragma once

#include "game/contracts/lobby/IRelicDetailPopup.h"

namespace Quellmark::Ui {

// Opens the relic detail popup for the kit's relic icons.
class RelicDetailPopupOpener final : public Contracts::IRelicDetailPopup
{
public:
    void Show(std::int32_t relicId) override;
};

} // namespace Quellmark::Ui
