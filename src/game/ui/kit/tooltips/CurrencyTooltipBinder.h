#pragma once

#include "engine/scene/Handle.h"

#include <string>

namespace Engine::Ui {
class RectTransform;
}

namespace Quellmark {

// Pins the game's one text bubble to an element: a second call for the same element closes it, a call
// for another moves it there. A glossary bubble that is open closes first.
class CurrencyTooltipBinder final
{
public:
    CurrencyTooltipBinder() = delete;

    static void Show(const Engine::Handle<Engine::Ui::RectTransform>& anchorRect, std::string description);
    static void ForceClose();
    static bool IsOpen();
};

} // namespace Quellmark
