#include "game/ui/kit/rewards/SkillDetailIconBinder.h"

#include "framework/services/MainInstaller.h"
#include "game/contracts/lobby/ISkillDetailPopup.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark {

namespace {

void ShowSkill(std::int32_t skillConfigId)
{
    // Looked up at every tap, so that nothing here outlives a restart's services.
    if (auto popup = Tavrik::Services::MainInstaller::ResolveOrNull<Contracts::ISkillDetailPopup>())
        popup->Show(skillConfigId);
}

} // namespace

void SkillDetailIconBinder::Bind(CurrencyIconView* icon)
{
    if (icon)
        icon->SkillClicked.Add({icon, [](std::int32_t skillConfigId) { ShowSkill(skillConfigId); }});
}

} // namespace Quellmark
