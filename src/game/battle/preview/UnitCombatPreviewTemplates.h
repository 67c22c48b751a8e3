#pragma once

namespace Quellmark {

// Registers the class of the unit preview's stage, and the world elements it is built of.
class UnitCombatPreviewTemplates final
{
public:
    UnitCombatPreviewTemplates() = delete;

    // Once; later calls do nothing.
    static void Register();
};

} // namespace Quellmark
