#pragma once

namespace Quellmark {

// Lets the arena's template (content/templates/battle/Arena.xml) lay the ground and name the looks of
// each stage:
//
//     <StageGround cell="2" radius="18" layer="0">
//       <GroundTile default="true" sprite="ground_bluemoss_a" sprite2="ground_bluemoss_b"/>
//       <GroundTile stage="2" sprite="ground_frost_a"/>
//     </StageGround>
//     <Sprite sprite="arena_glow_bluemoss"><ThemedSprite stage="2" sprite="arena_glow_frost"/></Sprite>
//
// Registers once; a second call does nothing.
class ArenaTemplates final
{
public:
    static constexpr const char* Address = "battle/Arena";

    ArenaTemplates() = delete;

    static void Register();
};

} // namespace Quellmark
