#pragma once

#include "game/ui/kit/OpenButton.h"

namespace Quellmark::Ui {

// Over the lobby's profile plate: a tap opens the profile popup.
class ProfileOpenButton final : public OpenButton
{
public:
    void Open() override;
};

} // namespace Quellmark::Ui
