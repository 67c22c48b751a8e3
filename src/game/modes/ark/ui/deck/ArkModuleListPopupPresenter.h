#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/modes/ark/ui/deck/ArkModuleListPopupView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quellmark::Modes {
class IArkBanService;
}

namespace Quellmark::Ui {

class ArkModuleListSlotView;

struct ArkModuleListPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkModuleListPopupData> Declared{"Quellmark.Ui",
                                                                                        "ArkModuleListPopupData"};
};

// Every Ark module in three sections, owned, not owned yet and banned this season, where the player
// switches the owned ones on and off. Each opening lists them anew.
class ArkModuleListPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<ArkModuleListPopupView, ArkModuleListPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkModuleListPopupPresenter> Declared{
        "Quellmark.Ui", "ArkModuleListPopupPresenter"};

    // The rows made at the last opening, in table order.
    const std::vector<Engine::Handle<ArkModuleListSlotView>>& Rows() const { return _spawnedSlots; }

protected:
    void OnInitialized() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void ResolveServices();
    void BuildList();
    void OnToggle(std::int32_t moduleId);
    Engine::Task<> RebuildNextFrameAsync();
    void CloseClicked();

    bool _hasView = false;
    const Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
    const ILocalizationService* _localization = nullptr;
    Contracts::IArkModuleService* _moduleService = nullptr;
    const Modes::IArkBanService* _banService = nullptr;
    std::vector<Engine::Handle<ArkModuleListSlotView>> _spawnedSlots;
    std::string _onText;
    std::string _offText;
};

} // namespace Quellmark::Ui
