/*
 * Steps animators through scripted frames of virtual time and checks the states, values and events
 * they leave behind. The fixture builds one small character, and its tests move it with triggers
 * or Play, advance time with Frames and read the result; at 60 frames a second, 15 frames are a
 * quarter of a second. Two larger tests compare whole runs instead: each run is written down as
 * lines of exact float text, and two runs that ought to behave alike must give equal lists. The
 * last test reads clip text with no scene at all.
 */
#include "AllocationCounter.h"
#include "AnimationTestSupport.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Error.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Testing {
namespace {

using Engine::AnimationClip;
using Engine::Animator;
using Engine::Handle;
using Engine::SceneObject;

// Builds a clip from text. A curve reads path.property: time value, time value, with semicolons
// between curves; an empty path, as in .rotation, means the animator's own object. Events read
// time name. The events text goes to AddEvents even when it is the empty default, so empty text
// has to be accepted there.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop, std::string_view curves,
                                    std::string_view events = {})
{
    auto clip = std::make_shared<AnimationClip>(std::move(name), length, loop);
    clip->AddCurves(curves);
    clip->AddEvents(events);
    return clip;
}

// A character whose body bobs while idle, and which can attack and be hit, each once, before idling again.
class AnimatorTest : public AnimationTest
{
protected:
    // The initialisers run in the order of declaration, and each needs the one before: body is
    // created under root, and bodySprite is added to body. The name body is also what the curve
    // paths look up.
    Handle<SceneObject> root = SceneObject::Create("unit");
    Handle<SceneObject> body = SceneObject::Create("body", root);
    Handle<Engine::SpriteRenderer> bodySprite = body->AddComponent<Engine::SpriteRenderer>();
    Handle<Animator> animator;
    std::vector<std::string> events;

    AnimatorTest()
    {
        // The object stays off until its states, transitions and handler are in place, so play
        // starts with the full set. No call names a default state; idle is the one added first,
        // and the tests find it playing.
        root->SetActive(false);
        animator = root->AddComponent<Animator>();
        animator->AddState("idle", Clip("unit_idle", 1, true, "body.y: 0 0, 0.5 1, 1 0", "0.5 bob"));
        // The last argument is the state that follows when a clip that doesn't loop ends, so both
        // one-shots return to idle.
        animator->AddState("attack", Clip("unit_attack", 0.5f, false, "body.x: 0 0, 0.25 2, 0.5 0", "0.25 hit"),
                           "idle");
        animator->AddState("hit", Clip("unit_hit", 0.25f, false, "body.alpha: 0 0.5, 0.25 1; .rotation: 0 10"), "idle");
        animator->AddTransition("attack", "attack");
        animator->AddTransition("hit", "hit");
        // The view is copied into a string, so the record doesn't depend on how long the passed
        // text lives. Names are appended in firing order, which lets the tests compare the whole
        // list.
        animator->Events().Add(Engine::Callback<void(std::string_view)>(
            Engine::OwnerRef(Animation().Lifetime()), [this](std::string_view name) { events.emplace_back(name); }));
        root->SetActive(true);
    }

    float BodyY() const { return body->Transform().LocalPosition().Y; }
};

// 15 frames bring idle to 0.25 s, halfway up its rise from 0 to 1 over 0.5 s, so y is 0.5. One
// frame moves y by about 0.033, so the tolerance of 0.02 would catch a step too many or too few.
// All 120 frames make two passes of one second, with bob at 0.5 s in each.
TEST_F(AnimatorTest, DefaultStateLoopsAndFiresItsEventsEachPass)
{
    EXPECT_EQ(animator->CurrentState(), "idle");
    Frames(15);
    EXPECT_NEAR(BodyY(), 0.5f, 0.02f);
    Frames(105);
    EXPECT_EQ(events, (std::vector<std::string>{"bob", "bob"}));
    EXPECT_EQ(animator->CurrentState(), "idle");
}

