#pragma once

#include <cstdint>

namespace Engine {
class Component;
class SceneObject;
} // namespace Engine

namespace Engine::Ui {

class RectTransform;

// Works out the layout of a tree of elements: per axis, widths first, since wrapped text is as tall as
// its width lets it be, then heights; on each axis what every element asks is gathered from the leaves
// up, and then groups and content sizers hand out sizes and places from the top down.
//
// The frame's layout lays out only what changed since the frame before. Every change to what the
// layout reads marks its element, and the element's parents up to the root: a rect's anchors, pivot,
// position or size (with the elements under it that stretch with it), a group's, layout element's or
// size fitter's settings, a graphic's content (a label's text, an image's sprite), any of those parts
// switched on or off, and a child that joins, leaves, moves in the order or is switched on or off.
// Each element keeps what it measured, so a marked element is measured again with its parents, each
// group on the way places its children again, and a child whose place or size that changes is laid
// out in turn; an unmarked tree costs a look at its root. The places come out as a layout of the whole
// tree would have made them: a layout that moves something marks it, so the frame after lays out
// again what it reaches, as the whole tree's layout would have.
class UiLayout final
{
public:
    // Lays out `root` and everything under it now, rather than in the frame's layout phase.
    static void Rebuild(RectTransform& root);
    // Lays out what changed under `root` since it was last laid out; what the frame's layout does
    // for each canvas.
    static void Update(RectTransform& root);

    // Marks `rect` as changed; with `sized` its size may have changed, and so has that of each element
    // under it that stretches with it.
    static void MarkChanged(RectTransform& rect, bool sized);
    // Marks the element of the component's object: a part of it that the layout reads has changed.
    static void MarkChanged(const Component& component);
    // Marks every element as changed: what the layout measures with (the language, the canvas's
    // frame, the text system) has changed.
    static void MarkAllChanged();

    // Elements measured or placed so far, counting each axis apart; for tests of what a frame walks.
    static std::uint64_t ElementsVisited();
};

} // namespace Engine::Ui
