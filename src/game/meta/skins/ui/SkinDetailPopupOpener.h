#pragma once

#include "game/contracts/lobby/ISkinDetailPopup.h"

namespace Quellmark::Ui {

// Opens a skin's body or weapon detail popup for the kit's skin icons: a skin that the catalogue does
// not know shows a toast, the other kind's popup closes first, and an open one takes the new skin.
class SkinDetailPopupOpener final : public Contracts::ISkinDetailPopup
{
public:
    static constexpr float ToastSeconds = 1.0f;

    void Show(std::int32_t skinId, std::int32_t overrideRank) override;
};

} // namespace Quellmark::Ui
