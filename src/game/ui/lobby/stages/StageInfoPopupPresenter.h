#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/ui/lobby/stages/StageInfoPopupView.h"

#include <string>

namespace Quellmark::Ui {

// What the stage info popup shows, already in the player's language.
struct StageInfoPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<StageInfoPopupData> Declared{"Quellmark.Ui",
                                                                                    "StageInfoPopupData"};
    std::string LocalizedName;
    std::string LocalizedDescription;
};

// A stage's name and its story, opened from the info button of the stage list.
class StageInfoPopupPresenter final : public Tavrik::UiService::ViewPresenter<StageInfoPopupView, StageInfoPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<StageInfoPopupPresenter> Declared{"Quellmark.Ui",
                                                                                         "StageInfoPopupPresenter"};

protected:
    void OnSetData() override;
    void OnOpened() override;

private:
    void CloseClicked();
};

} // namespace Quellmark::Ui
