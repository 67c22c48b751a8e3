#pragma once

#include "game/ui/kit/OpenButton.h"

namespace Quellmark {

// Beside a lobby button: a click opens the all-pass popup on its first tab. Its dot is the red-dot
// tree's "Root/Lobby/Pass", over the passes' own leaves.
class PassOpenButton final : public OpenButton
{
public:
    void Open() override;
};

} // namespace Quellmark
