#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/ui/kit/probability/GachaProbabilityData.h"

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

class GachaProbabilitySlot;

// The probability detail's popup: a title and the rows of one outcome's draws, which take no taps.
class GachaProbabilityDetailPopupView final : public Engine::TemplateBound<GachaProbabilityDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<GachaProbabilityDetailPopupView> Declared{
        "Quellmark", "GachaProbabilityDetailPopupView"};

    static void DescribeReferences(Engine::ReferenceList<GachaProbabilityDetailPopupView>& list);

    void SetTitle(std::string title);
    Engine::Handle<GachaProbabilitySlot> CreateSlot();
    void ClearSlots();
    Engine::Handle<Engine::Ui::Button> CloseButton() const { return _closeButton; }
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;

private:
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::SceneObject> _slotContent;
    Engine::Handle<GachaProbabilitySlot> _slotPrefab;
    Engine::Handle<Engine::Ui::Button> _closeButton;
};

// Shows the rows its opener gives under a title; nothing in the game opens it yet, as no list's rows
// take taps.
class GachaProbabilityDetailPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<GachaProbabilityDetailPopupView, GachaProbabilityDetailData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<GachaProbabilityDetailPopupPresenter> Declared{
        "Quellmark", "GachaProbabilityDetailPopupPresenter"};

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void OnCloseClicked();
};

} // namespace Quellmark
