/*
 * Holds the game's side of the mixer and the render that turns its voices into samples, both
 * working on one shared core behind one mutex. The game's calls leave new settings in the core,
 * and the next block that Render mixes picks them up, ramping the gains. A block works out the
 * group gains first, then adds the voices' tails and clips, then applies pause and limiter to the
 * sum. Sources and devices share ownership of the core, so it can outlive the mixer.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerCore.h"
#include "engine/core/Error.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Blocks are short so that a call from the game never waits long for the render's lock.
constexpr int BlockFrames = 256;
constexpr float LimiterCeiling = 0.98f;
// The share of the missing gain that comes back per frame, for a time constant of 50 ms: 1 -
// exp(-1 / 2205), about 0.00045.
const float LimiterRecovery = static_cast<float>(1.0 - std::exp(-1.0 / (0.05 * AudioMixer::SampleRate)));

// The floor gives exactly 0, where the formula would leave 0.0001; 0 dB gives 1 and -20 dB gives
// 0.1.
float DecibelsToGain(float decibels)
{
    return decibels <= AudioMixer::MuteDecibels ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

float SampleAt(const float* data, std::int64_t index)
{
    return data[index];
}

float SampleAt(const std::int16_t* data, std::int64_t index)
{
    return static_cast<float>(data[index]) / 32768.0f;
}

// Adds `length` frames of `data` from `position` on, with the gain moving linearly from `fromGain` to
// `toGain`, and linear interpolation between samples; a looping clip interpolates across its seam.
// False once a clip that does not loop has run out.
template <typename Sample>
bool MixSamples(const Sample* data, std::int64_t length, bool stereo, double& position, double step, bool loop,
                float fromGain, float toGain, float* out, int frames)
{
    const auto span = static_cast<double>(length);
    for (int i = 0; i < frames; ++i)
    {
        // Checked before each read, so the index below stays inside the clip. fmod, not one
        // subtraction, because a fast step can pass a short loop several times: at length 3,
        // position 18 wraps to 0.
        if (position >= span)
        {
            if (!loop)
                return false;
            position = std::fmod(position, span);
        }
        const auto index = static_cast<std::int64_t>(position);
        const auto fraction = static_cast<float>(position - static_cast<double>(index));
        std::int64_t next = index + 1;
        // The last frame of a clip that does not loop interpolates towards silence.
        const bool hasNext = next < length || loop;
        if (next >= length)
            next = 0;
        // i + 1 makes the last frame land on toGain, which the caller keeps as the next block's
        // fromGain.
        const float gain = fromGain + (toGain - fromGain) * static_cast<float>(i + 1) / static_cast<float>(frames);
        if (stereo)
        {
            const float left = SampleAt(data, 2 * index);
            const float right = SampleAt(data, 2 * index + 1);
            const float nextLeft = hasNext ? SampleAt(data, 2 * next) : 0.0f;
            const float nextRight = hasNext ? SampleAt(data, 2 * next + 1) : 0.0f;
            out[2 * i] += (left + (nextLeft - left) * fraction) * gain;
            out[2 * i + 1] += (right + (nextRight - right) * fraction) * gain;
        }
        else
        {
            const float sample = SampleAt(data, index);
            const float nextSample = hasNext ? SampleAt(data, next) : 0.0f;
            const float value = (sample + (nextSample - sample) * fraction) * gain;
            out[2 * i] += value;
            out[2 * i + 1] += value;
        }
        position += step;
    }
    return loop || position < span;
}

bool MixClip(const AudioClip& clip, double& position, double step, bool loop, float fromGain, float toGain, float* out,
             int frames)
{
    const std::int64_t length = clip.Frames();
    if (length == 0)
        return false;
    const bool stereo = clip.Channels() == 2;
    if (const auto* pcm16 = clip.Pcm16Samples())
        return MixSamples(pcm16, length, stereo, position, step, loop, fromGain, toGain, out, frames);
    return MixSamples(clip.FloatSamples(), length, stereo, position, step, loop, fromGain, toGain, out, frames);
}

void RenderTail(Detail::VoiceTail& tail, float* out, int frames)
{
    const int count = std::min(frames, tail.FramesLeft);
    // The gain falls with the frames left: with all 64 left and 40 asked for, it goes from Gain to
    // 24/64 of it, and the next call takes the rest to 0.
    const float from = tail.Gain * static_cast<float>(tail.FramesLeft) / Detail::VoiceTailFrames;
    const float to = tail.Gain * static_cast<float>(tail.FramesLeft - count) / Detail::VoiceTailFrames;
    if (!MixClip(*tail.Clip, tail.Position, tail.Step, tail.Loop, from, to, out, count))
        tail.FramesLeft = 0;
    else
        tail.FramesLeft -= count;
}

} // namespace

namespace Detail {

void MixerCore::Render(float* out, int frames)
{
    for (int offset = 0; offset < frames; offset += BlockFrames)
    {
        const int count = std::min(BlockFrames, frames - offset);
        float* block = out + static_cast<std::ptrdiff_t>(offset) * AudioMixer::Channels;
        std::fill(block, block + count * AudioMixer::Channels, 0.0f);
        // Taken afresh for each block, after the clearing, so a request for 1024 frames leaves
        // three gaps for the game's calls.
        std::lock_guard lock(Mutex);

        const float pauseTarget = Paused ? 0.0f : 1.0f;
        // Once the fade to pause is done, the cleared block is the output, and no position, tail
        // or limiter state moves. The block in which the pause begins is still mixed, to fade out.
        if (PauseGain == 0.0f && pauseTarget == 0.0f)
            continue;

        for (std::size_t g = 0; g < Groups.size(); ++g)
        {
            const float own = Groups[g].Muted ? 0.0f : DecibelsToGain(Groups[g].Decibels);
            // One pass is enough because AddGroup puts a parent at a lower index than its
            // children. A group at -20 dB under a master at -20 dB gets 0.1 * 0.1 = 0.01.
            GroupGains[g] = g == 0 ? own : own * GroupGains[static_cast<std::size_t>(Groups[g].Parent)];
        }

        for (auto& voice : Voices)
        {
            // Comes before the check on InUse, so that the tail of a released or stopped voice
            // still sounds.
            if (voice.Tail.FramesLeft > 0 && voice.Tail.Clip)
                RenderTail(voice.Tail, block, count);
            if (!voice.InUse || !voice.Playing || voice.Paused || !voice.Clip)
                continue;
            const auto group = static_cast<std::size_t>(voice.Group);
            const float target = voice.Volume * (group < GroupGains.size() ? GroupGains[group] : GroupGains[0]);
            // The first block after a Play: the clip starts at its full gain instead of ramping
            // from the last one's.
            if (voice.RenderedGeneration != voice.Generation)
            {
                voice.RenderedGeneration = voice.Generation;
                voice.Position = 0;
                voice.Gain = target;
            }
            if (!MixClip(*voice.Clip, voice.Position, Detail::StepOf(*voice.Clip, voice.Pitch), voice.Loop, voice.Gain,
                         target, block, count))
                voice.Playing = false;
            voice.Gain = target;
        }

        for (int i = 0; i < count; ++i)
        {
            const float pause = PauseGain + (pauseTarget - PauseGain) * static_cast<float>(i + 1) / count;
            float& left = block[2 * i];
            float& right = block[2 * i + 1];
            const float peak = std::max(std::abs(left), std::abs(right)) * pause;
            // Recovery comes first, then the cut, so a loud frame is held to the ceiling at once:
            // a peak of 1.96 brings the gain to 0.5 in that same frame. One gain for both channels
            // keeps the stereo balance.
            LimiterGain += (1.0f - LimiterGain) * LimiterRecovery;
            if (peak * LimiterGain > LimiterCeiling)
                LimiterGain = LimiterCeiling / peak;
            const float gain = pause * LimiterGain;
            left = std::clamp(left * gain, -1.0f, 1.0f);
            right = std::clamp(right * gain, -1.0f, 1.0f);
        }
        PauseGain = pauseTarget;
    }
}

void MixerCore::ReleaseVoice(int index)
{
    std::lock_guard lock(Mutex);
    auto& voice = Voices[static_cast<std::size_t>(index)];
    // Kept aside because the reset below clears the voice. An earlier tail goes on unless the
    // voice is sounding now, and then a fresh one replaces it.
    VoiceTail tail = std::move(voice.Tail);
    if (voice.Playing && !voice.Paused && voice.Clip && voice.RenderedGeneration == voice.Generation)
        tail = VoiceTail{voice.Clip, voice.Position, Detail::StepOf(*voice.Clip, voice.Pitch),
                         voice.Loop, voice.Gain,     Detail::VoiceTailFrames};
    voice = MixerVoice{};
    voice.Tail = std::move(tail);
    // Fits the capacity CreateSource reserved, so this allocates nothing; it runs in a lease's
    // destructor, where an exception would end the program.
    FreeVoices.push_back(index);
    --VoicesInUse;
}

} // namespace Detail

AudioMixer::AudioMixer()
    : _core(std::make_shared<Detail::MixerCore>())
{
    _core->Groups.push_back(Detail::MixerGroup{"Master", MasterGroup});
    _core->GroupGains.resize(1, 1.0f);
}

AudioMixer::~AudioMixer() = default;

AudioGroupId AudioMixer::AddGroup(std::string name, AudioGroupId parent)
{
    std::lock_guard lock(_core->Mutex);
    if (parent < 0 || static_cast<std::size_t>(parent) >= _core->Groups.size())
        throw ArgumentError(fmt::format("group {} cannot sit under group {}, which does not exist", name, parent));
    _core->Groups.push_back(Detail::MixerGroup{std::move(name), parent});
    // Kept as long as Groups, because Render writes one gain per group without resizing.
    _core->GroupGains.resize(_core->Groups.size(), 1.0f);
    return static_cast<AudioGroupId>(_core->Groups.size() - 1);
}

std::optional<AudioGroupId> AudioMixer::FindGroup(std::string_view name) const
{
    std::lock_guard lock(_core->Mutex);
    for (std::size_t g = 0; g < _core->Groups.size(); ++g)
        if (_core->Groups[g].Name == name)
            return static_cast<AudioGroupId>(g);
    return std::nullopt;
}

namespace {

// Call with the mutex held, and drop the reference before releasing it: AddGroup can move the
// groups.
Detail::MixerGroup& GroupAt(Detail::MixerCore& core, AudioGroupId group)
{
    if (group < 0 || static_cast<std::size_t>(group) >= core.Groups.size())
        throw ArgumentError(fmt::format("the mixer has no group {}", group));
    return core.Groups[static_cast<std::size_t>(group)];
}

} // namespace

std::string AudioMixer::GroupName(AudioGroupId group) const
{
    std::lock_guard lock(_core->Mutex);
    return GroupAt(*_core, group).Name;
}

void AudioMixer::SetGroupVolume(AudioGroupId group, float decibels)
{
    std::lock_guard lock(_core->Mutex);
    // std::clamp would let NaN through, and it would spread into the mix.
    GroupAt(*_core, group).Decibels =
        std::isnan(decibels) ? MuteDecibels : std::clamp(decibels, MuteDecibels, MaxDecibels);
}

float AudioMixer::GroupVolume(AudioGroupId group) const
{
    std::lock_guard lock(_core->Mutex);
    return GroupAt(*_core, group).Decibels;
}

void AudioMixer::SetGroupMuted(AudioGroupId group, bool muted)
{
    std::lock_guard lock(_core->Mutex);
    // Kept apart from the volume, which therefore survives a mute and can be changed during it.
    GroupAt(*_core, group).Muted = muted;
}

bool AudioMixer::IsGroupMuted(AudioGroupId group) const
{
    std::lock_guard lock(_core->Mutex);
    return GroupAt(*_core, group).Muted;
}

void AudioMixer::ExposeVolume(std::string parameter, AudioGroupId group)
{
    std::lock_guard lock(_core->Mutex);
    // Called for its throw alone; GetFloat relies on it and indexes the group unchecked.
    GroupAt(*_core, group);
    for (auto& [name, target] : _core->Parameters)
        if (name == parameter)
        {
            target = group;
            return;
        }
    _core->Parameters.emplace_back(std::move(parameter), group);
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels)
{
    // The lookup's lock ends before SetGroupVolume, which locks the same mutex; holding it across
    // the call would deadlock.
    std::optional<AudioGroupId> group;
    {
        std::lock_guard lock(_core->Mutex);
        for (const auto& [name, target] : _core->Parameters)
            if (name == parameter)
                group = target;
    }
    if (!group)
        return false;
    SetGroupVolume(*group, decibels);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const
{
    std::lock_guard lock(_core->Mutex);
    for (const auto& [name, target] : _core->Parameters)
        if (name == parameter)
            return _core->Groups[static_cast<std::size_t>(target)].Decibels;
    return std::nullopt;
}

void AudioMixer::SetPaused(bool paused)
{
    std::lock_guard lock(_core->Mutex);
    _core->Paused = paused;
}

bool AudioMixer::IsPaused() const
{
    std::lock_guard lock(_core->Mutex);
    return _core->Paused;
}

AudioSource AudioMixer::CreateSource()
{
    int index;
    {
        std::lock_guard lock(_core->Mutex);
        if (_core->FreeVoices.empty())
        {
            _core->Voices.emplace_back();
            // Room for every voice to be free at once, so that ReleaseVoice need not allocate.
            _core->FreeVoices.reserve(_core->Voices.capacity());
            index = static_cast<int>(_core->Voices.size() - 1);
        }
        else
        {
            index = _core->FreeVoices.back();
            _core->FreeVoices.pop_back();
        }
        _core->Voices[static_cast<std::size_t>(index)].InUse = true;
        ++_core->VoicesInUse;
    }
    return AudioSource(std::make_shared<Detail::SourceLease>(_core, index));
}

int AudioMixer::SourceCount() const
{
    std::lock_guard lock(_core->Mutex);
    return _core->VoicesInUse;
}

void AudioMixer::Render(float* out, int frames)
{
    _core->Render(out, frames);
}

} // namespace Engine
