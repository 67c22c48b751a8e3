#pragma once

namespace Quellmark {

class IAncientWeaponProgressModel;

// Empties the ancient weapon equip slots at start-up while the feature is switched off. Runs right
// after the progress model is bound.
class AncientWeaponEquipMigrator final
{
public:
    static void MigrateIfNeeded(IAncientWeaponProgressModel& progressModel);
    // The same with the feature switch given.
    static void MigrateIfNeeded(IAncientWeaponProgressModel& progressModel, bool featureEnabled);
};

} // namespace Quellmark
