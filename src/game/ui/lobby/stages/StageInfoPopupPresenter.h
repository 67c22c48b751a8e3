#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/UiPresenter.h"

#include <string>

namespace Quellmark::Ui {

class StageInfoPopupView;

// What the stage info popup shows, already in the player's language.
struct StageInfoPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<StageInfoPopupData> Declared{"Quellmark.Ui",
                                                                                    "StageInfoPopupData"};
    std::string LocalizedName;
    std::string LocalizedDescription;
};

// A stage's name and its story, opened from the info button of the stage list.
class StageInfoPopupPresenter final : public Tavrik::UiService::UiPresenter<StageInfoPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<StageInfoPopupPresenter> Declared{"Quellmark.Ui",
                                                                                         "StageInfoPopupPresenter"};

    StageInfoPopupPresenter() = default;
    StageInfoPopupPresenter(const StageInfoPopupPresenter& other);

protected:
    void OnInitialized() override;
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    StageInfoPopupView* View();
    void CloseClicked();

    Engine::Handle<StageInfoPopupView> _view;
};

} // namespace Quellmark::Ui
