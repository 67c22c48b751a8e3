#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/ui/kit/tooltips/UnitSubSkillDetailData.h"
#include "game/ui/kit/tooltips/UnitSubSkillDetailPopupView.h"

namespace Quellmark::Ui {

// The bubble of one unit skill, which the lobby's unit detail and the battle's unit info share: its name
// and what it does, beside the skill that was tapped. Its close button closes it; a tap on another skill
// while it is open shows that skill in the same bubble.
class UnitSubSkillDetailPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<UnitSubSkillDetailPopupView, UnitSubSkillDetailData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<UnitSubSkillDetailPopupPresenter> Declared{
        "Quellmark.Ui", "UnitSubSkillDetailPopupPresenter"};

    // New texts in the open bubble, placed at the new anchor.
    void UpdateData(UnitSubSkillDetailData data);
    // The open bubble takes the new skill and moves to its anchor; without one, one opens.
    static void ShowOrMove(const UnitSubSkillDetailData& data);
    // Closes the bubble when it is open, with the screen it belongs to.
    static void CloseIfOpen();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void PlaceAtData();
    void OnCloseClicked();
};

} // namespace Quellmark::Ui
