#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/UiPresenter.h"
#include "game/ui/kit/tooltips/CurrencyTooltipPopupData.h"

namespace Quellmark {

class CurrencyTooltipPopupView;

// The text bubble shared by currency tooltips and glossary terms: it shows its text beside what it
// points at, and a tap anywhere else closes it.
class CurrencyTooltipPopupPresenter final : public Tavrik::UiService::UiPresenter<CurrencyTooltipPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<CurrencyTooltipPopupPresenter> Declared{
        "Quellmark", "CurrencyTooltipPopupPresenter"};

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    CurrencyTooltipPopupView* View();
    void OnDimClicked();

    Engine::Handle<CurrencyTooltipPopupView> _view;
};

} // namespace Quellmark
