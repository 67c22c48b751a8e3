#pragma once

#include <cstdint>
#include <memory>

namespace Quellmark {

class IUnitPreviewScenario;

// The preview script of each unit that has one: units 1 to 11.
class UnitPreviewScenarioCatalog final
{
public:
    UnitPreviewScenarioCatalog() = delete;

    // A new scenario for one run, or none for a unit without a script.
    static std::unique_ptr<IUnitPreviewScenario> Create(std::int32_t unitConfigId);
    static bool IsSupported(std::int32_t unitConfigId);
};

} // namespace Quellmark
