#include "game/core/GameScreens.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/assets/UiElements.h"
#include "framework/ui/PresenterTypes.h"
#include "game/battle/board/ArenaTemplates.h"
#include "game/battle/bunker/BunkerTemplates.h"
#include "game/battle/effects/EffectTemplates.h"
#include "game/battle/enemies/EnemyTemplates.h"
#include "game/battle/skills/views/SkillElements.h"
#include "game/battle/units/UnitTemplates.h"
#include "game/meta/notices/ui/NoticeScreens.h"
#include "game/platform/ads/AdScreens.h"
#include "game/platform/auth/SignInScreens.h"
#include "game/shop/boxes/ui/RandomBoxScreens.h"
#include "game/ui/battle/BattleScreens.h"
#include "game/ui/kit/KitScreens.h"
#include "game/ui/lobby/LobbyScreens.h"
#include "game/ui/lobby/title/TitlePresenter.h"
#include "game/ui/lobby/title/TitleView.h"
#include "game/ui/tutorial/TutorialScreens.h"

namespace Quellmark::Core {

void GameScreens::Register()
{
    static const bool registered = [] {
        Engine::UiElements::Register();
        KitScreens::Register();
        EnemyTemplates::Register();
        RegisterSkillElements();
        EffectTemplates::Register();
        BunkerTemplates::Register();
        UnitTemplates::Register();
        ArenaTemplates::Register();
        Ui::BattleScreens::Register();
        Engine::TemplateClasses::Register<Ui::TitleView>("TitleView");
        Tavrik::UiService::PresenterTypes::Register<Ui::TitlePresenter>();
        Ui::LobbyScreens::Register();
        Ui::RandomBoxScreens::Register();
        TutorialScreens::Register();
        SignInScreens::Register();
        Ui::NoticeScreens::Register();
        AdScreens::Register();
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark::Core
