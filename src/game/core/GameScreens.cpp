/*
 * Registers every template, element, view and presenter group of the game in one fixed list,
 * starting with the engine's own UI elements. A static flag guards the list, so callers may call
 * it at each start of the game.
 */
#include "game/core/GameScreens.h"

#include "engine/assets/UiElements.h"
#include "game/battle/board/ArenaTemplates.h"
#include "game/battle/bunker/BunkerTemplates.h"
#include "game/battle/effects/EffectTemplates.h"
#include "game/battle/enemies/EnemyTemplates.h"
#include "game/battle/preview/UnitCombatPreviewTemplates.h"
#include "game/battle/skills/views/SkillElements.h"
#include "game/battle/units/UnitTemplates.h"
#include "game/battle/weapons/views/AncientWeaponTemplates.h"
#include "game/ui/battle/BattleScreens.h"
#include "game/ui/kit/KitScreens.h"
#include "game/ui/lobby/LobbyScreens.h"
#include "game/ui/tutorial/TutorialScreens.h"

namespace Quellmark::Core {

void GameScreens::Register()
{
    // The initialiser of a function-local static runs once, even when two threads arrive together.
    // If a registration throws, the flag stays unset and the next call runs the list from its top.
    static const bool registered = [] {
        Engine::UiElements::Register();
        KitScreens::Register();
        EnemyTemplates::Register();
        RegisterSkillElements();
        EffectTemplates::Register();
        BunkerTemplates::Register();
        UnitTemplates::Register();
        UnitCombatPreviewTemplates::Register();
        AncientWeaponTemplates::Register();
        ArenaTemplates::Register();
        Ui::BattleScreens::Register();
        Ui::LobbyScreens::Register();
        TutorialScreens::Register();
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark::Core
