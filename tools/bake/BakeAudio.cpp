/*
 * Turns a JSON sound document into 16-bit stereo samples and those into a WAV file. RenderSound
 * parses the text, takes the members that both forms share and passes the same root reader on, to
 * RenderRecipe for an effect or to RenderScore for a score. Both read and check the whole document
 * before they mix its layers into one buffer, which is then limited, faded unless it loops, and
 * converted. A fault in a member travels up as a DocumentError, to which RenderSound adds the
 * source's name as it turns it into a FormatError.
 */
#include "bake/BakeAudio.h"

#include "bake/Synth.h"
#include "engine/core/Error.h"
#include "engine/core/Numbers.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace Bake {
namespace {

using Json = nlohmann::ordered_json;

// Every baked sound stays below -1 dBFS.
constexpr float Ceiling = 0.871f; // -1.2 dBFS
// The fades apply only to sounds that do not loop. At 44.1 kHz they span about 66 frames at the
// start and 265 at the end.
constexpr double FadeInSeconds = 0.0015;
constexpr double FadeOutSeconds = 0.006;

// A fault in the document, with the path of the member at fault.
class DocumentError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets a reader such as ReadPitch end in a call to it without a return value.
// An empty path stands for the document itself and drops the prefix.
[[noreturn]] void Fail(const std::string& path, const std::string& message)
{
    throw DocumentError(path.empty() ? message : fmt::format("{}: {}", path, message));
}

// A JSON object being read: each member is taken once, and Finish refuses the ones nobody took, so a
// misspelt name fails the bake instead of being ignored.
class Fields final
{
public:
    // Keeps a reference to the value, so the document must outlive the reader. The check here
    // means that every lookup afterwards works on an object.
    Fields(const Json& value, std::string path)
        : _value(value)
        , _path(std::move(path))
    {
        if (!_value.is_object())
            Fail(_path, "must be an object");
    }

    const std::string& Path() const { return _path; }
    // Members of the root have no prefix: "gain" there, but "layers[0].gain" in a layer.
    std::string PathOf(std::string_view key) const
    {
        return _path.empty() ? std::string(key) : _path + "." + std::string(key);
    }

    // Every lookup by name passes through here, and the name counts as taken even when the member
    // is absent. The pointer leads into the document. A member written as null is not absent: it
    // gives a pointer to a null value, which the typed readers refuse.
    const Json* Find(std::string_view key)
    {
        _taken.insert(std::string(key));
        auto found = _value.find(std::string(key));
        return found == _value.end() ? nullptr : &*found;
    }

    const Json& Require(std::string_view key)
    {
        const Json* value = Find(key);
        if (!value)
            Fail(PathOf(key), "is missing");
        return *value;
    }

    // Only a number from the document is held to the range; the fallback is returned as it is.
    double Number(std::string_view key, double fallback, double low, double high)
    {
        const Json* value = Find(key);
        if (!value)
            return fallback;
        return CheckNumber(*value, PathOf(key), low, high);
    }

    bool Flag(std::string_view key, bool fallback)
    {
        const Json* value = Find(key);
        if (!value)
            return fallback;
        if (!value->is_boolean())
            Fail(PathOf(key), "must be true or false");
        return value->get<bool>();
    }

    std::string Text(std::string_view key, std::string fallback)
    {
        const Json* value = Find(key);
        if (!value)
            return fallback;
        if (!value->is_string())
            Fail(PathOf(key), "must be a text");
        return value->get<std::string>();
    }

    // Has to follow the last read of the object, since a member not yet looked up counts as
    // unknown.
    void Finish() const
    {
        for (const auto& [key, member] : _value.items())
            if (!_taken.contains(key))
                Fail(PathOf(key), "is not a member this object takes");
    }

