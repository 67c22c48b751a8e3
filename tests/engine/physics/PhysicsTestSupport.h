#pragma once

#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneTestSupport.h"

#include <string>
#include <vector>

namespace Testing {

// A scene on virtual time with a physics world, and a quick way to drop circles into it.
class PhysicsTest : public SceneTest
{
protected:
    Engine::PhysicsWorld& World() { return _world; }

    Engine::Handle<Engine::CircleCollider> AddCircle(const std::string& name, Engine::Vector2 position, float radius,
                                                     std::uint32_t category = 1,
                                                     std::uint32_t mask = Engine::CircleCollider::AllBits)
    {
        auto object = Engine::SceneObject::Create(name);
        object->Transform().SetPosition({position.X, position.Y, 0.0f});
        auto collider = object->AddComponent<Engine::CircleCollider>();
        collider->SetRadius(radius);
        collider->SetCategoryBits(category);
        collider->SetMaskBits(mask);
        return collider;
    }

    // The names of the hit colliders' objects, in result order.
    static std::vector<std::string> NamesOf(const Engine::OverlapResults& results)
    {
        std::vector<std::string> names;
        for (const auto& hit : results)
            names.push_back(hit.Collider->Name());
        return names;
    }

private:
    Engine::PhysicsWorld _world;
};

} // namespace Testing
