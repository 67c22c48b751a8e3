#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/meta/notices/ui/NoticePopupView.h"

#include <string>

namespace Quellmark::Ui {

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
class NoticePopupPresenter final : public Tavrik::UiService::ViewPresenter<NoticePopupView, NoticePopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<NoticePopupPresenter> Declared{"Quellmark.Ui",
                                                                                      "NoticePopupPresenter"};

    NoticePopupPresenter() = default;
    NoticePopupPresenter(const NoticePopupPresenter&) = default;

    void OpenLink();
    void Dismiss();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
};

} // namespace Quellmark::Ui
