#pragma once

#include "framework/services/TypeKey.h"
#include "game/modes/ark/ui/deck/ArkCardDetailPopupView.h"
#include "game/modes/ark/ui/deck/ArkDetailPopupBase.h"

#include <cstdint>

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
    : public ArkDetailPopupBase<ArkCardDetailPopupPresenter, ArkCardDetailPopupView, ArkCardDetailPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkCardDetailPopupPresenter> Declared{
        "Quellmark.Ui", "ArkCardDetailPopupPresenter"};

protected:
    void OnSetData() override;

private:
    const Modes::IArkCardFormulaService* _cardFormulaService = nullptr;
};

} // namespace Quellmark::Ui
