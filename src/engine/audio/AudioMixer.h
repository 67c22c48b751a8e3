#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

namespace Detail {
struct MixerCore;
}

class AudioSource;

// A mixer group's index in its mixer; the master group is 0.
using AudioGroupId = int;
inline constexpr AudioGroupId MasterGroup = 0;

// Mixes every playing source into one stereo stream at 44.1 kHz. Sources play through groups, which
// form a tree under the master group; each group has a volume in decibels and a mute switch, and the
// gains multiply down the tree. A named parameter can stand for a group's volume, so that settings
// write "MusicVolume" without knowing the group layout. A limiter on the master keeps the output inside
// full scale, and a global pause holds every source where it is.
//
// The device calls Render on its own thread. Everything else runs on the game's thread and only takes
// a short lock; none of it allocates, apart from adding groups, parameters and sources.
class AudioMixer final
{
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;
    // At or below this a volume is silence; no volume is set lower.
    static constexpr float MuteDecibels = -80.0f;
    static constexpr float MaxDecibels = 20.0f;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Adds a group under `parent` (which must exist); the master group is named "Master".
    AudioGroupId AddGroup(std::string name, AudioGroupId parent = MasterGroup);
    // The first group with this name.
    std::optional<AudioGroupId> FindGroup(std::string_view name) const;
    std::string GroupName(AudioGroupId group) const;

    // Clamped to MuteDecibels..MaxDecibels.
    void SetGroupVolume(AudioGroupId group, float decibels);
    float GroupVolume(AudioGroupId group) const;
    void SetGroupMuted(AudioGroupId group, bool muted);
    bool IsGroupMuted(AudioGroupId group) const;

    // Names the volume of `group` as a parameter.
    void ExposeVolume(std::string parameter, AudioGroupId group);
    // Sets a parameter in decibels; false when no parameter has the name.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;

    // While paused every source holds its place and the output is silent; the output fades over a few
    // milliseconds either way, so pausing does not click.
    void SetPaused(bool paused);
    bool IsPaused() const;

    // A new source on the master group, with no clip, volume 1 and pitch 1.
    AudioSource CreateSource();
    // Sources that some handle still holds.
    int SourceCount() const;

    // Mixes `frames` interleaved stereo frames into `out`, replacing what it held. The device's thread.
    void Render(float* out, int frames);

    // For the devices, which keep the mixer's state alive while they render.
    const std::shared_ptr<Detail::MixerCore>& Core() const { return _core; }

private:
    std::shared_ptr<Detail::MixerCore> _core;
};

} // namespace Engine
