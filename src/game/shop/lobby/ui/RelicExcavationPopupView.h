#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Animator;
}

namespace Engine::Ui {
class Button;
}

namespace Quellmark::Shop {

// The dig after a relic draw: the template's animation, started by its trigger, which ends at the
// clip's end event, at a tap on skip, or at the time limit of real time, whichever comes first.
class RelicExcavationPopupView final : public Engine::TemplateBound<RelicExcavationPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<RelicExcavationPopupView> Declared{"Quellmark.Shop",
                                                                                          "RelicExcavationPopupView"};
    static constexpr std::string_view DefaultStartTrigger = "Play";
    static constexpr int DefaultMaxDurationMilliseconds = 2500;
    // The name of the clip event at the dig's end.
    static constexpr std::string_view CompleteEvent = "OnExcavationAnimationComplete";

    static void DescribeReferences(Engine::ReferenceList<RelicExcavationPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& SkipButton() const { return _skipButton; }

    // Ends when the dig is over; fails as cancelled when the token is cancelled first.
    Engine::Task<> PlayExcavationAsync(Engine::CancellationToken token);
    void OnExcavationAnimationComplete();
    void OnSkipClicked();

protected:
    void OnDestroy() override;

private:
    void OnAnimatorEvent(std::string_view name);

    Engine::Handle<Engine::Ui::Button> _skipButton;
    Engine::Handle<Engine::Animator> _animator;
    // The template may set it with startTrigger; an empty one starts no animation.
    std::string _startTrigger{DefaultStartTrigger};
    // The template may set it with maxDurationMs (a template's values are whole numbers or texts, so the
    // limit is kept in milliseconds); 0 or less waits for the clip's end or skip alone.
    int _maxDurationMilliseconds = DefaultMaxDurationMilliseconds;
    std::optional<Engine::CompletionSource<void>> _completion;
    bool _listening = false;
};

} // namespace Quellmark::Shop
