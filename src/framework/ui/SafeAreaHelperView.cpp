/*
 * Shifts a UI element away from the screen edges that the safe area leaves out. Awake records the
 * element's starting layout and the screen areas, and UpdatePositions works from those on enabling
 * and, if asked, every frame. Elements stretched both ways have position and size changed; others
 * only move, along each axis where their anchors coincide.
 */
#include "framework/ui/SafeAreaHelperView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/ui/Approximately.h"

#include <limits>

namespace Tavrik::UiService {

namespace {

bool SameRect(const Engine::Rect& a, const Engine::Rect& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// Compares the squared length, so points closer than about 0.00001 count as equal.
bool Near(Engine::Vector2 a, Engine::Vector2 b)
{
    return Engine::Vector2{a.X - b.X, a.Y - b.Y}.SqrLength() < 0.0000000001f;
}

} // namespace

// Only the settings are copied; the transform and starting layout are read from the copy's own
// object in Awake.
SafeAreaHelperView::SafeAreaHelperView(const SafeAreaHelperView& other)
    : Component(other)
    , _checkAreaBounds(other._checkAreaBounds)
    , _ignoreHeight(other._ignoreHeight)
    , _ignoreWidth(other._ignoreWidth)
    , _onUpdate(other._onUpdate)
{}

// Only stores the values; the element moves at the next UpdatePositions. Awake overwrites them
// when a UI system exists.
void SafeAreaHelperView::SetScreenAreas(Engine::Rect resolution, Engine::Rect safeArea,
                                        Engine::Vector2 referenceResolution)
{
    _resolution = resolution;
    _safeArea = safeArea;
    _refResolution = referenceResolution;
}

void SafeAreaHelperView::Awake()
{
    _rectTransform = Owner().GetComponent<Engine::Ui::RectTransform>();
    // Every update starts from these values, so repeated updates do not add one shift to another.
    _initAnchoredPosition = _rectTransform->AnchoredPosition();
    _initSizeDelta = _rectTransform->SizeDelta();
    if (auto* ui = Engine::Ui::UiSystem::TryCurrent())
    {
        const auto display = ui->DisplaySize();
        const auto safe = ui->SafeArea();
        SetScreenAreas({0, 0, static_cast<float>(display.Width), static_cast<float>(display.Height)},
                       {static_cast<float>(safe.X), static_cast<float>(safe.Y), static_cast<float>(safe.Width),
                        static_cast<float>(safe.Height)},
                       ui->Frame().Size);
    }
}

void SafeAreaHelperView::OnEnable()
{
    UpdatePositions();
}

void SafeAreaHelperView::Update()
{
    if (_onUpdate)
        UpdatePositions();
}

void SafeAreaHelperView::UpdatePositions()
{
    // Equal areas need no shift, and a zero width or height would be divided by below.
    if (SameRect(_safeArea, _resolution) || _resolution.Width <= 0 || _resolution.Height <= 0)
        return;
    const auto anchorMin = _rectTransform->AnchorMin();
    const auto anchorMax = _rectTransform->AnchorMax();
    auto position = _initAnchoredPosition;
    if (Near(anchorMin, {0, 0}) && Near(anchorMax, {1, 1}))
    {
        AllStretchedAnchoring();
        return;
    }
    const auto& res = _resolution;
    const auto& safe = _safeArea;
    // Anchors that differ on an axis stretch the element there, and this branch leaves that axis
    // alone.
    if (!_ignoreHeight && Approximately(anchorMin.Y, anchorMax.Y) && !CheckHeightAreaBounds(position))
    {
        // An anchor at 0 follows the safe area's lower Y edge, any larger one its upper edge. With
        // a screen height of 2000, a safe area from 100 to 1900 and a reference height of 1000,
        // the offset is 0.05 or -0.05, a shift of 50 or -50 units.
        const float offset = anchorMax.Y < std::numeric_limits<float>::denorm_min()
                                 ? (safe.Y - res.Y) / res.Height
                                 : ((safe.Y + safe.Height) - (res.Y + res.Height)) / res.Height;
        position.Y += _refResolution.Y * offset;
    }
    if (!_ignoreWidth && Approximately(anchorMin.X, anchorMax.X) && !CheckWidthAreaBounds(position))
    {
        const float offset = anchorMax.X < std::numeric_limits<float>::denorm_min()
                                 ? (safe.X - res.X) / res.Width
                                 : ((safe.X + safe.Width) - (res.X + res.Width)) / res.Width;
        position.X += _refResolution.X * offset;
    }
    _rectTransform->SetAnchoredPosition(position);
}

// Starts from the recorded position and size, so it gives the same result however often it runs.
void SafeAreaHelperView::AllStretchedAnchoring()
{
    auto position = _initAnchoredPosition;
    auto size = _initSizeDelta;
    const auto& res = _resolution;
    const auto& safe = _safeArea;
    if (!_ignoreHeight && !CheckHeightAreaBounds(position))
    {
        const float inset = 0.5f * _refResolution.Y * ((safe.Y + safe.Height) - (res.Y + res.Height)) / res.Height;
        position.Y += inset;
        size.Y -= inset;
    }
    if (!_ignoreWidth && !CheckWidthAreaBounds(position))
    {
        const float inset = 0.5f * _refResolution.X * (safe.X - res.X) / res.Width;
        position.X += inset;
        size.X -= inset;
    }
    _rectTransform->SetAnchoredPosition(position);
    _rectTransform->SetSizeDelta(size);
}

// True tells the caller to skip the vertical shift; this happens only with _checkAreaBounds set.
// Both bounds are exclusive: for a safe area from 100 to 1900, position 100 is outside and 101
// inside.
bool SafeAreaHelperView::CheckHeightAreaBounds(Engine::Vector2 position) const
{
    return _checkAreaBounds && _safeArea.Y < position.Y && position.Y < _safeArea.Y + _safeArea.Height;
}

// The same test along X, deciding the horizontal shift independently of the vertical one.
bool SafeAreaHelperView::CheckWidthAreaBounds(Engine::Vector2 position) const
{
    return _checkAreaBounds && _safeArea.X < position.X && position.X < _safeArea.X + _safeArea.Width;
}

} // namespace Tavrik::UiService
