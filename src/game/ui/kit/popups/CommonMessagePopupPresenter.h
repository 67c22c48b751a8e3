#pragma once

#include "engine/core/Callback.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/ui/kit/popups/CommonMessagePopupView.h"

#include <string>

namespace Quellmark {

// What the opener of a common message popup decides: the texts, already in the player's language
// (an empty button text keeps the template's caption), what each button runs, and whether a button
// or a tap on the dim closes it.
struct CommonMessagePopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<CommonMessagePopupData> Declared{"Quellmark",
                                                                                        "CommonMessagePopupData"};
    std::string Title;
    std::string Message;
    std::string ConfirmText;
    std::string CancelText;
    bool ShowCancel = false;
    // A tap on the dim cancels and closes, whatever KeepOpenOnCancel says.
    bool CloseOnBackground = false;
    bool KeepOpenOnCancel = false;
    // For an opener that closes the popup itself once its work is done.
    bool KeepOpenOnConfirm = false;
    Engine::Callback<void()> OnConfirm;
    Engine::Callback<void()> OnCancel;
    // The confirm button is red: the question is about what cannot be undone.
    bool Danger = false;
};

// The steps of the message popup's data and buttons, shared with the popup that adds a currency line
// and with the retry question.
namespace CommonMessagePopupSteps {

void ApplyTexts(CommonMessagePopupView& view, const CommonMessagePopupData& data);
// Each runs the button's action and says whether the popup closes; the data is a copy, since the action
// may open the popup anew.
bool Confirm(CommonMessagePopupData data);
bool Cancel(CommonMessagePopupData data);
bool BackgroundTap(CommonMessagePopupData data);

} // namespace CommonMessagePopupSteps

// The confirm popup that features open instead of building their own.
//
//     co_await ui.OpenUiAsync<CommonMessagePopupPresenter>(CommonMessagePopupData{.Title = ..., ...});
class CommonMessagePopupPresenter final
    : public Tavrik::UiService::ViewPresenter<CommonMessagePopupView, CommonMessagePopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<CommonMessagePopupPresenter> Declared{
        "Quellmark", "CommonMessagePopupPresenter"};

    // Runs the steps of a tap; also what the buttons call.
    void Confirm();
    void Cancel();
    void BackgroundTap();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;
};

} // namespace Quellmark
