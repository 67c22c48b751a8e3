/*
 * Writes one error line naming the screen and the view it lacks, and does nothing more.
 */
#include "game/modes/ark/ui/deck/ArkDeckScreen.h"

#include "engine/core/Format.h"
#include "game/platform/DevLog.h"

namespace Quellmark::Ui {

void LogMissingArkView(std::string_view presenter, std::string_view view)
{
    DevLog::LogError(Engine::Format("[Ark] {0} 에 {1} 참조가 없습니다.", presenter, view));
}

} // namespace Quellmark::Ui
