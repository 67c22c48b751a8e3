#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/ui/battle/units/UnitSubSkillDetailData.h"
#include "game/ui/battle/units/UnitSubSkillDetailPopupView.h"

namespace Quellmark::Ui {

// The bubble of one unit skill: its name and what it does, beside the slot that was tapped. A tap
// anywhere closes it; a tap on another slot while it is open shows that skill in the same bubble.
class UnitSubSkillDetailPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<UnitSubSkillDetailPopupView, UnitSubSkillDetailData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<UnitSubSkillDetailPopupPresenter> Declared{
        "Quellmark.Ui", "UnitSubSkillDetailPopupPresenter"};

    void UpdateData(UnitSubSkillDetailData data);
    // The open bubble takes the new skill and moves to its anchor; without one, one opens.
    static void ShowOrMove(const UnitSubSkillDetailData& data);

protected:
    void OnSetData() override;
    void OnOpened() override;

private:
    void OnDimClicked();
};

} // namespace Quellmark::Ui
