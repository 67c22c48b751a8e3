#pragma once

#include "engine/async/AsyncTestSupport.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace Testing {

// A loop on virtual time with a scene manager, and a journal for recorders that outlives the scene.
class SceneTest : public LoopTest
{
protected:
    Engine::SceneManager& Scenes() { return _scenes; }
    std::vector<std::string>& Journal() { return _journal; }

private:
    std::vector<std::string> _journal;
    Engine::SceneManager _scenes{Loop()};
};

// Writes each lifecycle hook it hears as "name.Hook" into a shared journal.
class Recorder : public Engine::Component
{
public:
    Recorder(std::vector<std::string>* journal, std::string label)
        : _journal(journal)
        , _label(std::move(label))
    {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnParentChanged() override { Note("OnParentChanged"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const char* hook) { _journal->push_back(_label + "." + hook); }

private:
    std::vector<std::string>* _journal;
    std::string _label;
};

} // namespace Testing
