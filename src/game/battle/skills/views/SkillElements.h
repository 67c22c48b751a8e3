#pragma once

namespace Quellmark {

// Adds the template elements of the skill objects: <Projectile hit-radius>,
// <CircleAreaVfx visual-radius>, <AttachedSkillVfx>, <Mine>, <GroundZone scale-factor fixed-radius> and
// <Icicle>, <Snowball collision-offset>, <PsionicStorm> and <LaserLine width color ...>, each the root of
// its pooled template.
void RegisterSkillElements();

} // namespace Quellmark
