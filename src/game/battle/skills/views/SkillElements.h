#pragma once

namespace Quellmark {

// Adds the template elements of the skill objects: <Projectile hit-radius>,
// <CircleAreaVfx visual-radius> and <AttachedSkillVfx>, each the root of its pooled template.
void RegisterSkillElements();

} // namespace Quellmark
