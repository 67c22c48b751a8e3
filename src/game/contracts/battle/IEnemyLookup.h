#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <memory>

namespace Quellmark {
class EnemyModel;
}

namespace Quellmark::Contracts {

// Finds an enemy of the board by its run-wide instance id, for the screens that follow one, such as a
// mode's boss bar.
class IEnemyLookup
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IEnemyLookup> Declared{"Quellmark.Contracts", "IEnemyLookup"};

    virtual ~IEnemyLookup() = default;

    // Empty when no active enemy has the id (a dissolving enemy is no longer found).
    virtual std::shared_ptr<EnemyModel> FindEnemyModel(std::int32_t instanceId) const = 0;
};

} // namespace Quellmark::Contracts
