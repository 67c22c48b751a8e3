/*
 * Keeps handles to the labels and buttons of a gem purchase prompt and gives the buttons out, so
 * the code that opens the prompt listens for the answer. The texts go in through one call and the
 * two amounts can be read back as strings.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// Asks to unlock a unit for gems: its name, the price and the gems the player holds.
class UnitUnlockConfirmPopupView final : public Engine::TemplateBound<UnitUnlockConfirmPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<UnitUnlockConfirmPopupView> Declared{
        "Quellmark.Ui", "UnitUnlockConfirmPopupView"};

    static void DescribeReferences(Engine::ReferenceList<UnitUnlockConfirmPopupView>& list);

    // Returns a reference to the view's own handle, so a caller that outlives the view must copy
    // it.
    const Engine::Handle<Engine::Ui::Button>& ConfirmButton() const { return _confirmButton; }
    const Engine::Handle<Engine::Ui::Button>& CancelButton() const { return _cancelButton; }
    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> BackgroundButton() const;

    // Both amounts arrive as text, so any number formatting is the caller's work.
    void SetInfo(std::string title, std::string name, std::string gemCost, std::string currentGem);
    std::string GemCostText() const;
    std::string CurrentGemText() const;

private:
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _gemCostText;
    Engine::Handle<Engine::Ui::Label> _currentGemText;
    Engine::Handle<Engine::Ui::Button> _confirmButton;
    Engine::Handle<Engine::Ui::Button> _cancelButton;
};

} // namespace Quellmark::Ui
