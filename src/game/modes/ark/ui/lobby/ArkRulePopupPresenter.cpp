/*
 * Shows the rule text and the season's bans, read again at each opening. OnInitialized checks that
 * the view is there and binds the close buttons; OnOpened then sets the body and lets
 * ArkIntroPanelView::BindSlots spread the banned units and modules over their containers.
 * BannedModuleInfos prepares the module data beforehand, so the slots only receive finished
 * values.
 */
#include "game/modes/ark/ui/lobby/ArkRulePopupPresenter.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/modes/ark/ArkProgressStore.h"
#include "game/modes/ark/season/IArkBanService.h"
#include "game/modes/ark/ui/deck/ArkBanSlotView.h"
#include "game/modes/ark/ui/lobby/ArkIntroPanelView.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<ArkRulePopupPresenter> registrar;
} // namespace

void ArkRulePopupPresenter::OnInitialized()
{
    // OnOpened relies on this flag as well: View() is used only once the component is known to
    // exist.
    _hasView = static_cast<bool>(Owner().GetComponent<ArkRulePopupView>());
    if (!_hasView)
    {
        DevLog::LogError("[Ark] ArkRulePopupPresenter 에 ArkRulePopupView 참조가 없습니다.");
        return;
    }
    Bind(View().CloseButton(), {this, &ArkRulePopupPresenter::OnCloseClicked});
    Bind(View().BackgroundCloseButton(), {this, &ArkRulePopupPresenter::OnCloseClicked});
}

void ArkRulePopupPresenter::OnOpened()
{
    if (!_hasView)
        return;
    if (!_localization)
        _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    if (!_banService)
        _banService = MainInstaller::ResolveOrNull<Modes::IArkBanService>().get();
    if (!_configsProvider)
        _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>().get();
    // Without localization the key itself is shown as the text.
    View().SetBody(_localization ? _localization->Get(BodyKey) : std::string(BodyKey));
    // Without the ban service both lists are empty, and BindSlots is still called with a count of
    // 0.
    const auto units = _banService ? _banService->BannedUnitIds() : std::vector<std::int32_t>{};
    const auto modules = BannedModuleInfos(_banService, _configsProvider, _localization);
    ArkIntroPanelView::BindSlots(View().BannedUnitsContainer(), units.size(), [&](const auto& cell, std::size_t i) {
        if (auto slot = cell->template GetComponent<ArkBanSlotView>())
            slot->BindUnit(units[i]);
    });
    ArkIntroPanelView::BindSlots(View().BannedModulesContainer(), modules.size(), [&](const auto& cell, std::size_t i) {
        // The cell's type is deduced by the generic lambda, so the call needs the template keyword
        // to parse. A cell without an ArkBanSlotView is skipped.
        if (auto slot = cell->template GetComponent<ArkBanSlotView>())
        {
            const auto& [id, icon, name] = modules[i];
            slot->BindModule(id, icon, name);
        }
    });
}

// Uses nothing but its arguments, so it can be called without an open popup. Null bans give an
// empty list; null configs or localization only blank the fields that depend on them.
std::vector<std::tuple<std::int32_t, std::string, std::string>>
ArkRulePopupPresenter::BannedModuleInfos(const Modes::IArkBanService* bans,
                                         const Tavrik::DataExtensions::IConfigsProvider* configs,
                                         const ILocalizationService* localization)
{
    std::vector<std::tuple<std::int32_t, std::string, std::string>> infos;
    if (!bans)
        return infos;
    for (const auto id : bans->BannedModuleIds())
    {
        const auto row = configs ? Modes::ArkRow<ArkModuleConfig>(*configs, id) : std::nullopt;
        if (!row)
        {
            // The entry is kept with its id, so the list stays as long as the list of bans: for
            // ids 4 and 7 with no row for 7, the result is two entries, the second with blank icon
            // and name.
            infos.emplace_back(id, std::string(), std::string());
            continue;
        }
        auto name = row->NameKey.empty() || !localization ? std::string() : localization->Get(row->NameKey);
        infos.emplace_back(id, row->IconAddressable, std::move(name));
    }
    return infos;
}

void ArkRulePopupPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
