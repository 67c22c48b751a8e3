/*
 * Builds the world objects of a template: plain nodes, sprites, trails and cameras.
 * RegisterWorldElements gives the registry a builder and an attribute list for each of the four
 * tags. BuildNode serves the plain node and is also the first step of the other three, so all of
 * them are placed by the same rules before their own component is added and set from the context.
 */
#include "engine/assets/WorldElements.h"

#include "engine/assets/TemplateElements.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

// Puts the four attributes that BuildNode reads in front of an element's own. The list is taken by
// value, so its entries can be moved out.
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

// Sets the transform that the object already has and adds no component. Position is a pair, and
// the depth comes from z as a separate attribute: position="2 3" z="1" gives {2, 3, 1}.
void BuildNode(ElementContext& context)
{
    auto& transform = context.Object().Transform();
    const auto position = context.Vector("position");
    transform.SetLocalPosition({position.X, position.Y, context.Number("z")});
    transform.SetLocalRotation(context.Number("rotation"));
    // The default is one and not zero, as a scale of zero would shrink the object and everything
    // under it to nothing.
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
    // Only "additive" touches the blend mode; for "normal" the renderer keeps the one it was
    // created with.
    if (context.Choice("blend", "normal") == "additive")
        renderer->SetBlendMode(BlendMode::Additive);
    // The look chooses the material, while the amounts for flash and dissolve below are passed on
    // whatever the look is.
    const std::string look = context.Choice("look", "normal");
    renderer->SetMaterial(look == "dissolve"  ? MaterialKind::Dissolve
                          : look == "stealth" ? MaterialKind::Stealth
                                              : MaterialKind::Sprite);
    renderer->SetValues({.FlashAmount = context.Number("flash"),
                         .FlashColor = context.Color("flash-color", Color::White()),
                         .DissolveAmount = context.Number("dissolve")});
}

// The ribbon that an object leaves behind it as it moves.
void BuildTrail(ElementContext& context)
{
    BuildNode(context);
    auto trail = context.Object().AddComponent<TrailRenderer>();
    trail->SetTime(context.Number("time", 0.5f));
    // Without an end-width the ribbon tapers to a point: by default from 20 to 0.
    const float width = context.Number("width", 20);
    trail->SetWidth(width, context.Number("end-width", 0));
    const Color color = context.Color("color", Color::White());
    // The default end keeps the red, green and blue of the start and drops only alpha to 0, so a
    // red trail fades out as red and does not darken on the way.
    trail->SetColors(color, context.Color("end-color", Color{color.R, color.G, color.B, 0}));
    trail->SetSprite(context.SpriteOf("sprite"));
    // Additive is the default here, the reverse of a sprite; blend="normal" has to be written out.
    if (context.Choice("blend", "additive") == "additive")
        trail->SetBlendMode(BlendMode::Additive);
    trail->SetSortingLayer(context.Integer("layer"));
    trail->SetSortingOrder(context.Integer("order"));
}

// A second camera, such as the one a preview stage draws into its texture with; `size` is half the
// height it sees, in world units.
void BuildCamera(ElementContext& context)
{
    BuildNode(context);
    auto camera = context.Object().AddComponent<Camera>();
    // The default of 5 shows 10 world units from top to bottom.
    camera->SetOrthographicSize(context.Number("size", 5));
    camera->SetClearColor(context.Color("clear", Color::Black()));
    camera->SetDepth(context.Integer("depth"));
}

} // namespace

void RegisterWorldElements()
{
    // "Node" stands for all four elements, as they are registered together in this function. The
    // registry itself is asked, so there is no flag to keep, but a "Node" registered from
    // elsewhere first would keep the other three out.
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
                                                    {"blend", {"normal", "additive"}},
                                                    {"look", {"normal", "dissolve", "stealth"}},
                                                    {"flash", AttributeKind::Number},
                                                    {"flash-color", AttributeKind::Color},
                                                    {"dissolve", AttributeKind::Number}}));
    TemplateElements::Register("Trail", &BuildTrail,
                               PlacementAttributes({{"time", AttributeKind::Number},
                                                    {"width", AttributeKind::Number},
                                                    {"end-width", AttributeKind::Number},
                                                    {"color", AttributeKind::Color},
                                                    {"end-color", AttributeKind::Color},
                                                    {"sprite", AttributeKind::Sprite},
                                                    {"blend", {"additive", "normal"}},
                                                    {"layer", AttributeKind::Integer},
                                                    {"order", AttributeKind::Integer}}));
    TemplateElements::Register(
        "Camera", &BuildCamera,
        PlacementAttributes(
            {{"size", AttributeKind::Number}, {"clear", AttributeKind::Color}, {"depth", AttributeKind::Integer}}));
}

} // namespace Engine
