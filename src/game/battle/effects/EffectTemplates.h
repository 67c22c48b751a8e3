#pragma once

namespace Quellmark::EffectTemplates {

// Adds the template elements of the pooled particle effects: <ParticleEffect/>, placed on the effect's
// root object beside its particle systems, and <AreaCapsule length radius/> on an area effect; and the
// views of the floating damage texts and the enemies' bars, which their templates name.
void Register();

} // namespace Quellmark::EffectTemplates