    static double CheckNumber(const Json& value, const std::string& path, double low, double high)
    {
        if (!value.is_number())
            Fail(path, "must be a number");
        const double number = value.get<double>();
        // Put as a negation so that a NaN, for which both comparisons are false, would be refused
        // too.
        if (!(number >= low && number <= high))
            Fail(path, fmt::format("must lie between {} and {}", low, high));
        return number;
    }

private:
    const Json& _value;
    std::string _path;
    std::set<std::string> _taken;
};

// Decibels of amplitude: 0 gives 1, 20 gives 10 and -6 about 0.501.
float DecibelsToGain(double decibels)
{
    return static_cast<float>(std::pow(10.0, decibels / 20.0));
}

// "A4" is 440 Hz; sharps are "#", flats "b"; the octave may be 0 to 9.
std::optional<double> NoteFrequency(std::string_view name)
{
    // Semitones above the C of the same octave, indexed from the letter A. Octaves count from C,
    // so A and B lie at the top with 9 and 11.
    static constexpr int Steps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return std::nullopt;
    int semitone = Steps[name[0] - 'A'];
    std::size_t position = 1;
    if (name[position] == '#' || name[position] == 'b')
        semitone += name[position++] == '#' ? 1 : -1;
    // Exactly one character, the octave's digit, may be left. For "C#" the size test already
    // fails, so nothing is read past the end.
    if (position + 1 != name.size() || name[position] < '0' || name[position] > '9')
        return std::nullopt;
    // In MIDI numbers C4 is 60 and A4 is 69: "A4" gives 12 * 5 + 9 = 69 and so 440 Hz, "C5" gives
    // 72 and about 523.25 Hz. An accidental may cross the octave: "Cb4" gives 60 - 1 = 59, the
    // same as "B3".
    const int midi = 12 * (name[position] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Takes a number as Hz and a text as a note. Notes need no range check, as their names reach only
// from about 15.4 Hz ("Cb0") to 16.7 kHz ("B#9").
double ReadPitch(const Json& value, const std::string& path)
{
    if (value.is_number())
        return Fields::CheckNumber(value, path, 1.0, 20000.0);
    if (value.is_string())
        if (auto frequency = NoteFrequency(value.get<std::string>()))
            return *frequency;
    Fail(path, "must be a frequency in Hz or a note such as \"A4\" or \"C#5\"");
}

Waveform ReadWave(const std::string& name, const std::string& path)
{
    static const std::map<std::string, Waveform, std::less<>> Waves{{"sine", Waveform::Sine},
                                                                    {"square", Waveform::Square},
                                                                    {"saw", Waveform::Saw},
                                                                    {"triangle", Waveform::Triangle},
                                                                    {"noise", Waveform::Noise}};
    auto found = Waves.find(name);
    if (found == Waves.end())
        Fail(path, fmt::format("\"{}\" is no wave; use sine, square, saw, triangle or noise", name));
    return found->second;
}

// Each member left out keeps the default that Envelope itself sets, which is why the current value
// is passed as the fallback.
Envelope ReadEnvelope(Fields& owner)
{
    Envelope shape;
    const Json* value = owner.Find("envelope");
    if (!value)
        return shape;
    Fields fields(*value, owner.PathOf("envelope"));
    shape.Attack = static_cast<float>(fields.Number("attack", shape.Attack, 0.0, 30.0));
    shape.Decay = static_cast<float>(fields.Number("decay", shape.Decay, 0.0, 30.0));
    shape.Sustain = static_cast<float>(fields.Number("sustain", shape.Sustain, 0.0, 1.0));
    shape.Release = static_cast<float>(fields.Number("release", shape.Release, 0.0, 30.0));
    fields.Finish();
    return shape;
}

// `pitch` is the layer's own frequency in an effect, which lets a sweep end at a named frequency.
std::optional<PitchSweep> ReadSweep(Fields& owner, std::optional<double> pitch)
{
    const Json* value = owner.Find("sweep");
    if (!value)
        return std::nullopt;
    Fields fields(*value, owner.PathOf("sweep"));
    PitchSweep sweep;
    // Without a pitch there is nothing to relate "to" to, so it is not looked up: beside a "ratio"
    // it is refused by Finish as an unknown member, and alone it fails on the missing "ratio".
    const Json* to = pitch ? fields.Find("to") : nullptr;
    const Json* ratio = fields.Find("ratio");
    // True when both are given or neither is, so past this check exactly one of the pointers is
    // set.
    if ((to != nullptr) == (ratio != nullptr))
        Fail(fields.Path(), pitch ? "needs one of \"to\" or \"ratio\"" : "needs \"ratio\"");
    // Either way the sweep is kept as a factor on the starting pitch: from "A4" to "A5" it is 880
    // / 440 = 2. The bounds 0.01 and 100 hold only for a factor written out.
    sweep.Ratio = to ? static_cast<float>(ReadPitch(*to, fields.PathOf("to")) / *pitch)
                     : static_cast<float>(Fields::CheckNumber(*ratio, fields.PathOf("ratio"), 0.01, 100.0));
    sweep.Seconds = static_cast<float>(fields.Number("time", 0.0, 0.0, 30.0));
    const std::string curve = fields.Text("curve", "exp");
    if (curve != "exp" && curve != "linear")
        Fail(fields.PathOf("curve"), "must be \"exp\" or \"linear\"");
    sweep.Exponential = curve == "exp";
    fields.Finish();
    return sweep;
}

// Without "fm" the defaults of FrequencyModulation stand. An "fm" object, even an empty one,
// starts from ratio 1 and index 1 instead.
FrequencyModulation ReadFm(Fields& owner)
{
    FrequencyModulation fm;
    const Json* value = owner.Find("fm");
    if (!value)
        return fm;
    Fields fields(*value, owner.PathOf("fm"));
    fm.Ratio = static_cast<float>(fields.Number("ratio", 1.0, 0.01, 32.0));
    fm.Index = static_cast<float>(fields.Number("index", 1.0, 0.0, 50.0));
    fm.Decay = static_cast<float>(fields.Number("decay", 0.0, 0.0, 30.0));
    fields.Finish();
    return fm;
}

// The members that effect and instrument layers share.
Layer ReadLayerBody(Fields& fields, std::optional<double> pitch)
{
    // Finish is left to the caller, because an effect layer still has members of its own to take
    // afterwards.
    Layer layer;
    layer.Wave = ReadWave(fields.Text("wave", "sine"), fields.PathOf("wave"));
    // Detune is in cents, 1200 to the octave, and multiplies the ratio: ratio 2 with detune 1200
    // gives 4, ratio 1 with detune 100 about 1.0595.
    layer.Ratio = static_cast<float>(fields.Number("ratio", 1.0, 0.01, 64.0) *
                                     std::pow(2.0, fields.Number("detune", 0.0, -2400.0, 2400.0) / 1200.0));
    layer.Duty = static_cast<float>(fields.Number("duty", 0.5, 0.05, 0.95));
    layer.Shape = ReadEnvelope(fields);
    layer.Sweep = ReadSweep(fields, pitch);
    layer.Fm = ReadFm(fields);
    layer.Gain = DecibelsToGain(fields.Number("gain", 0.0, -96.0, 24.0));
    layer.Pan = static_cast<float>(fields.Number("pan", 0.0, -1.0, 1.0));
    layer.LowPass = static_cast<float>(fields.Number("lowpass", 0.0, 0.0, 20000.0));
    layer.HighPass = static_cast<float>(fields.Number("highpass", 0.0, 0.0, 20000.0));
    layer.Start = static_cast<float>(fields.Number("start", 0.0, 0.0, 60.0));
    return layer;
}

const Json& RequireArray(Fields& fields, std::string_view key)
{
    const Json& value = fields.Require(key);
    if (!value.is_array() || value.empty())
        Fail(fields.PathOf(key), "must be a list with at least one entry");
    return value;
}

// An effect: layers, each a note of its own with a pitch and a gate length in seconds.
struct EffectLayer
{
    Layer Sound;
    double Frequency = 440;
    double Gate = 0;
    std::uint32_t Seed = 1;
};

// Reads all layers, settles the length, then mixes the layers from frame 0 on. A "length" in the
// document overrides what the layers need, be it shorter or longer; without one the longest layer
// decides, except for a loop, which has to state its period.
RenderedSound RenderRecipe(Fields& root, bool loops, float gain)
{
    std::vector<EffectLayer> layers;
    const Json& list = RequireArray(root, "layers");
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        Fields fields(list[i], fmt::format("layers[{}]", i));
        EffectLayer layer;
        const Json* pitch = fields.Find("pitch");
        // The wave is looked up ahead of ReadLayerBody, since it decides whether a pitch is
        // required, and the pitch has to be known before the sweep is read.
        const std::string wave = list[i].is_object() ? list[i].value("wave", "sine") : "sine";
        if (!pitch && wave != "noise")
            Fail(fields.PathOf("pitch"), "is missing");
        // Noise may leave out its pitch; the 1000 Hz it then gets are also the base of a sweep
        // with "to".
        layer.Frequency = pitch ? ReadPitch(*pitch, fields.PathOf("pitch")) : 1000.0;
        layer.Sound = ReadLayerBody(fields, layer.Frequency);
        // Without a "length" the gate spans attack and decay only: 0.01 s and 0.2 s give 0.21 s,
        // with no time held at the sustain level.
        layer.Gate = fields.Number("length", layer.Sound.Shape.Attack + layer.Sound.Shape.Decay, 0.0, 60.0);
        // By default each layer gets its index plus one, so no two start from the same seed unless
        // the document says so. The upper bound is the largest 32-bit value, which keeps the cast
        // in range.
        layer.Seed = static_cast<std::uint32_t>(fields.Number("seed", static_cast<double>(i + 1), 1.0, 4294967295.0));
        fields.Finish();
        layers.push_back(layer);
    }

    double seconds = 0;
    for (const auto& layer : layers)
        seconds = std::max(seconds, LayerSeconds(layer.Sound, layer.Gate));
    if (const Json* length = root.Find("length"))
        seconds = Fields::CheckNumber(*length, "length", 0.01, 60.0);
    else if (loops)
        Fail("length", "is required for a loop");
    // The root can be closed only here: "loop" and "gain" were taken in RenderSound, and "length"
    // just above.
    root.Finish();

    StereoBuffer buffer(std::llround(seconds * SampleRate), loops);
    for (const auto& layer : layers)
        RenderLayer(layer.Sound, layer.Frequency, layer.Gate, gain, 0, layer.Seed, buffer);
    // Layers add up and can pass full scale, so the limit comes before the conversion to 16 bits.
    // A loop gets no fades, as they would leave a dip at each turn.
    Limit(buffer, Ceiling);
    if (!loops)
        FadeEdges(buffer, FadeInSeconds, FadeOutSeconds);
    return RenderedSound{ToPcm16(buffer, 0x5eed), loops};
}

// A score: instruments, patterns of notes, and tracks that play patterns one after another.
struct Instrument
{
    std::vector<Layer> Layers;
    // The share of its written length for which a note is held; above 1 it runs into the next one.
    double Gate = 0.9;
    // Used by "x" notes; a note with a name brings its own frequency.
    double Pitch = 440;
    float Gain = 1;
};

struct Note
{
    // Counted from the start of the pattern, until RenderScore shifts its copy to the start of the
    // score.
    double Beat = 0;
    double Beats = 1;
    // One entry for each tone of a chord; they sound together.
    std::vector<double> Frequencies;
    float Velocity = 1;
};

struct Pattern
{
    std::vector<Note> Notes;
    // The length with rests included, which decides where the next pattern begins.
    double Beats = 0;
};

Instrument ReadInstrument(const Json& value, const std::string& path)
{
    Fields fields(value, path);
    Instrument instrument;
    const Json& layers = RequireArray(fields, "layers");
    for (std::size_t i = 0; i < layers.size(); ++i)
    {
        Fields layer(layers[i], fmt::format("{}.layers[{}]", path, i));
        // An instrument is played at many pitches, so its layers get none here and their sweeps
        // can only use "ratio".
        instrument.Layers.push_back(ReadLayerBody(layer, std::nullopt));
        layer.Finish();
    }
    instrument.Gate = fields.Number("gate", 0.9, 0.01, 4.0);
    if (const Json* pitch = fields.Find("pitch"))
        instrument.Pitch = ReadPitch(*pitch, fields.PathOf("pitch"));
    instrument.Gain = DecibelsToGain(fields.Number("gain", 0.0, -96.0, 24.0));
    fields.Finish();
    return instrument;
}

// One token: "C5", "C4+E4+G4" (a chord), "x" (a hit at the instrument's pitch) or "r" (a rest), then
// ":beats" (default 1) and "@velocity" (default 1). "|" marks bars for the reader and is skipped.
Pattern ReadPattern(const Json& value, const std::string& path)
{
    if (!value.is_string())
        Fail(path, "must be a text of notes such as \"C5:1 E5:0.5 r:0.5\"");
    Pattern pattern;
    const std::string text = value.get<std::string>();
    std::size_t position = 0;
    while (position < text.size())
    {
        if (text[position] == ' ' || text[position] == '|' || text[position] == '\n' || text[position] == '\t')
        {
            ++position;
            continue;
        }
        const std::size_t end = std::min(text.find_first_of(" |\n\t", position), text.size());
        std::string_view token(text.data() + position, end - position);
        position = end;
        auto fail = [&](const std::string& why) { Fail(path, fmt::format("\"{}\": {}", token, why)); };

        Note note;
        note.Beat = pattern.Beats;
        std::string_view body = token;
        if (auto at = body.find('@'); at != std::string_view::npos)
        {
            auto velocity = Engine::TryParseDouble(body.substr(at + 1));
            if (!velocity || *velocity < 0 || *velocity > 4)
                fail("the velocity after @ must be a number from 0 to 4");
            note.Velocity = static_cast<float>(*velocity);
            body = body.substr(0, at);
        }
        if (auto colon = body.find(':'); colon != std::string_view::npos)
        {
            auto beats = Engine::TryParseDouble(body.substr(colon + 1));
            if (!beats || *beats <= 0 || *beats > 64)
                fail("the length after : must be a number of beats above 0");
            note.Beats = *beats;
            body = body.substr(0, colon);
        }
        // Rests count as well, and a note has taken its beat before this sum: "C5:1 r:0.5 E5"
        // places E5 at 1.5 and makes the pattern 2.5 beats long.
        pattern.Beats += note.Beats;
        if (body == "r")
            continue;
        if (body == "x")
            note.Frequencies.push_back(0); // the instrument's own pitch
        else
            for (std::size_t start = 0; start <= body.size();)
            {
                // The loop also runs with start equal to the size, so an empty body, or the end of
                // "C4+", yields an empty part that is refused as a note. After the last tone,
                // start lies one past the size and the loop ends.
                const std::size_t plus = std::min(body.find('+', start), body.size());
                auto frequency = NoteFrequency(body.substr(start, plus - start));
                if (!frequency)
                    fail("is not a note (such as A4, C#5 or Eb3), \"x\" or \"r\"");
                note.Frequencies.push_back(*frequency);
                start = plus + 1;
            }
        pattern.Notes.push_back(std::move(note));
    }
    // Each length is above 0, so only a text without tokens fails here, while one of rests alone
    // passes. RenderScore relies on this when it divides by the beats of a sequence.
    if (pattern.Beats <= 0)
        Fail(path, "holds no notes");
    return pattern;
}

// Reads instruments and patterns before the tracks that name them, lays the notes of all tracks on
// one time line, and renders once the whole document has passed.
RenderedSound RenderScore(Fields& root, bool loops, float gain)
{
    const double tempo = root.Number("tempo", 120.0, 30.0, 300.0);
    const double beatsPerBar = root.Number("beatsPerBar", 4.0, 1.0, 16.0);
    // A fraction of a bar is dropped: 8.7 counts as 8.
    const double bars = std::floor(Fields::CheckNumber(root.Require("bars"), "bars", 1.0, 512.0));
    const double loopBeats = bars * beatsPerBar;
    // At 120 beats a minute and 44.1 kHz a beat takes 22050 frames. The value stays a fraction,
    // and only a whole position is rounded to a frame, so rounding errors do not add up along the
    // score.
    const double framesPerBeat = SampleRate * 60.0 / tempo;
    auto frameOf = [framesPerBeat](double beat) {
        return static_cast<std::int64_t>(std::llround(beat * framesPerBeat));
    };

    std::map<std::string, Instrument> instruments;
    {
        const Json& list = root.Require("instruments");
        // Serves to refuse a value that is no object and to build the paths. It is not finished,
        // since any name may stand in here.
        Fields names(list, "instruments");
        for (const auto& [name, value] : list.items())
            instruments.emplace(name, ReadInstrument(value, names.PathOf(name)));
    }
    std::map<std::string, Pattern> patterns;
    {
        const Json& list = root.Require("patterns");
        Fields names(list, "patterns");
        for (const auto& [name, value] : list.items())
            patterns.emplace(name, ReadPattern(value, names.PathOf(name)));
    }

    struct Placed
    {
        // Points into the map of instruments, which is complete by now and does not change until
        // the rendering is done.
        const Instrument* Plays;
        Note What;
        float Gain;
        std::uint32_t Seed;
    };
    std::vector<Placed> placed;
    const Json& tracks = RequireArray(root, "tracks");
    for (std::size_t t = 0; t < tracks.size(); ++t)
    {
        Fields track(tracks[t], fmt::format("tracks[{}]", t));
        const std::string name = track.Text("instrument", "");
        auto instrument = instruments.find(name);
        if (instrument == instruments.end())
            Fail(track.PathOf("instrument"), fmt::format("\"{}\" is not among the instruments", name));
        const float trackGain = DecibelsToGain(track.Number("gain", 0.0, -96.0, 24.0)) * instrument->second.Gain;

        std::vector<const Pattern*> sequence;
        const Json& play = RequireArray(track, "play");
        for (std::size_t p = 0; p < play.size(); ++p)
        {
            const std::string path = fmt::format("{}[{}]", track.PathOf("play"), p);
            if (!play[p].is_string())
                Fail(path, "must name a pattern, optionally followed by *count");
            std::string entry = play[p].get<std::string>();
            int count = 1;
            if (auto star = entry.find('*'); star != std::string::npos)
            {
                auto parsed = Engine::TryParseInt32(std::string_view(entry).substr(star + 1));
                if (!parsed || *parsed < 1 || *parsed > 512)
                    Fail(path, "the count after * must be a whole number from 1");
                count = *parsed;
                entry.resize(star);
            }
            auto pattern = patterns.find(entry);
            if (pattern == patterns.end())
                Fail(path, fmt::format("\"{}\" is not among the patterns", entry));
            // "intro*3" puts the same pattern into the sequence three times in a row; the pointers
            // lead into the finished map.
            sequence.insert(sequence.end(), static_cast<std::size_t>(count), &pattern->second);
        }
        track.Finish();

        double sequenceBeats = 0;
        for (const auto* pattern : sequence)
            sequenceBeats += pattern->Beats;
        // A track repeats its sequence until the score is full: 8 bars of 4 beats hold a sequence
        // of 16 beats twice, while one of 12 gives 2.67 and is refused. The tolerance absorbs
        // rounding in sums of fractional beats. The second test catches a ratio so near 0 that it
        // would round to no repeats.
        const double repeats = loopBeats / sequenceBeats;
        if (std::abs(repeats - std::round(repeats)) > 1e-9 || repeats < 1 - 1e-9)
            Fail(track.Path(), fmt::format("plays {} beats, which do not fill the {} beats of the score a whole "
                                           "number of times",
                                           sequenceBeats, loopBeats));

        // Seeds rise by one with each note, and tracks start 7919 apart, so neighbouring tracks
        // share none while each places at most 7919 notes.
        std::uint32_t seed = static_cast<std::uint32_t>(t + 1) * 7919u;
        double beat = 0;
        for (long repeat = 0; repeat < std::lround(repeats); ++repeat)
            for (const auto* pattern : sequence)
            {
                // A copy, because the same pattern may be placed again at a later beat.
                for (Note note : pattern->Notes)
                {
                    note.Beat += beat;
                    placed.push_back(Placed{&instrument->second, std::move(note), trackGain, seed++});
                }
                beat += pattern->Beats;
            }
    }
    root.Finish();

    // The time a note is held, in seconds: one beat at 120 beats a minute with a gate of 0.9 gives
    // 0.45.
    auto gateOf = [framesPerBeat](const Placed& note) {
        return note.What.Beats * framesPerBeat / SampleRate * note.Plays->Gate;
    };
    // A loop keeps exactly the length of its bars, so that it repeats in time. Any other score
    // grows until the last layer has died away, so its final notes are not cut off.
    std::int64_t frames = frameOf(loopBeats);
    if (!loops)
        for (const auto& note : placed)
            for (const auto& layer : note.Plays->Layers)
                frames = std::max<std::int64_t>(
                    frames, frameOf(note.What.Beat) + std::llround(LayerSeconds(layer, gateOf(note)) * SampleRate));

    StereoBuffer buffer(frames, loops);
    // Each tone of a chord goes through each layer, all with the note's one seed. A frequency of 0
    // is replaced by the instrument's pitch.
    for (const auto& note : placed)
        for (double frequency : note.What.Frequencies)
            for (const auto& layer : note.Plays->Layers)
                RenderLayer(layer, frequency > 0 ? frequency : note.Plays->Pitch, gateOf(note),
                            gain * note.Gain * note.What.Velocity, frameOf(note.What.Beat), note.Seed, buffer);
    Limit(buffer, Ceiling);
    if (!loops)
        FadeEdges(buffer, FadeInSeconds, FadeOutSeconds);
    return RenderedSound{ToPcm16(buffer, 0x5eed), loops};
}

// Shifts the bytes out lowest first, whatever the machine's own order: 44100 in four bytes becomes
// 44 AC 00 00.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

} // namespace

RenderedSound RenderSound(std::string_view json, std::string_view sourceName)
{
    Json document;
    try
    {
        document = Json::parse(json);
    }
    catch (const Json::parse_error& error)
    {
        throw Engine::FormatError(fmt::format("{}: {}", sourceName, error.what()));
    }
    try
    {
        Fields root(document, "");
        // "tracks" decides. If "layers" stands beside it, the score never takes that member and
        // refuses it as unknown.
        const bool isScore = document.is_object() && document.contains("tracks");
        // A score loops unless the document says otherwise; an effect loops only when told to.
        const bool loops = root.Flag("loop", isScore);
        const float gain = DecibelsToGain(root.Number("gain", 0.0, -96.0, 24.0));
        if (isScore)
            return RenderScore(root, loops, gain);
        if (!document.contains("layers"))
            Fail("", "is neither an effect (with \"layers\") nor a score (with \"tracks\")");
        return RenderRecipe(root, loops, gain);
    }
    catch (const DocumentError& error)
    {
        throw Engine::FormatError(fmt::format("{}: {}", sourceName, error.what()));
    }
}

void WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples)
{
    constexpr int Channels = 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    std::string bytes;
    // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 to open the
    // data chunk.
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // The RIFF size leaves out the 8 bytes up to and including itself, hence 36 and not 44.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2); // integer PCM
    PutLittleEndian(bytes, Channels, 2);
    PutLittleEndian(bytes, SampleRate, 4);
    // Bytes per second, 44100 * 2 * 2 = 176400, followed by the 4 bytes of a frame and the 16 bits
    // of a sample.
    PutLittleEndian(bytes, SampleRate * Channels * 2, 4);
    PutLittleEndian(bytes, Channels * 2, 2);
    PutLittleEndian(bytes, 16, 2);
    bytes += "data";
    PutLittleEndian(bytes, dataBytes, 4);
    for (std::int16_t sample : samples)
        PutLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);

    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write stays in the stream's state, so this one check covers them as well.
    if (!stream.flush())
        throw Engine::InvalidOperationError(fmt::format("cannot write {}", file.string()));
}

BakeKind AudioKind()
{
    return BakeKind{
        .Folder = "audio",
        .Extension = ".json",
        .OutputExtension = ".wav",
        .Version = "audio-1",
        .Bake =
            [](std::string_view bytes, std::string_view sourceName, const std::filesystem::path& outputFile) {
                // Only the samples reach the file; whether the sound loops is not recorded in it.
                WriteWav(outputFile, RenderSound(bytes, sourceName).Samples);
                return BakedFile{};
            },
        .Gather = nullptr,
    };
}

} // namespace Bake
