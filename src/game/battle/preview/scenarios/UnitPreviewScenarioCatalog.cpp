/*
 * Maps a unit's config id to a freshly built preview scenario. Create is the single table of
 * supported units, and IsSupported asks it rather than keeping a second list, so a new case is
 * enough to make a unit previewable.
 */
#include "game/battle/preview/scenarios/UnitPreviewScenarioCatalog.h"

#include "game/battle/preview/scenarios/BerserkerPreviewScenario.h"
#include "game/battle/preview/scenarios/DarkPriestPreviewScenario.h"
#include "game/battle/preview/scenarios/GuardianPreviewScenario.h"
#include "game/battle/preview/scenarios/KeycatPreviewScenario.h"
#include "game/battle/preview/scenarios/MedicPreviewScenario.h"
#include "game/battle/preview/scenarios/NinjaPreviewScenario.h"
#include "game/battle/preview/scenarios/RocketmanPreviewScenario.h"
#include "game/battle/preview/scenarios/ScvPreviewScenario.h"
#include "game/battle/preview/scenarios/SnowbeePreviewScenario.h"
#include "game/battle/preview/scenarios/TorchPreviewScenario.h"
#include "game/battle/preview/scenarios/VoltmanPreviewScenario.h"

namespace Quellmark {

// The caller owns the result and gets a separate object on each call, so no state carries over
// between runs. A case must match the UnitId of its class, as 1, 4 and 9 do for Torch, Snowbee and
// Voltman, because the scenario takes its unit from that constant and not from the id passed in.
std::unique_ptr<IUnitPreviewScenario> UnitPreviewScenarioCatalog::Create(std::int32_t unitConfigId)
{
    switch (unitConfigId)
    {
    case 1: return std::make_unique<TorchPreviewScenario>();
    case 2: return std::make_unique<NinjaPreviewScenario>();
    case 3: return std::make_unique<ScvPreviewScenario>();
    case 4: return std::make_unique<SnowbeePreviewScenario>();
    case 5: return std::make_unique<MedicPreviewScenario>();
    case 6: return std::make_unique<DarkPriestPreviewScenario>();
    case 7: return std::make_unique<BerserkerPreviewScenario>();
    case 8: return std::make_unique<GuardianPreviewScenario>();
    case 9: return std::make_unique<VoltmanPreviewScenario>();
    case 10: return std::make_unique<RocketmanPreviewScenario>();
    case 11: return std::make_unique<KeycatPreviewScenario>();
    default: return nullptr;
    }
}

bool UnitPreviewScenarioCatalog::IsSupported(std::int32_t unitConfigId)
{
    // Builds a whole scenario and drops it at once, so scenario constructors must work without a
    // combat context.
    return Create(unitConfigId) != nullptr;
}

} // namespace Quellmark
