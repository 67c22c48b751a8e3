#pragma once

#include "engine/scene/Handle.h"

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark::Ui::LuckyMinionViewParts {

// The dim of the popup frame on `root`; none without a frame.
Engine::Handle<Engine::Ui::Button> FrameBackground(const Engine::SceneObject& root);
// Makes `column` the scroll's content, hanging from the top of its window.
void HangFromTop(const Engine::Handle<Engine::Ui::ScrollView>& scroll,
                 const Engine::Handle<Engine::SceneObject>& column);
// Destroys what was made under `content` from its hidden template `keep`, the last first.
void DestroyCopies(const Engine::Handle<Engine::SceneObject>& content, const Engine::Handle<Engine::SceneObject>& keep);

} // namespace Quellmark::Ui::LuckyMinionViewParts
