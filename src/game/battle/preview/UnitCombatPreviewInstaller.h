#pragma once

namespace Quellmark {

struct BattleInstallerDependencies;

// Binds the unit combat preview: one driver over the battle's shared tables, pools and effects, and the
// service that the unit detail popup opens it through. Without a board there are no unit views to
// show, and nothing is bound.
class UnitCombatPreviewInstaller final
{
public:
    UnitCombatPreviewInstaller() = delete;

    static void Install(const BattleInstallerDependencies& context);
};

} // namespace Quellmark
