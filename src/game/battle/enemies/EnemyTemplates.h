#pragma once

namespace Quellmark {

// Lets the enemy templates (content/templates/battle/enemies) name the enemy view and the enemy
// projectile and build their world sprites and animators. Registers once; a second call does nothing.
class EnemyTemplates final
{
public:
    EnemyTemplates() = delete;

    static void Register();
};

} // namespace Quellmark
