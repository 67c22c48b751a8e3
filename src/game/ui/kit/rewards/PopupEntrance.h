#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class CanvasGroup;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {

class LocalizedTextView;

// The parts of a celebration popup that plays its own entrance in place of the frame's standard one:
// the popup's group, the dim behind it, the body that bounces in and the title.
struct PopupEntrance
{
    Engine::Handle<Engine::Ui::CanvasGroup> Root;
    Engine::Handle<Engine::Ui::CanvasGroup> Background;
    Engine::Handle<Engine::Ui::RectTransform> Body;
    Engine::Handle<LocalizedTextView> Title;

    // Stops the frame's standard entrance, which would fight this one, and finds the parts.
    static PopupEntrance Take(Engine::SceneObject& popup);

    // The dim fades in to `backgroundAlpha` while the body bounces in from nothing.
    Engine::Task<> PlayAsync(float backgroundAlpha, float duration, Engine::OwnerRef owner) const;
    // Everything where the entrance leaves it.
    void Snap(float backgroundAlpha) const;
};

// Ends a view's appear run: clears the view's flag when the run is over, unless a newer run has taken
// the view's place meanwhile or the view has gone.
class AppearRunEnd final
{
public:
    AppearRunEnd(bool& appearing, const std::shared_ptr<Engine::CancellationSource>& current,
                 std::shared_ptr<Engine::CancellationSource> run, std::weak_ptr<const void> life)
        : _appearing(appearing)
        , _current(current)
        , _run(std::move(run))
        , _life(std::move(life))
    {}
    AppearRunEnd(const AppearRunEnd&) = delete;
    AppearRunEnd& operator=(const AppearRunEnd&) = delete;
    ~AppearRunEnd()
    {
        if (ViewAlive() && _current == _run)
            _appearing = false;
    }

    bool ViewAlive() const { return !_life.expired(); }

private:
    bool& _appearing;
    const std::shared_ptr<Engine::CancellationSource>& _current;
    std::shared_ptr<Engine::CancellationSource> _run;
    std::weak_ptr<const void> _life;
};

// A popup's optional line: an empty key hides it.
void ShowDescriptionKey(const Engine::Handle<LocalizedTextView>& description, std::string key);

} // namespace Quellmark
