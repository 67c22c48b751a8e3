#pragma once

#include "engine/animation/Tween.h"

namespace Engine::Ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of the UI's values, killed by their element like the engine's own. A UI tween keeps to game
// time unless it is set unscaled.
Tween TweenAlpha(const Handle<CanvasGroup>& group, float end, float duration);
Tween TweenFill(const Handle<Image>& image, float end, float duration);
Tween TweenColor(const Handle<Graphic>& graphic, Color end, float duration);
Tween TweenAnchoredPosition(const Handle<RectTransform>& rect, Vector2 end, float duration);

} // namespace Engine::Ui
