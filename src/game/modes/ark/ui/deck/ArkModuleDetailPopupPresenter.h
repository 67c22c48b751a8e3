#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/modes/ark/ui/deck/ArkModuleDetailPopupView.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quellmark {
class ILocalizationService;
class SpriteHandleScope;
namespace Contracts {
class IArkModuleService;
}
} // namespace Quellmark

namespace Tavrik::DataExtensions {
class IConfigsProvider;
}

namespace Quellmark::Ui {

struct ArkModuleDetailPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkModuleDetailPopupData> Declared{"Quellmark.Ui",
                                                                                          "ArkModuleDetailPopupData"};
    std::int32_t ModuleId = 0;
};

// One Ark module: picture, name and what it does. Seeing it puts out the module's new-module dot.
class ArkModuleDetailPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<ArkModuleDetailPopupView, ArkModuleDetailPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkModuleDetailPopupPresenter> Declared{
        "Quellmark.Ui", "ArkModuleDetailPopupPresenter"};

    const std::string& IconAddress() const { return _iconAddress; }

protected:
    void OnInitialized() override;
    void OnSetData() override;
    void OnDestroy() override;

private:
    void CloseClicked();

    bool _hasView = false;
    const Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
    const ILocalizationService* _localization = nullptr;
    Contracts::IArkModuleService* _moduleService = nullptr;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::int32_t _iconLoadGeneration = 0;
    std::string _iconAddress;
};

} // namespace Quellmark::Ui
