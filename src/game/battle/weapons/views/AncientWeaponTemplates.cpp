/*
 * Puts the weapons' view classes into the engine's table of template classes, each under its own
 * class name.
 */
#include "game/battle/weapons/views/AncientWeaponTemplates.h"

#include "engine/assets/TemplateClasses.h"
#include "game/battle/weapons/views/CollectorView.h"
#include "game/battle/weapons/views/MicroView.h"
#include "game/battle/weapons/views/OmegaView.h"
#include "game/battle/weapons/views/PrismView.h"

namespace Quellmark::AncientWeaponTemplates {

void Register()
{
    // A function's static is initialised once, even under concurrent first calls, so later calls
    // to Register add nothing.
    static const bool registered = [] {
        Engine::TemplateClasses::Register<CollectorView>("CollectorView");
        Engine::TemplateClasses::Register<PrismView>("PrismView");
        Engine::TemplateClasses::Register<MicroView>("MicroView");
        Engine::TemplateClasses::Register<OmegaView>("OmegaView");
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark::AncientWeaponTemplates
