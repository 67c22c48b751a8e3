#pragma once

#include <memory>
#include <string>

namespace Engine {

class AudioMixer;

// Where a mixer's output goes: the machine's sound output, nowhere, or a buffer and file (see
// OfflineAudioDevice). A device keeps the mixer's state alive while it renders, and stops rendering
// when it is destroyed.
class AudioDevice
{
public:
    virtual ~AudioDevice() = default;
    // For the log: the driver in use, or what stands in for one.
    virtual std::string Description() const = 0;
};

// No sound output: nothing is mixed, and sources keep their places.
class NullAudioDevice final : public AudioDevice
{
public:
    std::string Description() const override { return "none"; }
};

// Opens the machine's default sound output for the mixer, rendering on the driver's thread. Without
// one the game runs silent: this logs one info line and returns a NullAudioDevice.
std::unique_ptr<AudioDevice> OpenSystemAudioDevice(AudioMixer& mixer);

} // namespace Engine