// Both triggers are set before a step sees either. Attack is taken first and hit has to wait, as
// neither transition names a source state and attack is a one-shot still playing.
TEST_F(AnimatorTest, TwoTriggersInOneFrameStillPlayTheOneShotThenTheOther)
{
    Frames(2);
    animator->SetTrigger("attack");
    animator->SetTrigger("hit");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "attack");
    EXPECT_TRUE(animator->IsTriggerSet("hit")) << "latched while the attack plays";
    Frames(15);
    EXPECT_EQ(animator->CurrentState(), "attack");
    // About 0.25 s into the attack x is at its peak of 2. It moves 8 units a second there, or
    // 0.133 a frame, so the tolerance allows for one frame.
    EXPECT_NEAR(body->Transform().LocalPosition().X, 2.0f, 0.15f);
    // 31 frames after entering, the attack's 30 are over, and the latched trigger leads to hit
    // instead of the attack's own next state, idle. Taking the trigger clears it.
    Frames(16);
    EXPECT_EQ(animator->CurrentState(), "hit");
    EXPECT_FALSE(animator->IsTriggerSet("hit"));
    EXPECT_EQ(root->Transform().LocalRotation(), 10.0f);
    Frames(16);
    EXPECT_EQ(animator->CurrentState(), "idle");
    // Idle has no alpha track, so the 1 is what the final key of the hit clip left. The check is
    // exact: a clip that stopped a frame short of its end would leave less.
    EXPECT_EQ(bodySprite->Color().A, 1.0f);
    // This hit is the event inside the attack clip, not the state or trigger of that name. Idle
    // never plays long enough here to reach bob.
    EXPECT_EQ(events, std::vector<std::string>{"hit"});
}

// The third argument names the source state. With it, attack may interrupt itself; without it the
// second trigger would wait for the clip to end. Ten frames are a third of the 30-frame clip, so a
// normalised time below 0.1, or three frames, shows a restart.
TEST_F(AnimatorTest, ATransitionFromTheStateItselfCutsIn)
{
    animator->AddTransition("attack", "attack", "attack");
    animator->SetTrigger("attack");
    Frames(10);
    animator->SetTrigger("attack");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "attack");
    EXPECT_LT(animator->NormalizedTime(), 0.1f) << "restarted";
}

// The handler runs while the animator is in the middle of a step, and there adds a state and
// leaves the current one. The step must therefore cope with its list of states growing and its
// current state changing under it.
TEST_F(AnimatorTest, AnEventHandlerMayPlayAnotherStateOrAddOne)
{
    animator->Events().Add(Engine::Callback<void(std::string_view)>(root, [this](std::string_view name) {
        if (name != "hit")
            return;
        animator->AddState("stagger", Clip("unit_stagger", 1, false, ".scaleY: 0 0.8, 1 1"));
        animator->Play("stagger");
    }));
    // 0.4 of a 0.5 s clip is 0.2 s, three frames short of the event at 0.25 s.
    animator->Play("attack", 0.4f);
    Frames(3);
    EXPECT_EQ(animator->CurrentState(), "stagger");
    EXPECT_LT(animator->NormalizedTime(), 0.1f);
}

// Play poses the object at once, so y is read before a frame has run. Then 15 frames at speed 2
// add 0.5 s to the starting 0.25 of a one-second clip, giving 0.75. A state name that was not
// added throws.
TEST_F(AnimatorTest, PlayAtNormalisedTimeAndSpeed)
{
    animator->Play("idle", 0.25f);
    EXPECT_NEAR(BodyY(), 0.5f, 1e-5f) << "shown at once";
    animator->SetSpeed(2);
    Frames(15);
    EXPECT_NEAR(animator->NormalizedTime(), 0.75f, 0.02f);
    EXPECT_THROW(animator->Play("dance"), Engine::KeyNotFoundError);
}

TEST_F(AnimatorTest, OffThenOnRestartsTheDefaultStateAndDropsTriggers)
{
    animator->SetTrigger("attack");
    Frames(10);
    EXPECT_EQ(animator->CurrentState(), "attack");
    // Latched while the attack plays, so it is still pending when the object goes off. If it
    // survived, the character would go to hit soon after coming back.
    animator->SetTrigger("hit");
    root->SetActive(false);
    Frames(30);
    root->SetActive(true);
    // No frame runs between switching on and these checks, so the restart and the first pose
    // belong to the activation itself. The 30 frames spent off must not count towards the time.
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_EQ(animator->NormalizedTime(), 0.0f);
    EXPECT_FALSE(animator->IsTriggerSet("hit"));
    EXPECT_EQ(BodyY(), 0.0f);
}

