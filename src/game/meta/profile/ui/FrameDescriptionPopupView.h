#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/RewardItem.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
}

namespace Quellmark::Ui {

// One profile frame offered as a reward: its picture on its rarity's tile, its name, its description
// and the line of its battle effect, which a frame without one leaves out.
class FrameDescriptionPopupView final : public Engine::TemplateBound<FrameDescriptionPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<FrameDescriptionPopupView> Declared{"Quellmark.Ui",
                                                                                           "FrameDescriptionPopupView"};

    static void DescribeReferences(Engine::ReferenceList<FrameDescriptionPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> BackgroundButton() const;

    void SetFrame(std::string address, RewardRarity rarity);
    void SetName(std::string name);
    void SetTexts(std::string description, std::string effect);

    bool IsEffectShown() const;

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<CurrencyIconView> _frameIcon;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<Engine::Ui::Label> _effectText;
};

} // namespace Quellmark::Ui
