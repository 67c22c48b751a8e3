#pragma once

// The mixer's shared state, seen only by the mixer, its sources and its devices.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine::Detail {

// How long a stopped voice takes to fade out.
inline constexpr int VoiceTailFrames = 64;

// How far one output frame moves through the clip.
inline double StepOf(const AudioClip& clip, float pitch)
{
    return static_cast<double>(pitch) * clip.SampleRate() / AudioMixer::SampleRate;
}

struct MixerGroup
{
    std::string Name;
    AudioGroupId Parent = MasterGroup;
    float Decibels = 0.0f;
    bool Muted = false;
};

// The last moments of a stopped voice, faded out so that the stop does not click.
struct VoiceTail
{
    std::shared_ptr<const AudioClip> Clip;
    double Position = 0;
    double Step = 0;
    bool Loop = false;
    float Gain = 0;
    int FramesLeft = 0;
};

struct MixerVoice
{
    bool InUse = false;
    std::shared_ptr<const AudioClip> Clip;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    bool Loop = false;
    AudioGroupId Group = MasterGroup;
    bool Playing = false;
    bool Paused = false;
    // Raised by each Play; the render restarts the clip when it sees a new value.
    std::uint32_t Generation = 0;

    // Kept by the render.
    std::uint32_t RenderedGeneration = 0;
    double Position = 0;
    float Gain = 0;
    VoiceTail Tail;
};

struct MixerCore
{
    // Held by Render for one block at a time and by every call from the game for a moment.
    mutable std::mutex Mutex;
    std::vector<MixerGroup> Groups;
    std::vector<std::pair<std::string, AudioGroupId>> Parameters;
    std::vector<MixerVoice> Voices;
    std::vector<int> FreeVoices;
    int VoicesInUse = 0;
    bool Paused = false;

    // Kept by the render.
    std::vector<float> GroupGains;
    float PauseGain = 1.0f;
    float LimiterGain = 1.0f;

    void Render(float* out, int frames);
    void ReleaseVoice(int index);
};

// A voice held by its handles; the last one gives the voice back.
struct SourceLease
{
    SourceLease(std::shared_ptr<MixerCore> core, int index)
        : Core(std::move(core))
        , Index(index)
    {}
    ~SourceLease() { Core->ReleaseVoice(Index); }
    SourceLease(const SourceLease&) = delete;
    SourceLease& operator=(const SourceLease&) = delete;

    std::shared_ptr<MixerCore> Core;
    int Index;
};

} // namespace Engine::Detail
