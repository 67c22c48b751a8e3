#include "engine/assets/WorldElements.h"

#include "engine/assets/TemplateElements.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

std::vector<TemplateAttribute> PlacementAttributes(std::vector<TemplateAttribute> more)
{
    std::vector<TemplateAttribute> attributes{{"position", AttributeKind::Vector2},
                                              {"z", AttributeKind::Number},
                                              {"rotation", AttributeKind::Number},
                                              {"scale", AttributeKind::Vector2}};
    for (auto& attribute : more)
        attributes.push_back(std::move(attribute));
    return attributes;
}

void BuildNode(ElementContext& context)
{
    auto& transform = context.Object().Transform();
    const auto position = context.Vector("position");
    transform.SetLocalPosition({position.X, position.Y, context.Number("z")});
    transform.SetLocalRotation(context.Number("rotation"));
    transform.SetLocalScale(context.Vector("scale", Vector2::One()));
}

void BuildSprite(ElementContext& context)
{
    BuildNode(context);
    auto renderer = context.Object().AddComponent<SpriteRenderer>();
    renderer->SetSprite(context.SpriteOf("sprite"));
    renderer->SetColor(context.Color("color"));
    renderer->SetFlipX(context.Bool("flip-x"));
    renderer->SetFlipY(context.Bool("flip-y"));
    renderer->SetSortingLayer(context.Integer("layer"));
    renderer->SetSortingOrder(context.Integer("order"));
    if (context.Choice("blend", "normal") == "additive")
        renderer->SetBlendMode(BlendMode::Additive);
}

} // namespace

void RegisterWorldElements()
{
    if (TemplateElements::IsRegistered("Node"))
        return;
    TemplateElements::Register("Node", &BuildNode, PlacementAttributes({}));
    TemplateElements::Register("Sprite", &BuildSprite,
                               PlacementAttributes({{"sprite", AttributeKind::Sprite},
                                                    {"color", AttributeKind::Color},
                                                    {"flip-x", AttributeKind::Bool},
                                                    {"flip-y", AttributeKind::Bool},
                                                    {"layer", AttributeKind::Integer},
                                                    {"order", AttributeKind::Integer},
                                                    {"blend", {"normal", "additive"}}}));
}

} // namespace Engine
