/*
 * Declares the data that opens the popup, a frame id, and the presenter that looks the id up and
 * writes the result to the view. The presenter keeps no copy of the row, so each refresh reads it
 * again.
 */
#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/meta/profile/ui/FrameDescriptionPopupView.h"

#include <cstdint>

namespace Quellmark::Ui {

struct FrameDescriptionData
{
    static constexpr Tavrik::Services::TypeDeclaration<FrameDescriptionData> Declared{"Quellmark.Ui",
                                                                                      "FrameDescriptionData"};
    std::int32_t FrameId = 0;
};

// Describes a profile frame that another screen shows as a reward. A frame that the table lacks shows
// empty texts.
class FrameDescriptionPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<FrameDescriptionPopupView, FrameDescriptionData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<FrameDescriptionPopupPresenter> Declared{
        "Quellmark.Ui", "FrameDescriptionPopupPresenter"};

    void CloseClicked();

protected:
    void OnInitialized() override;
    void OnSetData() override;
    void OnOpened() override;

private:
    void Refresh();

    // Borrowed pointers, null until OnInitialized resolves them. Refresh uses both without a
    // check, so no refresh may come before that.
    const Tavrik::DataExtensions::IConfigsProvider* _configs = nullptr;
    const ILocalizationService* _localization = nullptr;
};

} // namespace Quellmark::Ui
