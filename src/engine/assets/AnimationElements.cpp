/*
 * Turns the animation elements of a template into components on scene objects.
 * RegisterAnimationElements ties each element name to a builder and to the attributes it accepts,
 * and the builders read those attributes through the ElementContext. An animator has to be built
 * before its contents, because clips, sprite keys and transitions look it up on their parent
 * object; a sprite key also needs its clip to be there already. Bad input is reported through the
 * context's Fail, and the code after such a call relies on it not returning.
 */
#include "engine/assets/AnimationElements.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/assets/TemplateElements.h"
#include "engine/core/Error.h"
#include "engine/core/Numbers.h"
#include "engine/core/Utf8.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParticles.h"

#include <fmt/format.h>

namespace Engine {
namespace {

// Reads "2 5" as {2, 5} and a single "3" as {3, 3}. An absent attribute keeps the fallback, but
// one that is present and blank is an error.
FloatRange ReadRange(const ElementContext& context, std::string_view attribute, FloatRange fallback)
{
    if (!context.Has(attribute))
        return fallback;
    const auto text = context.Text(attribute);
    const auto words = Utf8::Split(text, " ", Utf8::SplitOptions::TrimAndRemoveEmpty);
    std::optional<float> low = words.empty() ? std::nullopt : TryParseFloat(words[0]);
    // With any count but two the high end copies the low one. That is meant for a single word;
    // three or more are caught by the size check below.
    std::optional<float> high = words.size() == 2 ? TryParseFloat(words[1]) : low;
    if (!low || !high || words.size() > 2)
        context.Fail(fmt::format("'{}' is not one number or two: '{}'", attribute, text));
    return {*low, *high};
}

// "0 24, 0.5 10" gives two bursts, 24 particles at 0 and 10 at 0.5, in the order written. A pair
// needs exactly two words; a count of zero passes, a negative one does not.
std::vector<ParticleBurst> ReadBursts(const ElementContext& context)
{
    std::vector<ParticleBurst> bursts;
    for (const auto& pair : Utf8::Split(context.Text("bursts"), ",", Utf8::SplitOptions::TrimAndRemoveEmpty))
    {
        const auto words = Utf8::Split(pair, " ", Utf8::SplitOptions::TrimAndRemoveEmpty);
        const auto time = words.size() == 2 ? TryParseFloat(words[0]) : std::nullopt;
        const auto count = words.size() == 2 ? TryParseInt32(words[1]) : std::nullopt;
        if (!time || !count || *count < 0)
            context.Fail(fmt::format("the burst '{}' is not a time and a count", pair));
        bursts.push_back({*time, *count});
    }
    return bursts;
}

// The settings start out with their own defaults, and each is passed as the fallback of its
// attribute, so whatever the template omits keeps the default from ParticleSettings.
void BuildParticleSystem(ElementContext& context)
{
    ParticleSettings s;
    s.Duration = context.Number("duration", s.Duration);
    s.Loop = context.Bool("loop", s.Loop);
    s.StartDelay = ReadRange(context, "delay", s.StartDelay);
    s.StartLifetime = ReadRange(context, "lifetime", s.StartLifetime);
    s.StartSpeed = ReadRange(context, "speed", s.StartSpeed);
    s.StartSize = ReadRange(context, "size", s.StartSize);
    s.StartRotation = ReadRange(context, "rotation", s.StartRotation);
    s.AngularSpeed = ReadRange(context, "spin", s.AngularSpeed);
    s.StartColor.Min = context.Color("color", s.StartColor.Min);
    // Falls back to the minimum just read, not to the default maximum, so "color" alone gives
    // every particle that one colour. This line therefore has to follow the one above.
    s.StartColor.Max = context.Color("colorTo", s.StartColor.Min);
    s.Gravity = context.Vector("gravity", s.Gravity);
    s.EmissionRate = context.Number("rate", s.EmissionRate);
    s.Bursts = ReadBursts(context);
    s.MaxParticles = context.Integer("max", s.MaxParticles);
    s.ShapeRadius = context.Number("radius", s.ShapeRadius);
    s.Direction = context.Number("direction", s.Direction);
    s.Spread = context.Number("spread", s.Spread);
    s.EndSize = context.Number("endSize", s.EndSize);
    s.EndColor = context.Color("endColor", s.EndColor);
    s.Space = context.Choice("space", "local") == "world" ? SimulationSpace::World : SimulationSpace::Local;
    s.PlayOnEnable = context.Bool("playOnEnable", s.PlayOnEnable);
    s.UnscaledTime = context.Bool("unscaled", s.UnscaledTime);
    // Checked before the component is added, since the settings are moved into it there.
    if (s.MaxParticles < 0 || s.Duration < 0 || s.EmissionRate < 0)
        context.Fail("'max', 'duration' and 'rate' cannot be negative");
    auto system = context.Object().AddComponent<ParticleSystem>(std::move(s));
    system->SetSprite(context.SpriteOf("sprite"));
    system->SetBlendMode(context.Choice("blend", "additive") == "normal" ? BlendMode::Normal : BlendMode::Additive);
    system->SetSortingLayer(context.Integer("layer"));
    system->SetSortingOrder(context.Integer("order"));
    // The seed is set only when given. A negative one wraps round in the cast, so -1 becomes
    // 4294967295.
    if (context.Has("seed"))
        system->SetRandomSeed(static_cast<std::uint32_t>(context.Integer("seed")));
    if (context.Bool("ui"))
    {
        // Particles in the UI fill their parent's rectangle and never take a touch.
        if (!context.Object().GetComponent<Ui::RectTransform>())
            context.Object().AddComponent<Ui::RectTransform>()->Stretch();
        context.Object().AddComponent<Ui::UiParticles>()->SetInputTarget(false);
    }
}

// The default state is passed on by name alone: its clip is a child element and is added to the
// animator later, by BuildClip.
void BuildAnimator(ElementContext& context)
{
    auto animator = context.Object().AddComponent<Animator>();
    if (context.Has("default"))
        animator->SetDefaultState(context.Text("default"));
    animator->SetSpeed(context.Number("speed", 1));
    animator->SetUnscaledTime(context.Bool("unscaled"));
}

// The animator that a clip, sprite key or transition belongs to; they leave their own object inactive.
Animator& ParentAnimator(ElementContext& context)
{
    // Only the direct parent is looked at, so an animator further up does not count. An object
    // without a parent ends in the same error as a parent without an animator.
    auto parent = context.Object().Parent();
    auto animator = parent ? parent->GetComponent<Animator>() : Handle<Animator>();
    if (!animator)
        context.Fail(fmt::format("<{}> goes straight inside an <Animator>", context.Element().Name));
    context.Object().SetActive(false);
    return *animator;
}

// The clip takes the state's name unless it has one of its own. That clip name, not the state, is
// what a sprite key refers to.
void BuildClip(ElementContext& context)
{
    auto& animator = ParentAnimator(context);
    const auto state = context.Text("state");
    auto clip =
        std::make_shared<AnimationClip>(context.Text("clip", state), context.Number("length"), context.Bool("loop"));
    // Curves and events are parsed before the state is added, so a clip with malformed text never
    // reaches the animator. Errors thrown here know nothing of the template, so they are passed on
    // through the context's Fail.
    try
    {
        clip->AddCurves(context.Text("curves"));
        clip->AddEvents(context.Text("events"));
        animator.AddState(state, std::move(clip), context.Text("next"));
    }
    catch (const Error& error)
    {
        context.Fail(error.what());
    }
}

// Looks the clip up in the parent animator at once, so the key has to stand after its clip in the
// template. It changes the clip that BuildClip has already handed over.
void BuildSpriteKey(ElementContext& context)
{
    auto& animator = ParentAnimator(context);
    const auto clipName = context.Text("clip");
    auto* clip = animator.FindClip(clipName);
    if (!clip)
        context.Fail(fmt::format("no <Clip> named '{}' comes before this key", clipName));
    clip->AddSpriteKey(context.Text("path"), context.Number("time"), context.SpriteOf("sprite"));
}

// The states are passed on as names, without a check here that the animator has them.
void BuildTransition(ElementContext& context)
{
    ParentAnimator(context).AddTransition(context.Text("trigger"), context.Text("to"), context.Text("from"));
}

} // namespace

// The particle system is registered first and stands for all five elements in the check, so an
// element added here needs no check of its own.
void RegisterAnimationElements()
{
    if (TemplateElements::IsRegistered("ParticleSystem"))
        return;
    using Kind = AttributeKind;
    // The list mirrors what the builder reads, so a new attribute belongs in both places. Ranges
    // and bursts are plain text here because ReadRange and ReadBursts parse them. The first choice
    // listed for "space" and "blend" is also the one the builder falls back to.
    TemplateElements::Register(
        "ParticleSystem", &BuildParticleSystem,
        {{"duration", Kind::Number},  {"loop", Kind::Bool},          {"delay", Kind::Text},
         {"lifetime", Kind::Text},    {"speed", Kind::Text},         {"size", Kind::Text},
         {"rotation", Kind::Text},    {"spin", Kind::Text},          {"color", Kind::Color},
         {"colorTo", Kind::Color},    {"gravity", Kind::Vector2},    {"rate", Kind::Number},
         {"bursts", Kind::Text},      {"max", Kind::Integer},        {"radius", Kind::Number},
         {"direction", Kind::Number}, {"spread", Kind::Number},      {"endSize", Kind::Number},
         {"endColor", Kind::Color},   {"space", {"local", "world"}}, {"playOnEnable", Kind::Bool},
         {"unscaled", Kind::Bool},    {"sprite", Kind::Sprite},      {"blend", {"additive", "normal"}},
         {"layer", Kind::Integer},    {"order", Kind::Integer},      {"seed", Kind::Integer},
         {"ui", Kind::Bool}});
    TemplateElements::Register("Animator", &BuildAnimator,
                               {{"default", Kind::Text}, {"speed", Kind::Number}, {"unscaled", Kind::Bool}});
    TemplateElements::Register("Clip", &BuildClip,
                               {{"state", Kind::Text, true},
                                {"clip", Kind::Text},
                                {"length", Kind::Number, true},
                                {"loop", Kind::Bool},
                                {"next", Kind::Text},
                                {"curves", Kind::Text},
                                {"events", Kind::Text}});
    TemplateElements::Register("SpriteKey", &BuildSpriteKey,
                               {{"clip", Kind::Text, true},
                                {"path", Kind::Text},
                                {"time", Kind::Number, true},
                                {"sprite", Kind::Sprite, true}});
    TemplateElements::Register("Transition", &BuildTransition,
                               {{"trigger", Kind::Text, true}, {"to", Kind::Text, true}, {"from", Kind::Text}});
}

} // namespace Engine
