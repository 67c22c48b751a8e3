#pragma once

#include "bake/BakeKind.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace Bake {

// A rendered sound: interleaved stereo 16-bit samples at 44.1 kHz.
struct RenderedSound
{
    std::vector<std::int16_t> Samples;
    bool Loops = false;

    std::int64_t Frames() const { return static_cast<std::int64_t>(Samples.size() / 2); }
};

// Renders a sound document: an effect recipe (layers of oscillators) or a score (tracks of notes played
// by instruments), as docs/sound.md describes. Throws Engine::FormatError naming `sourceName` and the
// member at fault when the document does not read.
RenderedSound RenderSound(std::string_view json, std::string_view sourceName);

// Writes a 16-bit stereo PCM WAV file at 44.1 kHz.
void WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples);

// Sounds: audio/**.json to audio/**.wav.
BakeKind AudioKind();

} // namespace Bake
