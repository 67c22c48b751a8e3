#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

// The ad stand-in's face: the placement that asked, a plain note, the countdown and the close button,
// which its presenter binds.
class RewardedAdSheetView final : public Engine::TemplateBound<RewardedAdSheetView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<RewardedAdSheetView> Declared{"Quellmark",
                                                                                     "RewardedAdSheetView"};
    static void DescribeReferences(Engine::ReferenceList<RewardedAdSheetView>& list);

    void SetPlacement(std::string text);
    void SetStatus(std::string text);

    Engine::Handle<Engine::Ui::Button> CloseButton() const { return _closeButton; }

private:
    Engine::Handle<Engine::Ui::Label> _placementText;
    Engine::Handle<Engine::Ui::Label> _statusText;
    Engine::Handle<Engine::Ui::Button> _closeButton;
};

} // namespace Quellmark
