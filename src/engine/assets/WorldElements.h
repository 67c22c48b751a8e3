#pragma once

namespace Engine {

// Lets templates build objects of the world, as characters and effects are made of:
//
//     <Node name="Unit" scale="0.5 0.5">
//       <Sprite name="body" sprite="torch_body" position="0 0.1" layer="10" order="2"/>
//       <Sprite name="foot" sprite="torch_foot" position="-0.2 0" flip-x="true" color="#ffffffcc"/>
//     </Node>
//
// Both take position (x y, in world units), z, rotation (degrees) and scale (x y); a sprite also its
// sprite, tint, sorting layer and order, flips and additive blending. Registers once; a second call
// does nothing.
void RegisterWorldElements();

} // namespace Engine
