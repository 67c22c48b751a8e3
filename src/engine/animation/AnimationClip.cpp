/*
 * Builds clips from single keys or from text and keeps each key list sorted by time, which the
 * binary searches of sampling rely on. The text readers split their input into words and numbers,
 * then hand the results to AddCurve and AddEvent, so both ways in share the sorted insertion of
 * InsertByTime. Text that does not read ends in an ArgumentError that quotes the piece at fault.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/core/Error.h"
#include "engine/core/Numbers.h"
#include "engine/core/Utf8.h"

#include <algorithm>

namespace Engine {
namespace {

// Inserts after any keys of the same time, so equal times keep the order they were added in, and
// events at one moment fire in that order. The list has to be sorted already.
template <typename Key>
void InsertByTime(std::vector<Key>& keys, Key key)
{
    auto at = std::upper_bound(keys.begin(), keys.end(), key.Time,
                               [](float time, const Key& other) { return time < other.Time; });
    keys.insert(at, std::move(key));
}

// The last key at or before `time`, or the first when none is.
template <typename Key>
std::size_t KeyAt(const std::vector<Key>& keys, float time)
{
    // With keys at 0 and 0.2, a time of 0.1 gives index 0 and a time of 0.2 gives index 1. An
    // empty list also gives 0, so callers test for that first.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.Time; });
    return after == keys.begin() ? 0 : static_cast<std::size_t>(after - keys.begin() - 1);
}

float ReadNumber(std::string_view text, std::string_view what)
{
    auto value = TryParseFloat(Utf8::Trim(text));
    if (!value)
        throw ArgumentError("The clip's " + std::string(what) + " '" + std::string(text) + "' is not a number.");
    return *value;
}

// "a b" into its two words.
std::pair<std::string, std::string> ReadPair(std::string_view text, std::string_view what)
{
    // Empty pieces are dropped, so several spaces between the two words do no harm.
    auto words = Utf8::Split(text, " ", Utf8::SplitOptions::TrimAndRemoveEmpty);
    if (words.size() != 2)
        throw ArgumentError("The clip's " + std::string(what) + " '" + std::string(Utf8::Trim(text)) +
                            "' is not two words.");
    return {words[0], words[1]};
}

} // namespace

std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name)
{
    struct Named
    {
        std::string_view Name;
        AnimatedProperty Property;
    };
    static constexpr Named names[] = {
        {"x", AnimatedProperty::PositionX},       {"y", AnimatedProperty::PositionY},
        {"rotation", AnimatedProperty::Rotation}, {"scaleX", AnimatedProperty::ScaleX},
        {"scaleY", AnimatedProperty::ScaleY},     {"r", AnimatedProperty::TintR},
        {"g", AnimatedProperty::TintG},           {"b", AnimatedProperty::TintB},
        {"alpha", AnimatedProperty::Alpha},
    };
    for (const auto& named : names)
        if (named.Name == name)
            return named.Property;
    return std::nullopt;
}

const std::shared_ptr<Engine::Sprite>& SpriteTrack::Sample(float time) const
{
    // Static because Sample returns a reference, which has to outlive the call even when there are
    // no keys.
    static const std::shared_ptr<Engine::Sprite> none;
    return Keys.empty() ? none : Keys[KeyAt(Keys, time)].Sprite;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name))
    , _length(std::max(length, 0.0f))
    , _loop(loop)
{}

void AnimationClip::AddCurve(CurveTrack track)
{
    // The track's keys may come in any order, while CurveTrack::Sample needs them sorted: 0.4, 0,
    // 0.2 become 0, 0.2, 0.4.
    std::vector<Keyframe> keys;
    keys.reserve(track.Keys.size());
    for (const auto& key : track.Keys)
        InsertByTime(keys, key);
    track.Keys = std::move(keys);
    _curves.push_back(std::move(track));
}

void AnimationClip::AddSpriteKey(std::string_view path, float time, std::shared_ptr<Engine::Sprite> sprite)
{
    // Keys for one path gather in a single track, unlike AddCurve, which appends a track on every
    // call.
    auto track = std::find_if(_sprites.begin(), _sprites.end(), [&](const SpriteTrack& t) { return t.Path == path; });
    if (track == _sprites.end())
    {
        _sprites.push_back({std::string(path), {}});
        // The push may have moved the vector's storage, so the iterator is taken again.
        track = _sprites.end() - 1;
    }
    InsertByTime(track->Keys, SpriteKey{time, std::move(sprite)});
}

void AnimationClip::AddEvent(float time, std::string name)
{
    InsertByTime(_events, AnimationEvent{time, std::move(name)});
}

void AnimationClip::AddCurves(std::string_view text)
{
    for (const auto& curve : Utf8::Split(text, ";", Utf8::SplitOptions::TrimAndRemoveEmpty))
    {
        const auto colon = curve.find(':');
        // Searching back from the colon skips the decimal points of the keys and lets the path
        // itself hold dots. In "body.y: 0 0, 0.2 0.3" the dot is at 4 and the colon at 6, giving
        // "body" and "y"; ".alpha: 0 1" gives an empty path, the animator's own object.
        const auto dot = curve.rfind('.', colon);
        if (colon == std::string::npos || dot == std::string::npos)
            throw ArgumentError("The clip's curve '" + curve + "' does not read as path.property: keys.");
        CurveTrack track;
        track.Path = std::string(Utf8::Trim(std::string_view(curve).substr(0, dot)));
        const auto propertyName = Utf8::Trim(std::string_view(curve).substr(dot + 1, colon - dot - 1));
        const auto property = AnimatedPropertyFromName(propertyName);
        if (!property)
            throw ArgumentError("The clip's curve '" + curve + "' names no property that a clip animates.");
        track.Property = *property;
        for (const auto& key :
             Utf8::Split(std::string_view(curve).substr(colon + 1), ",", Utf8::SplitOptions::TrimAndRemoveEmpty))
        {
            const auto [time, value] = ReadPair(key, "key");
            track.Keys.push_back({ReadNumber(time, "key time"), ReadNumber(value, "key value")});
        }
        if (track.Keys.empty())
            throw ArgumentError("The clip's curve '" + curve + "' has no keys.");
        // Each curve is added as soon as it is read, so those ahead of one that throws stay in the
        // clip.
        AddCurve(std::move(track));
    }
}

void AnimationClip::AddEvents(std::string_view text)
{
    for (const auto& event : Utf8::Split(text, ",", Utf8::SplitOptions::TrimAndRemoveEmpty))
    {
        // An event's name is a single word: "0.5 big step" splits into three and is refused.
        auto [time, name] = ReadPair(event, "event");
        AddEvent(ReadNumber(time, "event time"), std::move(name));
    }
}

} // namespace Engine