// Names and lengths go by clip, not by state: unit_idle and not idle, in the order the states were
// added. An unknown clip gives an empty optional instead of throwing.
TEST_F(AnimatorTest, ClipNamesAndLengthsAndSpriteKeys)
{
    EXPECT_EQ(animator->ClipNames(), (std::vector<std::string>{"unit_idle", "unit_attack", "unit_hit"}));
    EXPECT_EQ(animator->ClipLength("unit_attack"), 0.5f);
    EXPECT_FALSE(animator->ClipLength("unit_idle_2").has_value());

    auto a = std::make_shared<Engine::Sprite>();
    auto b = std::make_shared<Engine::Sprite>();
    auto blink = std::make_shared<AnimationClip>("unit_blink", 0.2f, true);
    // The later key is added first, so the clip has to order sprite keys by time for a to show at
    // the start.
    blink->AddSpriteKey("body", 0.1f, b);
    blink->AddSpriteKey("body", 0, a);
    animator->AddState("blink", blink);
    animator->Play("blink");
    EXPECT_EQ(bodySprite->Sprite(), a);
    // Seven frames are 0.117 s, clearly past the key at 0.1 s and still inside the 0.2 s loop. Six
    // would land on the key, where rounding could decide.
    Frames(7);
    EXPECT_EQ(bodySprite->Sprite(), b);
}

// Each clip's tracks reach the objects of their paths, from one state to another and back, and a track
// whose object is gone animates the object that takes its place under the same name.
TEST_F(AnimatorTest, TracksReachTheirObjectsAcrossClipsAndTheOneThatTakesAGoneOnesPlace)
{
    Frames(15);
    EXPECT_NEAR(BodyY(), 0.5f, 0.02f);
    animator->SetTrigger("hit");
    // One frame into hit, alpha has barely left its first key of 0.5, as it gains about 0.033 a
    // frame, and the rotation track has reached the root. Two tracks with different targets are
    // thus checked together.
    Frames(1);
    ASSERT_EQ(animator->CurrentState(), "hit");
    EXPECT_LT(bodySprite->Color().A, 0.6f);
    EXPECT_GT(root->Transform().LocalRotation(), 0.0f);
    Frames(20);
    ASSERT_EQ(animator->CurrentState(), "idle");
    EXPECT_GT(bodySprite->Color().A, 0.9f);

    // The fixture's body and bodySprite refer to the object destroyed here, so the checks that
    // follow read the replacement and not BodyY.
    body->Destroy();
    Frames(3);
    const auto replacement = SceneObject::Create("body", root);
    Frames(15);
    EXPECT_GT(replacement->Transform().LocalPosition().Y, 0.2f);
}

// A reset before the next step withdraws a trigger, and resetting one that isn't set does no harm.
// The trigger nothing has no transition: it stays latched, and must not keep hit, set after it,
// from being taken.
TEST_F(AnimatorTest, ATriggerResetOrOneThatNothingTakesLeavesTheOthersToPlay)
{
    animator->SetTrigger("attack");
    animator->ResetTrigger("attack");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "idle");
    animator->SetTrigger("nothing");
    animator->SetTrigger("hit");
    animator->ResetTrigger("attack");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "hit");
    EXPECT_TRUE(animator->IsTriggerSet("nothing"));
    Frames(20);
    EXPECT_EQ(animator->CurrentState(), "idle");
    animator->ResetTrigger("nothing");
    animator->SetTrigger("attack");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "attack");
}

// A track sets its value only when it differs to the bit: a held key leaves its object's placement
// unchanged (so that a world place kept under it holds), a moving one sets its own axis alone, and a
// signed zero counts as a change from the zero.
TEST_F(AnimatorTest, AHeldKeyLeavesItsObjectUnchangedAndAMovingOneSetsItsAxis)
{
    // The key of -0 compares equal to the 0 already in place, so an ordinary comparison would skip
    // the write; signbit is what tells the two apart.
    animator->AddState("hold", Clip("unit_hold", 1, true, ".rotation: 0 10; .x: 0 -0; body.y: 0 0, 1 1"));
    body->Transform().SetLocalPosition({0.25f, 0, 0});
    animator->Play("hold");
    EXPECT_TRUE(std::signbit(root->Transform().LocalPosition().X));
    // Taken after Play, since Play itself writes the rotation and the signed zero. From here on,
    // both root tracks hold their values and the stamp must stay as it is.
    const auto rootChange = root->Transform().LastChangeInHierarchy();
    Frames(6);
    EXPECT_EQ(root->Transform().LastChangeInHierarchy(), rootChange);
    EXPECT_EQ(root->Transform().LocalRotation(), 10.0f);
    EXPECT_GT(body->Transform().LastChangeInHierarchy(), rootChange);
    // Six frames are 0.1 s of a rise of 1 a second. The x of 0.25 set before Play must survive, as
    // the clip has a track for y alone.
    EXPECT_NEAR(BodyY(), 0.1f, 1e-5f);
    EXPECT_EQ(body->Transform().LocalPosition().X, 0.25f);
}

