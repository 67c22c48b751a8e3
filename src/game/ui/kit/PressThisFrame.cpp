/*
 * Gives no value without a UI or a press, and otherwise the raycast's hits at the position of the
 * press.
 */
#include "game/ui/kit/PressThisFrame.h"

namespace Quellmark {

std::optional<std::vector<Engine::Ui::UiHit>> HitsOfPressThisFrame()
{
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    if (!ui || !ui->WasPressedThisFrame())
        return std::nullopt;
    const auto press = ui->PressPositionThisFrame();
    if (!press)
        return std::nullopt;
    return ui->RaycastAll(*press);
}

} // namespace Quellmark
