/*
 * Teaches the template loader three elements: one lays a stage's ground, the other two add
 * stage-dependent looks to the element around them. A StageGround puts a tilemap and its selector
 * on its own object, while GroundTile and ThemedSprite build nothing visible and instead write
 * into a component of their parent. The parent's components must therefore exist before its
 * entries are built. Nothing here picks the look for a stage; the builders only fill the selector
 * and the themed sprite with the choices.
 */
#include "game/battle/board/ArenaTemplates.h"

#include "engine/assets/TemplateElements.h"
#include "engine/assets/WorldElements.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/board/RandomSpriteTile.h"
#include "game/battle/board/StageBackgroundSelector.h"

#include <string>
#include <vector>

namespace Quellmark {
namespace {

using Engine::AttributeKind;
using Engine::ElementContext;

// The sprites reach the tile in this order. The same names are declared for GroundTile in
// Register, so the two lists have to change together.
constexpr const char* TileSpriteAttributes[] = {"sprite", "sprite2", "sprite3", "sprite4"};

// Adds the tilemap first, because the selector is given a handle to it. GroundTile entries inside
// the element look for that selector on this object.
void BuildStageGround(ElementContext& context)
{
    auto& object = context.Object();
    auto tilemap = object.AddComponent<Engine::Tilemap>();
    // One number serves both sides, so cells are square: cell="2" makes them 2 by 2, and a missing
    // attribute makes them 1 by 1.
    const float cell = context.Number("cell", 1.0f);
    tilemap->SetCellSize({cell, cell});
    tilemap->SetSortingLayer(context.Integer("layer"));
    tilemap->SetSortingOrder(context.Integer("order"));
    auto selector = object.AddComponent<StageBackgroundSelector>();
    selector->SetTilemap(tilemap);
    selector->SetGroundRadius(context.Number("radius", 10.0f));
}

// Each entry element only configures its parent, so its own object stays switched off.
Engine::SceneObject& EntryParent(ElementContext& context)
{
    context.Object().SetActive(false);
    Engine::SceneObject* parent = context.Object().ParentObject();
    // Fail must not return, since the parent is dereferenced right after it; the builders below
    // count on the same for their own lookups.
    if (!parent)
        context.Fail("it must sit inside the element it dresses");
    return *parent;
}

// Collects the entry's sprites into one tile and files it with the parent's selector under
// default, horde or a stage number.
void BuildGroundTile(ElementContext& context)
{
    auto selector = EntryParent(context).GetComponent<StageBackgroundSelector>();
    if (!selector)
        context.Fail("a ground tile belongs inside a StageGround");
    // Gaps are allowed: an entry with sprite and sprite3 but no sprite2 makes a tile of two
    // sprites.
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    for (const char* attribute : TileSpriteAttributes)
        if (context.Has(attribute))
            sprites.push_back(context.SpriteOf(attribute));
    auto tile = std::make_shared<RandomSpriteTile>(std::move(sprites));
    // The first flag that holds wins, and stage is read only when neither does. An entry with
    // default="true" stage="2" sets the default tile and adds nothing for stage 2.
    if (context.Bool("default"))
        selector->SetDefaultTile(std::move(tile));
    else if (context.Bool("horde"))
        selector->SetHordeTile(std::move(tile));
    else
        selector->AddStageTile(context.Integer("stage"), std::move(tile));
}

// Gives the Sprite around it another look for one case. Needs the parent's renderer, because the
// themed sprite is bound to it.
void BuildThemedSprite(ElementContext& context)
{
    auto& parent = EntryParent(context);
    auto renderer = parent.GetComponent<Engine::SpriteRenderer>();
    if (!renderer)
        context.Fail("a themed sprite belongs inside a Sprite");
    // Several entries in one Sprite share a single component: the first adds it and binds the
    // renderer, and later ones find it and only add their sprite. Adding one per entry would split
    // the looks over several components.
    auto themed = parent.GetComponent<StageThemedSprite>();
    if (!themed)
    {
        themed = parent.AddComponent<StageThemedSprite>();
        themed->SetRenderer(renderer);
    }
    auto sprite = context.SpriteOf("sprite");
    // Ark comes before horde, and horde before stage, so an entry with both flags sets only the
    // ark sprite.
    if (context.Bool("ark"))
        themed->SetArkSprite(std::move(sprite));
    else if (context.Bool("horde"))
        themed->SetHordeSprite(std::move(sprite));
    else
        themed->AddStageSprite(context.Integer("stage"), std::move(sprite));
}

} // namespace

// The work sits in the initialiser of a function-local static, which the language runs once even
// when several threads call. If a registration throws, the static stays uninitialised and the next
// call starts over from the top.
void ArenaTemplates::Register()
{
    static const bool registered = [] {
        Engine::RegisterWorldElements();
        // Each list declares the attributes that its builder reads by name, so an attribute added
        // to a builder belongs here too.
        Engine::TemplateElements::Register("StageGround", &BuildStageGround,
                                           {{"cell", AttributeKind::Number},
                                            {"radius", AttributeKind::Number},
                                            {"layer", AttributeKind::Integer},
                                            {"order", AttributeKind::Integer}});
        Engine::TemplateElements::Register("GroundTile", &BuildGroundTile,
                                           {{"default", AttributeKind::Bool},
                                            {"horde", AttributeKind::Bool},
                                            {"stage", AttributeKind::Integer},
                                            {"sprite", AttributeKind::Sprite, true},
                                            {"sprite2", AttributeKind::Sprite},
                                            {"sprite3", AttributeKind::Sprite},
                                            {"sprite4", AttributeKind::Sprite}});
        Engine::TemplateElements::Register("ThemedSprite", &BuildThemedSprite,
                                           {{"ark", AttributeKind::Bool},
                                            {"horde", AttributeKind::Bool},
                                            {"stage", AttributeKind::Integer},
                                            {"sprite", AttributeKind::Sprite, true}});
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark
