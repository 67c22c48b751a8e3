#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark {

struct ExpandingAoESpawnData;

// Area attacks that grow from a centre in three rings, each ring showing its effect and hitting once
// at its share of the expansion.
class IExpandingAoEService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IExpandingAoEService> Declared{"Quellmark.Battle",
                                                                                      "IExpandingAoEService"};

    virtual ~IExpandingAoEService() = default;

    virtual void CreateExpandingAoE(const ExpandingAoESpawnData& data) = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void DespawnAll() = 0;
};

} // namespace Quellmark
