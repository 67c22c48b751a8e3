#pragma once

namespace Engine {

// Lets templates declare animators, with their clips and transitions, and particle systems:
//
//     <Animator default="idle" speed="1">
//       <Clip state="idle" clip="unit_idle" length="1" loop="true" curves="body.y: 0 0, 0.5 0.1, 1 0"/>
//       <Clip state="attack" clip="unit_attack" length="0.4" next="idle" curves="body.x: 0 0, 0.2 0.3, 0.4 0"
//             events="0.2 hit"/>
//       <SpriteKey clip="unit_attack" path="body" time="0.2" sprite="unit_torch_swing"/>
//       <Transition trigger="attack" to="attack"/>
//     </Animator>
//
//     <ParticleSystem duration="0.4" loop="false" lifetime="0.3 0.6" speed="2 5" size="0.1 0.25"
//                     color="fire" bursts="0 24" gravity="0 -4" endSize="0.2" endColor="#ffffff00"
//                     sprite="vfx_spark"/>
//
// Clip, SpriteKey and Transition go straight inside an Animator and leave an inactive object of
// their own behind. A range is one number or two ("0.3 0.6"); bursts are "time count" pairs apart by
// commas. With ui="true" a particle system is drawn inside the UI, on real time. Registers once; a second call does
// nothing.
void RegisterAnimationElements();

} // namespace Engine
