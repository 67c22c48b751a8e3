#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct Sprite;

// What a curve of a clip drives on its object: the local placement, or the tint of its sprite renderer.
enum class AnimatedProperty
{
    PositionX,
    PositionY,
    Rotation,
    ScaleX,
    ScaleY,
    TintR,
    TintG,
    TintB,
    Alpha,
};

// The name a clip's text uses for a property: x, y, rotation, scaleX, scaleY, r, g, b, alpha.
std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name);

struct Keyframe
{
    float Time = 0;
    float Value = 0;
};

// One value of one object under the animator, at `Path` (names joined with '/'; empty for the
// animator's own object), eased linearly between its keys and held before the first and after the last.
struct CurveTrack
{
    std::string Path;
    AnimatedProperty Property = AnimatedProperty::PositionX;
    std::vector<Keyframe> Keys;

    // Inline, as the animators sample every track of their clips every frame.
    float Sample(float time) const
    {
        if (Keys.empty())
            return 0;
        // The last key at or before `time`, or the first when none is.
        const auto after =
            std::upper_bound(Keys.begin(), Keys.end(), time, [](float t, const Keyframe& key) { return t < key.Time; });
        const std::size_t at = after == Keys.begin() ? 0 : static_cast<std::size_t>(after - Keys.begin() - 1);
        const auto& key = Keys[at];
        if (time <= key.Time || at + 1 == Keys.size())
            return key.Value;
        const auto& next = Keys[at + 1];
        const float span = next.Time - key.Time;
        const float t = span > 0 ? (time - key.Time) / span : 1;
        return key.Value + (next.Value - key.Value) * t;
    }
};

struct SpriteKey
{
    float Time = 0;
    std::shared_ptr<Engine::Sprite> Sprite;
};

// The sprite of the renderer at `Path`, each key showing until the next.
struct SpriteTrack
{
    std::string Path;
    std::vector<SpriteKey> Keys;

    const std::shared_ptr<Engine::Sprite>& Sample(float time) const;
};

// A named moment of a clip that the animator hands to code when playback passes it.
struct AnimationEvent
{
    float Time = 0;
    std::string Name;
};

// Keyframed child transforms, tints and sprites over `Length` seconds, played by an Animator.
class AnimationClip final
{
public:
    AnimationClip(std::string name, float length, bool loop);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool IsLooping() const { return _loop; }

    const std::vector<CurveTrack>& Curves() const { return _curves; }
    const std::vector<SpriteTrack>& Sprites() const { return _sprites; }
    const std::vector<AnimationEvent>& Events() const { return _events; }

    // Keys are kept in time order whatever order they come in.
    void AddCurve(CurveTrack track);
    void AddSpriteKey(std::string_view path, float time, std::shared_ptr<Engine::Sprite> sprite);
    void AddEvent(float time, std::string name);

    // Reads curves written as "path.property: time value, time value; ..." ("body.y: 0 0, 0.2 0.3;
    // .alpha: 0 1, 1 0") and events as "time name, time name". Throws ArgumentError on a text that does
    // not read.
    void AddCurves(std::string_view text);
    void AddEvents(std::string_view text);

private:
    std::string _name;
    float _length;
    bool _loop;
    std::vector<CurveTrack> _curves;
    std::vector<SpriteTrack> _sprites;
    std::vector<AnimationEvent> _events;
};

} // namespace Engine