// One animator that goes from a clip of two tracks to one of three and back, again and again, keeps
// the targets of each apart: every track of the clip it plays reaches its own object.
TEST_F(AnimatorTest, AClipOfMoreTracksAfterOneOfFewerAndBackReachesEachTarget)
{
    // Each track has a single key and so holds a constant. Every value is different, so one that
    // reached the wrong target would show.
    animator->AddState("wide", Clip("unit_wide", 1, true, "body.x: 0 3; body.y: 0 4; .rotation: 0 20"));
    // The second round enters wide from idle's single track, after all three clips have been
    // played, so targets left from an earlier clip would show there.
    for (int round = 0; round < 2; ++round)
    {
        animator->Play("wide");
        Frames(1);
        EXPECT_EQ(body->Transform().LocalPosition().X, 3.0f) << "round " << round;
        EXPECT_EQ(BodyY(), 4.0f) << "round " << round;
        EXPECT_EQ(root->Transform().LocalRotation(), 20.0f) << "round " << round;
        animator->Play("hit");
        Frames(1);
        EXPECT_EQ(root->Transform().LocalRotation(), 10.0f) << "round " << round;
        EXPECT_LT(bodySprite->Color().A, 0.8f) << "round " << round;
        // The hit clip has no y track, so the 4 from wide must still stand. A leftover target
        // would disturb it.
        EXPECT_EQ(BodyY(), 4.0f) << "round " << round;
        animator->Play("idle");
        Frames(15);
        EXPECT_NEAR(BodyY(), 0.5f, 0.02f) << "round " << round;
    }
}

// A copy of a template, as a pool makes, takes the room of its largest clip when it is made: the first
// time it plays that clip, after a smaller one, nothing is allocated.
TEST_F(AnimatorTest, ACopyPlaysItsLargestClipForTheFirstTimeWithoutAllocating)
{
    animator->AddState("wide", Clip("unit_wide", 1, true, "body.x: 0 3; body.y: 0 4; .rotation: 0 20"));
    const auto copy = SceneObject::Clone(root);
    const auto copied = copy->GetComponent<Animator>();
    Frames(2);
    copied->Play("hit");
    Frames(2);
    // The count spans Play and one whole frame, in which the original steps too. The test runs
    // five frames in all, well short of bob at frame 30, whose handler would grow a vector and
    // could allocate.
    const auto before = Bench::AllocationCount();
    copied->Play("wide");
    Frames(1);
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    EXPECT_EQ(copied->CurrentState(), "wide");
    EXPECT_EQ(copy->Transform().LocalRotation(), 20.0f);
}

// Runs a script from its update each frame, and dooms a throwaway object there when asked, so that
// every step of the animators in that frame finds something doomed.
class Script : public Engine::Component
{
public:
    Script(std::function<void(int)> step, bool doomEveryFrame)
        : _step(std::move(step))
        , _doomEveryFrame(doomEveryFrame)
    {}

protected:
    void Update() override
    {
        if (_doomEveryFrame)
            SceneObject::Create("chaff")->Destroy();
        // The frame number counts from 0 and matches the one that Played writes in its notes, as
        // both advance once a frame.
        _step(_frame++);
    }

private:
    std::function<void(int)> _step;
    bool _doomEveryFrame;
    int _frame = 0;
};

