#pragma once

#include "engine/core/Callback.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/data/types/RewardItem.h"
#include "game/meta/mail/ui/MailDetailPopupView.h"

#include <string>
#include <vector>

namespace Quellmark::Ui {

// One mail to show: its text, the icons of its rewards, whether its button receives them, and who is
// told of the receive and of the close.
struct MailDetailPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<MailDetailPopupData> Declared{"Quellmark.Ui",
                                                                                     "MailDetailPopupData"};

    std::string Title;
    std::string Content;
    std::vector<RewardItem> Rewards;
    bool Receivable = false;
    std::string MailUuid;
    Engine::Callback<void(const std::string&)> OnReceive;
    Engine::Callback<void()> OnClosed;
};

// Shows one mail. Its button receives the rewards of a receivable mail and closes the popup in every
// case; the close mark and the dim only close it.
class MailDetailPopupPresenter final : public Tavrik::UiService::ViewPresenter<MailDetailPopupView, MailDetailPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<MailDetailPopupPresenter> Declared{"Quellmark.Ui",
                                                                                          "MailDetailPopupPresenter"};

    MailDetailPopupPresenter() = default;
    MailDetailPopupPresenter(const MailDetailPopupPresenter&) = default;

    void Receive();
    void Dismiss();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;
};

} // namespace Quellmark::Ui
