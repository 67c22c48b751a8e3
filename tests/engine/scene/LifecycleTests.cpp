#include "SceneTestSupport.h"

#include "engine/async/Cancellation.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Callback.h"
#include "engine/core/Error.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Testing::Recorder;
using Notes = std::vector<std::string>;

using LifecycleTest = Testing::SceneTest;

TEST_F(LifecycleTest, WakeEnableStartUpdateDisableDestroyInOrder)
{
    auto& journal = Journal();
    auto object = SceneObject::Create("Unit");
    object->SetActive(false);
    auto recorder = object->AddComponent<Recorder>(&journal, "a");
    EXPECT_TRUE(journal.empty());

    object->SetActive(true);
    EXPECT_EQ(journal, (Notes{"a.Awake", "a.OnEnable"}));
    Frames(2);
    object->SetActive(false);
    object->SetActive(true);
    object->Destroy();
    EXPECT_TRUE(recorder);
    Frames(1);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(journal,
              (Notes{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate",
                     "a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_THROW(recorder->IsEnabled(), Engine::InvalidOperationError);
}

TEST_F(LifecycleTest, SwitchedOffComponentWakesButDoesNotRun)
{
    auto& journal = Journal();
    auto object = SceneObject::Create("Unit");
    object->SetActive(false);
    auto recorder = object->AddComponent<Recorder>(&journal, "a");
    recorder->SetEnabled(false);
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(journal, (Notes{"a.Awake"}));
    recorder->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(journal, (Notes{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    EXPECT_TRUE(recorder->IsActiveAndEnabled());
}

// A component that ends itself, its object and its parent from inside its own update, then goes on
// using its members.
class SelfDestroying : public Engine::Component
{
public:
    int Updates = 0;

protected:
    void Update() override
    {
        ++Updates;
        Owner().Parent()->Destroy();
        Owner().Destroy();
        Destroy();
        _afterwards = Owner().Name() + " still here";
    }

private:
    std::string _afterwards;
};

TEST_F(LifecycleTest, ComponentDestroyingItselfInItsOwnCallback)
{
    auto parent = SceneObject::Create("Parent");
    auto first = SceneObject::Create("First", parent);
    auto doomed = SceneObject::Create("Doomed", parent);
    auto last = SceneObject::Create("Last", parent);
    auto component = doomed->AddComponent<SelfDestroying>();

    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(component);
    EXPECT_FALSE(doomed);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(last);
    Frames(1);
}

TEST_F(LifecycleTest, DoomedChildLeavesSiblingOrderAtOnce)
{
    auto& journal = Journal();
    auto parent = SceneObject::Create("Parent");
    auto first = SceneObject::Create("First", parent);
    auto doomed = SceneObject::Create("Doomed", parent);
    auto last = SceneObject::Create("Last", parent);
    doomed->AddComponent<Recorder>(&journal, "doomed");
    auto grandchild = SceneObject::Create("Grandchild", doomed);
    grandchild->AddComponent<Recorder>(&journal, "grandchild");
    journal.clear();

    doomed->Destroy();
    EXPECT_EQ(parent->ChildCount(), 2u);
    EXPECT_EQ(parent->Child(1), last);
    EXPECT_EQ(last->SiblingIndex(), 1u);
    EXPECT_FALSE(parent->FindChild("Doomed"));
    EXPECT_TRUE(doomed);
    EXPECT_TRUE(doomed->IsDoomed());
    EXPECT_TRUE(grandchild->IsDoomed());
    // Still placed under its parent until it goes.
    parent->Transform().SetLocalPosition({10, 0});
    EXPECT_FLOAT_EQ(grandchild->Transform().Position().X, 10.0f);

    Loop().RunFrame();
    EXPECT_FALSE(doomed);
    EXPECT_FALSE(grandchild);
    EXPECT_EQ(journal, (Notes{"doomed.Start", "grandchild.Start", "doomed.Update", "grandchild.Update",
                              "doomed.LateUpdate", "grandchild.LateUpdate", "doomed.OnDisable", "doomed.OnDestroy",
                              "grandchild.OnDisable", "grandchild.OnDestroy"}));
}

// A member coroutine that waits past its owner's destruction.
class Loader : public Engine::Component
{
public:
    Engine::Task<> LoadAsync(Engine::Task<int> source)
    {
        const int value = co_await source;
        if (IsAlive())
            Owner().SetName("Loaded " + std::to_string(value));
        else
            _lateValue = value;
    }

    Engine::Task<> BlinkAsync()
    {
        while (true)
            co_await Engine::Delay(0.1, DestroyToken());
    }

    int LateValue() const { return _lateValue; }

private:
    int _lateValue = 0;
};

TEST_F(LifecycleTest, CoroutineResumingAfterItsOwnerWasDestroyed)
{
    Engine::CompletionSource<int> source;
    auto object = SceneObject::Create("Icon");
    auto loader = object->AddComponent<Loader>();
    auto load = loader->LoadAsync(source.Task());
    auto blink = loader->BlinkAsync();
    std::weak_ptr<Engine::Object> memory = loader.WeakObject();

    object->Destroy();
    Frames(1);
    EXPECT_FALSE(loader);
    EXPECT_TRUE(blink.IsCancelled());
    auto* pinned = static_cast<Loader*>(loader.Raw());
    EXPECT_THROW(pinned->Owner(), Engine::InvalidOperationError);
    EXPECT_FALSE(memory.expired());

    source.TrySetResult(3);
    EXPECT_TRUE(load.IsSucceeded());
    EXPECT_TRUE(memory.expired());
}

TEST_F(LifecycleTest, DroppingTasksReleasesTheObjectsTheyPin)
{
    Engine::CompletionSource<int> never;
    auto object = SceneObject::Create("Icon");
    auto loader = object->AddComponent<Loader>();
    loader->LoadAsync(never.Task());
    std::weak_ptr<Engine::Object> memory = loader.WeakObject();
    object->Destroy();
    Frames(1);
    EXPECT_FALSE(memory.expired());

    Loop().Tasks().DropAll();
    EXPECT_TRUE(memory.expired());
}

// A button-like list whose listener removes itself while the list is walked.
class Listener : public Engine::Component
{
public:
    Engine::CallbackList<void()>* List = nullptr;
    int Calls = 0;

    void OnClick()
    {
        ++Calls;
        List->Remove(Engine::Callback<void()>(this, &Listener::OnClick));
        Owner().Destroy();
    }
};

TEST_F(LifecycleTest, ListenerRemovedWhileItsListIsWalked)
{
    Engine::CallbackList<void()> clicks;
    auto first = SceneObject::Create("First")->AddComponent<Listener>();
    auto second = SceneObject::Create("Second")->AddComponent<Listener>();
    for (auto* listener : {first.Get(), second.Get()})
    {
        listener->List = &clicks;
        clicks.Add(Engine::Callback<void()>(listener, &Listener::OnClick));
        clicks.Add(Engine::Callback<void()>(listener, &Listener::OnClick));
    }
    clicks.Invoke();
    EXPECT_EQ(first->Calls, 2);
    EXPECT_EQ(second->Calls, 2);
    EXPECT_TRUE(clicks.IsEmpty());

    clicks.Add(Engine::Callback<void()>(first.Get(), &Listener::OnClick));
    Frames(1);
    clicks.Invoke();
    EXPECT_TRUE(clicks.IsEmpty());
}

class Failing : public Engine::Component
{
protected:
    void Awake() override { throw Engine::InvalidOperationError("cannot wake"); }
    void Update() override { throw Engine::InvalidOperationError("cannot update"); }
};

TEST_F(LifecycleTest, FailingHooksAreLoggedAndOthersGoOn)
{
    Testing::ExpectLogError expected("of a component on 'Broken'");
    auto& journal = Journal();
    auto object = SceneObject::Create("Broken");
    object->AddComponent<Failing>();
    object->AddComponent<Recorder>(&journal, "a");
    Frames(1);
    EXPECT_EQ(journal, (Notes{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    EXPECT_EQ(expected.Count(), 2);
}

// Leaves Update to the base; the scene passes over the hooks left to the base, and the rest keep the
// order in which their components were added.
class FixedAndLate : public Engine::Component
{
public:
    explicit FixedAndLate(Notes* journal)
        : _journal(journal)
    {}

protected:
    void FixedUpdate() override { _journal->push_back("fixed.FixedUpdate"); }
    void LateUpdate() override { _journal->push_back("late.LateUpdate"); }

private:
    Notes* _journal;
};

class Plain : public Engine::Component
{};

// Overrides nothing itself: its base's Update still runs every frame.
class InheritsUpdate : public Recorder
{
public:
    using Recorder::Recorder;
};

TEST_F(LifecycleTest, HooksLeftToTheBaseArePassedOverAndTheRestKeepTheirOrder)
{
    auto& journal = Journal();
    auto object = SceneObject::Create("Mixed");
    object->AddComponent<FixedAndLate>(&journal);
    object->AddComponent<Plain>();
    object->AddComponent<InheritsUpdate>(&journal, "b");
    Frames(1);
    journal.clear();
    Frames(3);
    EXPECT_EQ(std::erase(journal, "fixed.FixedUpdate"), 3u);
    EXPECT_EQ(journal, (Notes{"b.Update", "late.LateUpdate", "b.LateUpdate", "b.Update", "late.LateUpdate",
                              "b.LateUpdate", "b.Update", "late.LateUpdate", "b.LateUpdate"}));
    // A component switched off and on again, or cloned, still gets the hooks its class has.
    journal.clear();
    auto clone = SceneObject::Clone(object);
    object->SetActive(false);
    Frames(1);
    object->SetActive(true);
    journal.clear();
    Frames(1);
    EXPECT_EQ(std::erase(journal, "fixed.FixedUpdate"), 2u);
    EXPECT_EQ(journal,
              (Notes{"b.Update", "b.Update", "late.LateUpdate", "b.LateUpdate", "late.LateUpdate", "b.LateUpdate"}));
}

// Adds a recorder to its object on its first update; that one starts and runs from the next frame on.
class Spawning : public Testing::Recorder
{
public:
    Spawning(Notes* journal, std::string label)
        : Recorder(journal, std::move(label))
        , _notes(journal)
    {}

protected:
    void Update() override
    {
        Recorder::Update();
        if (!_spawned)
        {
            _spawned = true;
            Owner().AddComponent<Testing::Recorder>(_notes, "late");
        }
    }

private:
    Notes* _notes;
    bool _spawned = false;
};

// The passes keep the order in which components were added while some leave and others come, at
// the end of a frame and during a pass, and a component that was never active starts when it is.
TEST_F(LifecycleTest, StartsAndUpdatesKeepTheOrderOfAddingWhileComponentsComeAndGo)
{
    auto& journal = Journal();
    std::vector<Handle<SceneObject>> objects;
    for (const char* name : {"a", "b", "c", "d"})
    {
        objects.push_back(SceneObject::Create(name));
        objects.back()->AddComponent<Testing::Recorder>(&journal, name);
    }
    objects[3]->SetActive(false);
    Frames(1);
    objects[1]->Destroy();
    Frames(1);
    auto spawner = SceneObject::Create("e");
    spawner->AddComponent<Spawning>(&journal, "e");
    objects[0]->AddComponent<Testing::Recorder>(&journal, "a2");
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (Notes{"e.Start", "a2.Start", "a.Update", "c.Update", "e.Update", "late.Awake", "late.OnEnable",
                              "a2.Update", "a.LateUpdate", "c.LateUpdate", "e.LateUpdate", "a2.LateUpdate"}))
        << "added during the update, it waits for the next frame";
    objects[2]->Destroy();
    objects[3]->SetActive(true);
    journal.clear();
    Frames(2);
    EXPECT_EQ(journal,
              (Notes{"d.Start",       "late.Start",      "a.Update",     "c.Update",     "d.Update",     "e.Update",
                     "a2.Update",     "late.Update",     "a.LateUpdate", "c.LateUpdate", "d.LateUpdate", "e.LateUpdate",
                     "a2.LateUpdate", "late.LateUpdate", "c.OnDisable",  "c.OnDestroy",  "a.Update",     "d.Update",
                     "e.Update",      "a2.Update",       "late.Update",  "a.LateUpdate", "d.LateUpdate", "e.LateUpdate",
                     "a2.LateUpdate", "late.LateUpdate"}))
        << "a component that was never active starts when it is; one destroyed runs to the end of its frame";
}

TEST_F(LifecycleTest, HandlesOfDeadObjectsThrowAndIdsAreNeverReused)
{
    auto first = SceneObject::Create("First");
    auto id = first.InstanceId();
    first->Destroy();
    Frames(1);
    auto second = SceneObject::Create("Second");
    EXPECT_GT(second.InstanceId(), id);
    EXPECT_THROW(first->Name(), Engine::InvalidOperationError);
    EXPECT_THROW(Handle<SceneObject>()->Name(), Engine::InvalidOperationError);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(first, Handle<SceneObject>());
    EXPECT_NE(second, Handle<SceneObject>());
}

// Reached as a component of its own, through an interface that is not an object, as its base, and by
// a conversion back.
class Labelled
{
public:
    virtual std::string Label() const = 0;

protected:
    ~Labelled() = default;
};

class LabelledRecorder final : public Recorder, public Labelled
{
public:
    using Recorder::Recorder;
    std::string Label() const override { return "labelled"; }
};

// Every way of reaching a component gives a handle that lives while it does, tests false from its
// destruction at the end of the frame on, and stays safe to ask once nothing holds the component.
TEST_F(LifecycleTest, HandlesReachedEveryWayTestFalseOnceTheComponentIsGoneAndAfterItIsFreed)
{
    auto& journal = Journal();
    auto object = SceneObject::Create("Holder");
    const Handle<LabelledRecorder> own = object->AddComponent<LabelledRecorder>(&journal, "a");
    const Handle<Engine::Component> base = own;
    const auto asInterface = object->GetComponent<Labelled>();
    const auto backAgain = base.As<LabelledRecorder>();
    const auto byIndex = object->ComponentAt(object->ComponentCount() - 1);
    ASSERT_TRUE(own && base && asInterface && backAgain && byIndex);
    EXPECT_EQ(asInterface->Label(), "labelled");
    EXPECT_EQ(backAgain.Raw(), own.Raw());

    object->Destroy();
    EXPECT_TRUE(own && base && asInterface && backAgain && byIndex) << "destroyed at the end of the frame";
    for (int frame = 0; frame < 2; ++frame)
    {
        Frames(1);
        EXPECT_FALSE(own) << "frame " << frame;
        EXPECT_FALSE(base);
        EXPECT_FALSE(asInterface);
        EXPECT_FALSE(backAgain);
        EXPECT_FALSE(byIndex);
        EXPECT_EQ(own.TryGet(), nullptr);
        EXPECT_FALSE(base.As<LabelledRecorder>());
        EXPECT_THROW(asInterface->Label(), Engine::InvalidOperationError);
    }
}

} // namespace

// Once armed, in its next update or start, switches objects on and off as a pool hands them out and
// takes them back.
class Switcher : public Testing::Recorder
{
public:
    using Switches = std::vector<std::pair<Handle<SceneObject>, bool>>;
    using Recorder::Recorder;

    void Arm(Switches switches, bool inStart)
    {
        _switches = std::move(switches);
        _inStart = inStart;
    }

protected:
    void Start() override
    {
        Recorder::Start();
        if (_inStart)
            SwitchAll();
    }
    void Update() override
    {
        Recorder::Update();
        if (!_inStart)
            SwitchAll();
    }

private:
    void SwitchAll()
    {
        auto switches = std::move(_switches);
        _switches.clear();
        for (auto& [object, active] : switches)
            object->SetActive(active);
    }

    Switches _switches;
    bool _inStart = false;
};

// Components switched on during a start or an update pass run in that walk when their place in the
// order of adding is still ahead of it, and from the next walk on when it is behind, whether they had
// started in an earlier life or never ran; one switched off and on again runs once.
TEST_F(LifecycleTest, ComponentsSwitchedOnDuringAWalkRunInItOnlyWhenTheirPlaceIsAhead)
{
    auto& journal = Journal();
    // An object that was never active wakes when it first is.
    auto make = [&](const char* name, bool active) {
        auto object = SceneObject::Create(name);
        object->SetActive(active);
        object->AddComponent<Testing::Recorder>(&journal, name);
        return object;
    };
    auto early = make("early", true);
    auto switcher = SceneObject::Create("switcher")->AddComponent<Switcher>(&journal, "s");
    auto late = make("late", true);
    auto fresh = make("fresh", false);
    Frames(1);
    early->SetActive(false);
    late->SetActive(false);
    Frames(1);
    switcher->Arm({{early, true}, {late, true}, {late, false}, {late, true}, {fresh, true}}, false);
    journal.clear();
    Frames(2);
    EXPECT_EQ(journal,
              (Notes{"s.Update",        "early.OnEnable",   "late.OnEnable", "late.OnDisable",   "late.OnEnable",
                     "fresh.Awake",     "fresh.OnEnable",   "late.Update",   "early.LateUpdate", "s.LateUpdate",
                     "late.LateUpdate", "fresh.Start",      "early.Update",  "s.Update",         "late.Update",
                     "fresh.Update",    "early.LateUpdate", "s.LateUpdate",  "late.LateUpdate",  "fresh.LateUpdate"}));

    // The same from a start: one ahead that never ran starts in the same walk, one behind waits for
    // the next.
    for (auto* object : {&early, &late, &fresh})
        (*object)->SetActive(false);
    switcher->Owner().SetActive(false);
    auto behind = make("behind", false);
    auto opener = SceneObject::Create("opener");
    opener->SetActive(false);
    auto starter = opener->AddComponent<Switcher>(&journal, "o");
    auto ahead = make("ahead", false);
    starter->Arm({{ahead, true}, {behind, true}}, true);
    journal.clear();
    opener->SetActive(true);
    Frames(1);
    EXPECT_EQ(journal, (Notes{"o.Awake", "o.OnEnable", "o.Start", "ahead.Awake", "ahead.OnEnable", "behind.Awake",
                              "behind.OnEnable", "ahead.Start", "behind.Start", "behind.Update", "o.Update",
                              "ahead.Update", "behind.LateUpdate", "o.LateUpdate", "ahead.LateUpdate"}));
}
