/*
 * Overrides drawing with an empty body, so the graphic leaves no pixels.
 */
#include "framework/ui/NonDrawingView.h"

namespace Tavrik::UiService {

void NonDrawingView::Draw(Engine::Ui::UiDrawContext&)
{}

} // namespace Tavrik::UiService
