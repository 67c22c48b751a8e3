#pragma once

#include "engine/assets/TemplateElements.h"
#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {

// One attribute as its template read it.
struct TemplateValue
{
    AttributeKind Kind = AttributeKind::Text;
    std::string Text;
    float Number = 0;
    int Integer = 0;
    bool Bool = false;
    Engine::Color Color;
    Engine::Vector2 Vector;
    // Set for sprites once the template has loaded them.
    std::shared_ptr<Engine::Sprite> Sprite;
};

struct ElementContext::Values
{
    std::map<std::string, TemplateValue, std::less<>> ByName;
};

} // namespace Engine
