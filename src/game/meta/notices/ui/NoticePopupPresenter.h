#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/UiPresenter.h"

#include <string>

namespace Quellmark::Ui {

class NoticePopupView;

// One notice to show: its texts as the server wrote them, whether the popup offers to silence it for
// the day (alerts only), and who is told once it has closed.
struct NoticePopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<NoticePopupData> Declared{"Quellmark.Ui", "NoticePopupData"};

    std::string Title;
    std::string Content;
    std::string UrlLink;
    std::string UrlText;
    bool ShowTodayClose = false;
    std::string NoticeId;
    Engine::Callback<void()> OnClosed;
};

// Shows one notice. The link opens in the browser and leaves the popup open; closing it by any of its
// three ways first silences the alert for today when the player switched that on.
class NoticePopupPresenter final : public Tavrik::UiService::UiPresenter<NoticePopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<NoticePopupPresenter> Declared{"Quellmark.Ui",
                                                                                      "NoticePopupPresenter"};

    NoticePopupPresenter() = default;
    NoticePopupPresenter(const NoticePopupPresenter&) = default;

    void OpenLink();
    void Dismiss();

protected:
    void OnInitialized() override;
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    NoticePopupView* View();

    Engine::Handle<NoticePopupView> _view;
};

} // namespace Quellmark::Ui
