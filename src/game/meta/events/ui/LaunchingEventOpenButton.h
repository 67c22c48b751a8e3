#pragma once

#include "game/ui/kit/OpenButton.h"

namespace Quellmark {

// Beside the lobby's launching event button: a click opens the event. The lobby decides whether the
// button shows.
class LaunchingEventOpenButton final : public OpenButton
{
public:
    void Open() override;
};

} // namespace Quellmark
