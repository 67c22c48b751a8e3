#pragma once

#include "game/ui/kit/OpenButton.h"

namespace Quellmark::Ui {

// Beside a button: a click opens the membership popup.
class MembershipOpenButton final : public OpenButton
{
public:
    void Open() override;
};

} // namespace Quellmark::Ui
