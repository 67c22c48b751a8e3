/*
 * While the feature is off, empties every filled equip slot through the model and saves once at
 * the end if anything changed; while it is on, the slots are neither read nor written.
 */
#include "game/data/migrations/AncientWeaponEquipMigrator.h"

#include "game/data/models/AncientWeaponProgressModel.h"
#include "game/data/types/AncientWeaponFeature.h"

namespace Quellmark {

void AncientWeaponEquipMigrator::MigrateIfNeeded(IAncientWeaponProgressModel& progressModel)
{
    MigrateIfNeeded(progressModel, AncientWeaponFeature::Enabled);
}

void AncientWeaponEquipMigrator::MigrateIfNeeded(IAncientWeaponProgressModel& progressModel, bool featureEnabled)
{
    if (featureEnabled)
        return;
    bool changed = false;
    for (std::int32_t slot = 0; slot < IAncientWeaponProgressModel::SlotCount; ++slot)
    {
        // Any negative value counts as empty, so a second run changes nothing and skips the save.
        if (progressModel.GetSlotAssignment(slot) < 0)
            continue;
        progressModel.SetSlotAssignment(slot, IAncientWeaponProgressModel::EmptySlot);
        changed = true;
    }
    if (changed)
        progressModel.Save();
}

} // namespace Quellmark
