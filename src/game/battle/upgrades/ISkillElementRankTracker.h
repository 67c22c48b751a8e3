#pragma once

#include "framework/data/ObservableField.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>

namespace Quellmark {

// Follows which skill element leads in upgrade level: the highest level leads, among equal raised
// levels the one that got there first, and at the baseline thunder, then fire, then ice.
class ISkillElementRankTracker
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkillElementRankTracker> Declared{"Quellmark",
                                                                                          "ISkillElementRankTracker"};

    virtual ~ISkillElementRankTracker() = default;

    virtual Tavrik::DataExtensions::IObservableFieldReader<ElementType>& TopElement() = 0;
    virtual void RecordLevel(ElementType element, std::int32_t level) = 0;
    virtual void Reset() = 0;
};

} // namespace Quellmark
