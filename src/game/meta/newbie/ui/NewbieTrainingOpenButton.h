#pragma once

#include "game/ui/kit/OpenButton.h"

namespace Quellmark {

// Beside the lobby's newbie training button: a click opens the training. Once every quest of the
// training is claimed the button leaves the lobby for good.
class NewbieTrainingOpenButton final : public OpenButton
{
public:
    void Open() override;

protected:
    void OnEnable() override;
};

} // namespace Quellmark
