#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/ui/lobby/membership/MembershipPopupView.h"

#include <memory>
#include <vector>

namespace Quellmark::Ui {

class MembershipItemPresenter;

// The membership popup: a card per tier, VVIP above VIP, each with its own presenter while open.
class MembershipPopupPresenter final : public Tavrik::UiService::ViewPresenter<MembershipPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<MembershipPopupPresenter> Declared{"Quellmark.Ui",
                                                                                          "MembershipPopupPresenter"};

    MembershipPopupPresenter();
    MembershipPopupPresenter(const MembershipPopupPresenter& other);
    ~MembershipPopupPresenter() override;

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void CloseClicked();

    std::vector<std::unique_ptr<MembershipItemPresenter>> _items;
};

} // namespace Quellmark::Ui
