#pragma once

#include "engine/async/Task.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/meta/tutorial/TutorialStep.h"

#include <string_view>
#include <vector>

namespace Engine::Ui {
class RectTransform;
}

namespace Quellmark {

// The tutorial's speech: one line at a time, typed out in real time.
class ITutorialDialogService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ITutorialDialogService> Declared{"Quellmark.Tutorial",
                                                                                        "ITutorialDialogService"};
    virtual ~ITutorialDialogService() = default;
    // Types the line, waits for a tap after it, then hides the panel.
    virtual Engine::Task<> ShowLineAsync(TutorialDialogLine line) = 0;
    // Types the line and ends; the panel stays, and lets touches through, until the next line or HideCurrent.
    virtual Engine::Task<> ShowLineNoAdvanceAsync(TutorialDialogLine line) = 0;
    virtual void HideCurrent() = 0;
};

// The dimmed screen with a hole around one or two controls, which lets touches through the holes only.
class ITutorialHighlightService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ITutorialHighlightService> Declared{"Quellmark.Tutorial",
                                                                                           "ITutorialHighlightService"};
    virtual ~ITutorialHighlightService() = default;
    // Ends when the fade-in ends.
    virtual Engine::Task<> ShowAsync(Engine::Handle<Engine::Ui::RectTransform> target, HighlightShape shape,
                                     float padding) = 0;
    // Holes around the first two targets.
    virtual Engine::Task<> ShowMultiAsync(std::vector<Engine::Handle<Engine::Ui::RectTransform>> targets,
                                          HighlightShape shape, float padding) = 0;
    virtual Engine::Task<> MoveToAsync(Engine::Handle<Engine::Ui::RectTransform> target, HighlightShape shape,
                                       float padding) = 0;
    virtual Engine::Task<> HideAsync() = 0;
    virtual bool IsShowing() const = 0;
};

// The pointing hand beside a registered target.
class ITutorialPointerService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ITutorialPointerService> Declared{"Quellmark.Tutorial",
                                                                                         "ITutorialPointerService"};
    virtual ~ITutorialPointerService() = default;
    // Placed once; it does not follow the target.
    virtual Engine::Task<> ShowAsync(std::string_view targetId, Engine::Vector2 offset) = 0;
    virtual void Hide() = 0;
};

} // namespace Quellmark
