#pragma once

#include "game/contracts/shop/IRandomBoxDetailPopup.h"

namespace Quellmark::Ui {

// Opens the random box detail for the screens below the shop's floor (a pass's or the newbie
// training's box rewards).
class RandomBoxDetailPopupOpener final : public Contracts::IRandomBoxDetailPopup
{
public:
    void Show(std::int32_t boxId, std::int32_t displayAmount, bool allowOpen) override;
};

} // namespace Quellmark::Ui
