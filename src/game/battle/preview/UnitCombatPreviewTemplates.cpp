/*
 * Runs the registrations inside the initialiser of a function-local static, which C++ executes a
 * single time even when several threads arrive together, so callers need no flag or order of their
 * own.
 */
#include "game/battle/preview/UnitCombatPreviewTemplates.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/assets/WorldElements.h"
#include "game/battle/bunker/BunkerTemplates.h"
#include "game/battle/preview/UnitCombatPreviewStageView.h"

namespace Quellmark {

void UnitCombatPreviewTemplates::Register()
{
    static const bool registered = [] {
        Engine::RegisterWorldElements();
        // The stage stands the bunker on its anchor.
        BunkerTemplates::Register();
        Engine::TemplateClasses::Register<UnitCombatPreviewStageView>("UnitCombatPreviewStageView");
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark
