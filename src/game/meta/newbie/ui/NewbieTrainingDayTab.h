#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"

#include <string>

namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

// One day's tab of the newbie training: the raised look of the day shown, the flat one of the others, the
// day's name and the lock of a day not open yet. A locked tab keeps its flat look in grey and still takes
// taps, so that it can tell when it opens.
//
//     <Rect view="NewbieTrainingDayTab"> <Rect id="onObject"/> <Image id="offObject"/> <Label id="label"/>
//       <Image id="lockIcon"/> <Button id="button"/> </Rect>
class NewbieTrainingDayTab final : public Engine::TemplateBound<NewbieTrainingDayTab>
{
public:
    static constexpr float LockedLabelAlpha = 0.5f;
    static constexpr float LockedOffImageAlpha = 0.95f;

    static void DescribeReferences(Engine::ReferenceList<NewbieTrainingDayTab>& list);

    void Setup(const std::string& label, bool unlocked, Engine::Callback<void()> onClick);
    // Shows the raised look when selected; a locked tab keeps its locked look. A tab raised anew punches.
    void SetSelected(bool selected);
    void RemoveListeners();
    // Back to its resting scale, when the popup goes.
    void ResetScale();

    bool IsUnlocked() const { return _unlocked; }
    bool IsSelectedShown() const;
    bool IsLockShown() const;
    const Engine::Handle<Engine::Ui::Button>& Button() const { return _button; }

private:
    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::SceneObject> _onObject;
    Engine::Handle<Engine::Ui::Image> _offObject;
    Engine::Handle<Engine::Ui::Label> _label;
    Engine::Handle<Engine::SceneObject> _lockIcon;
    bool _unlocked = false;
};

} // namespace Quellmark
