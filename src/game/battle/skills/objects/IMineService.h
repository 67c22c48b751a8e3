#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <vector>

namespace Quellmark {

class MineFacade;
struct ConeArea;
struct MineSpawnData;

// The mines on the board: tossed onto their spot, crawling after an enemy when they move, and
// exploding on contact, after their delay or at the end of their life.
class IMineService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IMineService> Declared{"Quellmark.Battle", "IMineService"};

    virtual ~IMineService() = default;

    virtual const std::vector<Engine::Handle<MineFacade>>& ActiveMines() const = 0;
    // Fails with the pool's error when the mine's template has no pool.
    virtual void PlaceMine(const MineSpawnData& data) = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void DespawnAll() = 0;
    // Removes the mines inside the cone without a blast; how many.
    virtual int PurgeInCone(const ConeArea& area) = 0;
};

} // namespace Quellmark
