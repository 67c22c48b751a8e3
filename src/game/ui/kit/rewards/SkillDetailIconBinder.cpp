#include "game/ui/kit/rewards/SkillDetailIconBinder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/lobby/ISkillDetailPopup.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark {

namespace {

// The order of the screen that the icon lies on: its outermost canvas's.
std::int32_t ScreenSortingOrderOf(const CurrencyIconView& icon)
{
    std::int32_t order = 0;
    for (auto object = icon.OwnerHandle(); object; object = object->Parent())
        if (auto canvas = object->GetComponent<Engine::Ui::Canvas>())
            order = canvas->SortingOrder();
    return order;
}

void ShowSkillOf(const CurrencyIconView& icon, std::int32_t skillConfigId)
{
    if (auto popup = Tavrik::Services::MainInstaller::ResolveOrNull<Contracts::ISkillDetailPopup>())
        popup->Show(skillConfigId, ScreenSortingOrderOf(icon));
}

} // namespace

void SkillDetailIconBinder::Bind(CurrencyIconView* icon)
{
    if (icon)
        icon->SkillClicked.Add({icon, [icon](std::int32_t skillConfigId) { ShowSkillOf(*icon, skillConfigId); }});
}

} // namespace Quellmark
