#pragma once

#include "framework/FrameworkForward.h"

namespace Quellmark {

// Brings the stored stage progress up to the current layout once per account. The first layout kept
// wave progress across all stages; it is reset, and a new account starts with the first stage
// unlocked and selected. Version 1 kept per-stage waves but no cleared stages, which are filled in
// from them. Runs at start-up, before the stage services read the record.
class PlayerProgressMigrator final
{
public:
    static void MigrateIfNeeded(Tavrik::Services::IDataService& dataService,
                                const Tavrik::DataExtensions::IConfigsProvider& configs);
};

} // namespace Quellmark
