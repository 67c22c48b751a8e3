#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

// The ad stand-in's face: the placement that asked, a plain note, the countdown and the close button.
class RewardedAdSheetView final : public Engine::TemplateBound<RewardedAdSheetView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<RewardedAdSheetView>& list);

    void SetPlacement(std::string text);
    void SetStatus(std::string text);
    void SetCloseListener(Engine::Callback<void()> callback);
    void RemoveListeners();

    Engine::Handle<Engine::Ui::Button> CloseButton() const { return _closeButton; }

private:
    void OnClose();

    Engine::Handle<Engine::Ui::Label> _placementText;
    Engine::Handle<Engine::Ui::Label> _statusText;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Callback<void()> _closeCallback;
};

} // namespace Quellmark
