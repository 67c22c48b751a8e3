#pragma once

#include "engine/core/Vector2.h"

#include <string>

namespace Quellmark {

// Opens the bubble of a tapped glossary term, in the popup that currency tooltips use, so that one
// bubble at most is open in the whole game. A second tap on the same term closes its bubble.
class GlossaryTooltipController final
{
public:
    GlossaryTooltipController() = delete;

    // The centre and half height are in canvas units; the key tells one term's bubble from another's.
    static void Show(std::string description, Engine::Vector2 screenCenter, float screenHalfHeight, std::string termId);
    static void ForceClose();
    static bool IsOpen();
    static const std::string& ActiveTermId();
};

} // namespace Quellmark
