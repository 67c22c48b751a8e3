#pragma once

namespace Quellmark::AncientWeaponTemplates {

// The view classes that the weapons' battle templates name.
void Register();

} // namespace Quellmark::AncientWeaponTemplates
