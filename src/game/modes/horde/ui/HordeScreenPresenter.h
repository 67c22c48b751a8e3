#pragma once

#include "engine/scene/SceneObject.h"
#include "framework/ui/ViewPresenter.h"

#include <string_view>

namespace Quellmark::Ui {

// Logs that a Horde screen's root lacks the view it drives.
void LogMissingHordeView(std::string_view presenter, std::string_view view);

// The base of the Horde screens: as one is initialized it makes sure once that its root carries its view,
// and logs the mode's error naming both when it does not; such a screen then shows nothing. Otherwise it
// binds the screen's controls, which stay bound for the screen's life.
//
//     class HordeSettlementPopupPresenter final
//         : public HordeScreenPresenter<HordeSettlementPopupPresenter, HordeSettlementPopupView>
template <typename TSelf, typename TView, typename TData = void>
class HordeScreenPresenter : public Tavrik::UiService::ViewPresenter<TView, TData>
{
protected:
    bool HasView() const { return _hasView; }
    virtual void BindControls() = 0;

    void OnInitialized() override
    {
        _hasView = static_cast<bool>(this->Owner().template GetComponent<TView>());
        if (!_hasView)
        {
            LogMissingHordeView(TSelf::Declared.Name, TView::Declared.Name);
            return;
        }
        BindControls();
    }

private:
    bool _hasView = false;
};

} // namespace Quellmark::Ui
