#pragma once

#include "engine/scene/Handle.h"

#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine

namespace Quellmark {

// The sprites that a template hands a widget as a list: the hidden images under one element, in
// their order, so that a look is art of the template rather than an address in code.
class SampleSprites final
{
public:
    SampleSprites() = delete;

    // The sprite of each child's image (null for a child without one); hides the samples.
    static std::vector<std::shared_ptr<Engine::Sprite>> Take(const Engine::Handle<Engine::SceneObject>& samples);
};

} // namespace Quellmark
