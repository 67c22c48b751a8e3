#pragma once

namespace Engine::Ui {

class RectTransform;

// Works out the layout of a tree of elements: per axis, widths first, since wrapped text is as tall as
// its width lets it be, then heights; on each axis what every element asks is gathered from the leaves
// up, and then groups and content sizers hand out sizes and places from the top down.
class UiLayout final
{
public:
    // Lays out `root` and everything under it now, rather than in the frame's layout phase.
    static void Rebuild(RectTransform& root);
};

} // namespace Engine::Ui