// A character played by a script, and what each frame left on it, floats by their bits.
class Played
{
public:
    Played(const std::function<void(int, Played&)>& script, int frames, bool doomEveryFrame,
           const std::function<void(int)>& runFrame)
    {
        root = SceneObject::Create("unit");
        root->SetActive(false);
        MakeBody();
        animator = root->AddComponent<Animator>();
        // The events sit at both ends of the loop as well as inside it, so a wrap has to deal with
        // end and start together. No child named ghost exists yet, so that track begins without a
        // target.
        auto idle = Clip("unit_idle", 1, true, "body.y: 0 0, 0.5 1, 1 0; body.alpha: 0 1, 1 0.5; ghost.x: 0 0, 1 3",
                         "0 start, 0.5 bob, 1 end");
        animator->AddState("idle", idle);
        animator->AddState("attack",
                           Clip("unit_attack", 0.5f, false, "body.x: 0 0, 0.25 2, 0.5 0; .rotation: 0 0, 0.5 30",
                                "0.25 hit, 0.5 done"),
                           "idle");
        auto blink = Clip("unit_blink", 0.2f, true, "body.scaleX: 0 1, 0.2 2");
        blink->AddSpriteKey("body", 0, first);
        blink->AddSpriteKey("body", 0.1f, second);
        animator->AddState("blink", blink);
        animator->AddTransition("attack", "attack");
        animator->AddTransition("blink", "blink");
        // Events go into the same list as the frame lines. An event fired in frame 12 comes before
        // the line of frame 12, so comparing lists also compares the frame in which each event
        // fired.
        animator->Events().Add(Engine::Callback<void(std::string_view)>(
            root, [this](std::string_view name) { notes.push_back(std::string(name)); }));
        root->AddComponent<Script>([this, script](int frame) { script(frame, *this); }, doomEveryFrame);
        root->SetActive(true);
        for (int frame = 0; frame < frames; ++frame)
        {
            runFrame(1);
            Note(frame);
        }
        // The script and the handler both hold this, so the character is taken down before the
        // constructor returns. The extra frame lets the destruction go through before another run
        // begins in the same scene.
        root->Destroy();
        runFrame(1);
    }

    void MakeBody() { SceneObject::Create("body", root)->AddComponent<Engine::SpriteRenderer>(); }

    Handle<SceneObject> root;
    Handle<Animator> animator;
    std::shared_ptr<Engine::Sprite> first = std::make_shared<Engine::Sprite>();
    std::shared_ptr<Engine::Sprite> second = std::make_shared<Engine::Sprite>();
    std::vector<std::string> notes;

private:
    // Hexadecimal float text is exact, so equal text means equal values, and a signed zero shows
    // its sign. Decimal text with few digits could hide a difference in the last bit.
    static std::string Bits(float value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
        return text;
    }

    void Note(int frame)
    {
        std::string line = std::to_string(frame) + " " + animator->CurrentState() + " " +
                           Bits(animator->NormalizedTime()) + " " + Bits(root->Transform().LocalRotation());
        // A missing body, renderer or ghost shortens the line, so the two runs must also agree on
        // the frames in which each is there.
        if (auto body = root->FindChild("body"))
        {
            const auto& transform = body->Transform();
            line += " " + Bits(transform.LocalPosition().X) + " " + Bits(transform.LocalPosition().Y) + " " +
                    Bits(transform.LocalScale().X);
            // Sprites are noted by role and not by address, because each run makes its own pair
            // and the pointers would differ between equal runs.
            if (const auto renderer = body->GetComponent<Engine::SpriteRenderer>())
                line += " " + Bits(renderer->Color().A) + " " +
                        (renderer->Sprite() == first    ? "first"
                         : renderer->Sprite() == second ? "second"
                                                        : "none");
        }
        if (auto ghost = root->FindChild("ghost"))
            line += " " + Bits(ghost->Transform().LocalPosition().X);
        notes.push_back(line);
    }
};

