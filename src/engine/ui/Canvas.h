#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine::Ui {

// A surface that UI elements are drawn on. A root canvas (one with no canvas above it) covers the whole
// canvas frame, and each screen or popup is one. Root canvases are drawn by sorting order (the screen's
// layer), then in the order in which they were switched on, so that what opened last lies on top. A
// canvas nested in another draws as part of it unless it overrides sorting, when it takes its own place
// in that order. A switched-off canvas is neither drawn nor hit, while its objects stay active and keep
// running.
class Canvas final : public Component
{
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool overrides) { _overrideSorting = overrides; }

    // No canvas on the objects above.
    bool IsRoot() const;
    // Draws in a place of its own: a root canvas, or one that overrides sorting.
    bool SortsOnItsOwn() const { return IsRoot() || _overrideSorting; }
    // Raised each time the canvas is switched on; later ones draw over earlier ones of the same order.
    std::uint64_t Opening() const { return _opening; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    std::uint64_t _opening = 0;
};

} // namespace Engine::Ui
