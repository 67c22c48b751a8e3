#pragma once

#include "engine/scene/Handle.h"

namespace Engine::Ui {
class RectTransform;
}

namespace Quellmark::Ui {

// Lays out an Ark list at once after its content changed, rather than in the frame's layout phase: the
// list itself and, when it sits in an active rectangle, that parent too, so that the parent takes the
// list's new size. A list that is not shown is left alone.
struct ArkListLayoutRebuilder final
{
    using Section = Engine::Handle<Engine::Ui::RectTransform>;

    static void Rebuild(const Section& section);
    static void Rebuild(const Section& first, const Section& second);
    static void Rebuild(const Section& first, const Section& second, const Section& third);
};

} // namespace Quellmark::Ui
