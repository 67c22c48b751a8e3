/*
 * Writes the error for a Horde screen whose root lacks its view, naming the presenter first and
 * the view second.
 */
#include "game/modes/horde/ui/HordeScreenPresenter.h"

#include "engine/core/Format.h"
#include "game/platform/DevLog.h"

#include <array>

namespace Quellmark::Ui {

void LogMissingHordeView(std::string_view presenter, std::string_view view)
{
    DevLog::LogError(Engine::Format("[Horde] {0} 에 {1} 참조가 없습니다.", presenter, view));
}

} // namespace Quellmark::Ui