// The targets that an animator keeps while nothing is doomed give every frame what the handles' tests
// give when something is doomed in every frame: the same values, states and times, and the same events
// in the same frames, over a table of scripts.
TEST_F(AnimationTest, KeptTargetsPlayWhatTheHandlesPlayWhenSomethingIsDoomedEachFrame)
{
    struct Case
    {
        const char* Name;
        int Frames;
        std::function<void(int, Played&)> Script;
    };
    const Case cases[] = {
        {"a loop crossing its end, with events at its start and end", 140, [](int, Played&) {}},
        {"a one-shot going on to its next state", 60,
         [](int frame, Played& p) {
             if (frame == 10)
                 p.animator->SetTrigger("attack");
         }},
        {"another state played from an event's handler", 60,
         [](int frame, Played& p) {
             if (frame == 0)
                 p.animator->Events().Add(Engine::Callback<void(std::string_view)>(p.root, [&p](std::string_view name) {
                     // The attack begun at frame 5 reaches its hit event about 15 frames later, so
                     // Play is called from inside a step. The handler holds p by reference, which
                     // is sound because all frames run within the constructor of p.
                     if (name == "hit")
                         p.animator->Play("blink");
                 }));
             if (frame == 5)
                 p.animator->SetTrigger("attack");
         }},
        {"a state restarted and another played within the frame", 70,
         [](int frame, Played& p) {
             // Starting at 0.9 of a second leaves six frames to the loop's end, so the wrap with
             // its two events follows soon after the jump.
             if (frame == 20)
                 p.animator->Play("idle", 0.9f);
             if (frame == 40)
             {
                 // The blink trigger stays latched behind the one-shot. At frame 45 the attack is
                 // set back to 0.25 s, exactly the time of its hit event, and its remaining 15
                 // frames end before frame 70, so blink is seen too.
                 p.animator->Play("attack");
                 p.animator->SetTrigger("blink");
             }
             if (frame == 45)
                 p.animator->Play("attack", 0.5f);
         }},
        {"speed 0, then negative, then forward again", 90,
         [](int frame, Played& p) {
             if (frame == 10)
                 p.animator->SetSpeed(0);
             // About 10 frames of forward play are undone at half speed in about 20, so the clip
             // passes its start backwards near frame 50, before the speed turns positive again.
             if (frame == 30)
                 p.animator->SetSpeed(-0.5f);
             if (frame == 60)
                 p.animator->SetSpeed(1);
         }},
        {"the animator and its object switched off and on again", 60,
         [](int frame, Played& p) {
             if (frame == 10)
                 p.animator->SetEnabled(false);
             if (frame == 20)
                 p.animator->SetEnabled(true);
             if (frame == 30)
                 p.root->FindChild("body")->SetActive(false);
             if (frame == 35)
                 p.root->FindChild("body")->SetActive(true);
         }},
        {"values written by other code between the frames", 40,
         [](int frame, Played& p) {
             // Written in every frame's update, ahead of the animators' step. Idle's tracks take
             // back y and alpha, while x and the scale keep the script's values until blink takes
             // over the horizontal scale at frame 20.
             auto body = p.root->FindChild("body");
             body->Transform().SetLocalPosition({5, 5, 0});
             body->Transform().SetLocalScale({3, 3});
             body->GetComponent<Engine::SpriteRenderer>()->SetColor({1, 1, 1, 0.25f});
             if (frame % 7 == 0)
                 p.root->Transform().SetLocalRotation(45);
             if (frame == 20)
                 p.animator->Play("blink");
         }},
        {"a track's object destroyed and another made in its place", 50,
         [](int frame, Played& p) {
             if (frame == 10)
                 p.root->FindChild("body")->Destroy();
             if (frame == 13)
                 p.MakeBody();
             // Only the renderer goes, so the alpha track loses its target while the y track keeps
             // its own. Blink then plays sprite keys with no renderer to show them, though its
             // scale track still has the body.
             if (frame == 20)
                 p.root->FindChild("body")->GetComponent<Engine::SpriteRenderer>()->Destroy();
             if (frame == 25)
                 p.animator->Play("blink");
         }},
        {"a path's object made after the track first looked for it", 40,
         [](int frame, Played& p) {
             // Idle has been playing for 15 frames with no ghost to move. A kept target that took
             // the first failed search as final would never move this one.
             if (frame == 15)
                 SceneObject::Create("ghost", p.root);
         }},
    };
    // Played is not a fixture, so it is handed the means to advance time.
    const auto runFrame = [this](int count) { Frames(count); };
    for (const auto& c : cases)
    {
        // The same script runs twice, one run after the other; the flag that dooms an object each
        // frame is the sole difference.
        const Played kept(c.Script, c.Frames, false, runFrame);
        const Played checked(c.Script, c.Frames, true, runFrame);
        EXPECT_EQ(kept.notes, checked.notes) << c.Name;
    }
}

