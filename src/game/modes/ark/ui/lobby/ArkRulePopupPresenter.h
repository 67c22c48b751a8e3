#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/modes/ark/ui/lobby/ArkRulePopupView.h"

#include <string_view>

namespace Quellmark {
class ILocalizationService;
}

namespace Quellmark::Ui {

struct ArkRulePopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkRulePopupData> Declared{"Quellmark.Ui", "ArkRulePopupData"};
};

// The Ark rules, opened from the lobby and the season intro: the rule text and the season's bans.
class ArkRulePopupPresenter final : public Tavrik::UiService::ViewPresenter<ArkRulePopupView, ArkRulePopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkRulePopupPresenter> Declared{"Quellmark.Ui",
                                                                                       "ArkRulePopupPresenter"};
    static constexpr std::string_view BodyKey = "ui.ark.rule.body";

    void OnCloseClicked();

protected:
    void OnInitialized() override;
    void OnOpened() override;

private:
    bool _hasView = false;
    const ILocalizationService* _localization = nullptr;
};

} // namespace Quellmark::Ui
