#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/ui/kit/tooltips/CurrencyTooltipPopupData.h"
#include "game/ui/kit/tooltips/CurrencyTooltipPopupView.h"

namespace Quellmark {

// The text bubble shared by currency tooltips and glossary terms: it shows its text beside what it
// points at, and a tap anywhere else closes it.
class CurrencyTooltipPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<CurrencyTooltipPopupView, CurrencyTooltipPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<CurrencyTooltipPopupPresenter> Declared{
        "Quellmark", "CurrencyTooltipPopupPresenter"};

protected:
    void OnSetData() override;
    void OnOpened() override;

private:
    void OnDimClicked();
};

} // namespace Quellmark
