#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/modes/horde/ui/HordeRulePopupView.h"

#include <string_view>

namespace Quellmark::Ui {

// The Horde rules: the popup closes from its button or its dim and does nothing else.
class HordeRulePopupPresenter final : public Tavrik::UiService::ViewPresenter<HordeRulePopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<HordeRulePopupPresenter> Declared{"Quellmark.Ui",
                                                                                         "HordeRulePopupPresenter"};
    static constexpr std::string_view LogTag = "[Horde]";

    void CloseClicked();

protected:
    void OnInitialized() override;
};

} // namespace Quellmark::Ui