// A crowd's animators, stepped while the phase asks ahead for what the next ones read, play every
// frame what each plays alone: with clips of two tracks and of three, bodies destroyed and made
// again among them, and one of them leaving the crowd.
TEST_F(AnimationTest, ACrowdPlaysWhatEachPlaysAlone)
{
    constexpr int count = 9;
    constexpr int frames = 40;
    const auto bits = [](float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
        return std::string(text);
    };
    const auto makeBody = [](const Handle<SceneObject>& root) {
        SceneObject::Create("body", root)->AddComponent<Engine::SpriteRenderer>();
    };
    // Returns the notes of one walker, played among all nine or by itself. Alone, the other
    // handles stay null but the index is kept, so the walker has the same clip, starting time and
    // schedule of losses in both runs.
    const auto play = [&](int who, bool crowd) {
        std::vector<Handle<SceneObject>> roots(count);
        for (int i = 0; i < count; ++i)
        {
            if (!crowd && i != who)
                continue;
            roots[i] = SceneObject::Create("walker");
            roots[i]->SetActive(false);
            makeBody(roots[i]);
            auto animator = roots[i]->AddComponent<Animator>();
            // Walkers 0, 3 and 6 have three tracks and the others two, so neighbours in the crowd
            // differ in how much there is to read for them.
            animator->AddState("move", Clip("walker_move", 0.4f, true,
                                            i % 3 == 0 ? "body.scaleY: 0 1, 0.2 0.85, 0.4 1; body.scaleX: 0 1, 0.2 "
                                                         "1.12, 0.4 1; body.alpha: 0 1, 0.4 0.5"
                                                       : "body.scaleY: 0 1, 0.2 0.85, 0.4 1; body.scaleX: 0 1, 0.2 "
                                                         "1.12, 0.4 1"));
            roots[i]->SetActive(true);
            // Starting times are spread by ninths of the 0.4 s clip, so the walkers are at
            // different points of it and one given another's values would show.
            animator->Play("move", static_cast<float>(i) / count);
        }
        std::vector<std::string> notes;
        for (int frame = 0; frame < frames; ++frame)
        {
            for (int i = 0; i < count; ++i)
            {
                if (!roots[i])
                    continue;
                // Walkers 1 and 5 lose their bodies at frame 10 and get new ones at 13; walker 4
                // leaves for good at 20. These changes come before the frame is run.
                if (frame == 10 && i % 4 == 1)
                    roots[i]->FindChild("body")->Destroy();
                if (frame == 13 && i % 4 == 1)
                    makeBody(roots[i]);
                if (frame == 20 && i == 4)
                    roots[i]->Destroy();
            }
            Frames(1);
            // Once walker 4 is gone it adds no more lines, so its list is shorter than the others,
            // and equally so in both runs.
            if (!roots[who])
                continue;
            std::string line = std::to_string(frame);
            if (auto body = roots[who]->FindChild("body"))
                line += " " + bits(body->Transform().LocalScale().X) + " " + bits(body->Transform().LocalScale().Y) +
                        " " + bits(body->GetComponent<Engine::SpriteRenderer>()->Color().A);
            notes.push_back(line);
        }
        for (auto& root : roots)
            if (root)
                root->Destroy();
        // Lets the destruction go through, so the next run doesn't share the scene with these
        // walkers.
        Frames(1);
        return notes;
    };
    for (int who = 0; who < count; ++who)
        EXPECT_EQ(play(who, true), play(who, false)) << who;
}

TEST(AnimationClipTest, TextThatDoesNotReadIsRefused)
{
    // The five texts fail in turn for a missing colon, an unknown property, a key without a value,
    // a value that is no number, and a curve without keys. The event has a time but no name.
    AnimationClip clip("c", 1, false);
    for (const char* text : {"body.y 0 0", "body.size: 0 1", "body.y: 0", "body.y: zero 1", "body.y:"})
        EXPECT_THROW(clip.AddCurves(text), Engine::ArgumentError) << text;
    EXPECT_THROW(clip.AddEvents("0.5"), Engine::ArgumentError);
    clip.AddCurves("a/b.scaleX: 1 2, 0 1");
    // A single curve also shows that the refused texts left nothing behind in the clip. The check
    // stops the test on failure, as the lines below index the first curve.
    ASSERT_EQ(clip.Curves().size(), 1u);
    EXPECT_EQ(clip.Curves()[0].Path, "a/b");
    EXPECT_EQ(clip.Curves()[0].Sample(0.5f), 1.5f) << "keys sorted by time";
    // Outside its keys a curve holds the nearest one: 1 before time 0 and 2 after time 1.
    EXPECT_EQ(clip.Curves()[0].Sample(-1), 1.0f);
    EXPECT_EQ(clip.Curves()[0].Sample(5), 2.0f);
}

} // namespace
} // namespace Testing
