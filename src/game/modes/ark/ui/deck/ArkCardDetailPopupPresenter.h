#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/modes/ark/ui/deck/ArkCardDetailPopupView.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quellmark {
class ILocalizationService;
class SpriteHandleScope;
} // namespace Quellmark

namespace Tavrik::DataExtensions {
class IConfigsProvider;
}

namespace Quellmark::Modes {
class IArkCardFormulaService;
}

namespace Quellmark::Ui {

struct ArkCardDetailPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkCardDetailPopupData> Declared{"Quellmark.Ui",
                                                                                        "ArkCardDetailPopupData"};
    std::int32_t CardId = 0;
};

// One Ark card as the deck, the temporary card choice and the gacha show it: picture, name and the
// description with its numbers and sub-skill term. A card without a row opens empty.
class ArkCardDetailPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<ArkCardDetailPopupView, ArkCardDetailPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkCardDetailPopupPresenter> Declared{
        "Quellmark.Ui", "ArkCardDetailPopupPresenter"};

    // The address of the picture on show or loading; empty for none.
    const std::string& IconAddress() const { return _iconAddress; }

protected:
    void OnInitialized() override;
    void OnSetData() override;
    void OnDestroy() override;

private:
    void ResolveServices();
    void ShowIcon(std::string address);
    void CloseClicked();

    bool _hasView = false;
    const Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
    const ILocalizationService* _localization = nullptr;
    const Modes::IArkCardFormulaService* _cardFormulaService = nullptr;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::int32_t _iconLoadGeneration = 0;
    std::string _iconAddress;
};

} // namespace Quellmark::Ui
