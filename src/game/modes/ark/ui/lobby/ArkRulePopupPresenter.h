#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/modes/ark/ui/lobby/ArkRulePopupView.h"

#include "game/platform/localization/LocalizationKeys.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Quellmark::Modes {
class IArkBanService;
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
    static constexpr std::string_view BodyKey = LocalizationKeys::UiArkRuleBody;

    void OnCloseClicked();

    // The season's banned modules in order, each with its icon and name; both empty for a module
    // without its row, the name for a row without a name.
    static std::vector<std::tuple<std::int32_t, std::string, std::string>>
    BannedModuleInfos(const Modes::IArkBanService* bans, const Tavrik::DataExtensions::IConfigsProvider* configs,
                      const ILocalizationService* localization);

protected:
    void OnInitialized() override;
    void OnOpened() override;

private:
    bool _hasView = false;
    const ILocalizationService* _localization = nullptr;
    const Modes::IArkBanService* _banService = nullptr;
    const Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
};

} // namespace Quellmark::Ui
