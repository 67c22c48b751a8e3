#include "engine/render/SpritePrograms.h"

namespace Engine::Batching {

// The plain program's vertex stage: the tint arrives premultiplied, with its alpha already zeroed for
// additive blending, so the texel times the tint is the whole colour.
const char* const PlainVertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
uniform vec3 uRowX;
uniform vec3 uRowY;
out vec2 vUv;
out vec4 vScale;
void main()
{
    vec3 p = vec3(aPosition, 1.0);
    gl_Position = vec4(dot(uRowX, p), dot(uRowY, p), 0.0, 1.0);
    vUv = aUv;
    vScale = aTint;
}
)";

// The flash colour arrives times the tint's alpha, with the flash amount as its alpha. Then
// mix(t * tint, flash * (t * tint).a, amount) is t * vScale + t.a * vFlash, which leaves the
// fragment stage one multiply-add before its effects.
const char* const EffectsVertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
layout(location = 3) in vec4 aFlash;
layout(location = 4) in vec4 aEffects;
uniform vec3 uRowX;
uniform vec3 uRowY;
out vec2 vUv;
out vec4 vScale;
out vec4 vFlash;
out vec3 vEffects;
void main()
{
    vec3 p = vec3(aPosition, 1.0);
    gl_Position = vec4(dot(uRowX, p), dot(uRowY, p), 0.0, 1.0);
    vUv = aUv;
    float amount = aFlash.a;
    vScale = vec4(aTint.rgb * (1.0 - amount), aTint.a);
    vFlash = vec4(aFlash.rgb * amount, 0.0);
    vEffects = aEffects.xyz;
}
)";

// Tint and texture are premultiplied. The plain program serves every batch without a flashed,
// dissolving or stealthed sprite: a software rasteriser pays for each instruction of the other at
// every pixel, taken or not.
const char* const PlainFragmentSource = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vScale;
out vec4 outColor;
void main()
{
    outColor = texture(uTexture, vUv) * vScale;
}
)";

// Effects: x the dissolve amount, y stealth, z how often the picture was halved as it was read (over
// 255), so that the dissolve's grain follows the picture's own pixels rather than the page's.
const char* const EffectsFragmentSource = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform vec2 uTextureSize;
uniform float uTime;
in vec2 vUv;
in vec4 vScale;
in vec4 vFlash;
in vec3 vEffects;
out vec4 outColor;

// A hash without sine, which loses its precision on some drivers.
float Hash(vec2 p)
{
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

float ValueNoise(vec2 p)
{
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0)), f.x), f.y);
}

void main()
{
    vec4 texel = texture(uTexture, vUv);
    vec4 color = texel * vScale + texel.a * vFlash;
    if (vEffects.x > 0.0)
    {
        vec2 position = vUv * uTextureSize * exp2(floor(vEffects.z * 255.0 + 0.5));
        float noise = ValueNoise(position / 7.0) * 0.7 + ValueNoise(position / 2.5) * 0.3;
        float amount = vEffects.x * 1.05;
        if (noise < amount)
            discard;
        float edge = 1.0 - smoothstep(0.0, 0.07, noise - amount);
        color.rgb = mix(color.rgb, vec3(1.0, 0.54, 0.17) * color.a, edge);
    }
    if (vEffects.y > 0.0)
    {
        float shimmer = 0.5 + 0.5 * sin(uTime * 5.0 + gl_FragCoord.y * 0.15 + gl_FragCoord.x * 0.05);
        color *= 0.25 + 0.15 * shimmer;
    }
    outColor = color;
}
)";

} // namespace Engine::Batching
