/*
 * Shows one mail as a list row and reports taps on it. Bind fills the parts and keeps the uuid,
 * which a later tap hands to the listeners of MainClicked. The parts are optional references, so
 * labels, dot and button are tested before use.
 */
#include "game/meta/mail/ui/MailCellView.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/feedback/UnreadDotView.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<MailCellView> registrar{"MailCellView"};

} // namespace

void MailCellView::DescribeReferences(Engine::ReferenceList<MailCellView>& list)
{
    list.Optional("mainButton", &MailCellView::_mainButton);
    list.Optional("titleLabel", &MailCellView::_titleLabel);
    list.Optional("expiredLabel", &MailCellView::_expiredLabel);
    list.Optional("receivedDimmed", &MailCellView::_receivedDimmed);
    list.Optional("rewardIcon", &MailCellView::_rewardIcon);
    list.Optional("normalIcon", &MailCellView::_normalIcon);
    list.Optional("unreadDot", &MailCellView::_unreadDot);
}

void MailCellView::Awake()
{
    if (_mainButton)
        _mainButton->AddListener({this, &MailCellView::OnMainClicked});
}

void MailCellView::OnDestroy()
{
    // Names the same object and method as Awake did, so that a button outliving the cell does not
    // call into it.
    ButtonBinding::Unbind(_mainButton, {this, &MailCellView::OnMainClicked});
}

void MailCellView::Bind(std::string mailUuid, std::string title, std::string expiredText, bool hasReward, bool received,
                        bool isRead)
{
    // Each call sets both states of every part present, so a cell bound again shows nothing of its
    // former mail.
    _mailUuid = std::move(mailUuid);
    if (_titleLabel)
        SetPlainText(_titleLabel, std::move(title));
    if (_expiredLabel)
    {
        // Tested before the next line moves the text away.
        SetPartActive(_expiredLabel->OwnerHandle(), !expiredText.empty());
        SetPlainText(_expiredLabel, std::move(expiredText));
    }
    SetPartActive(_rewardIcon, hasReward);
    SetPartActive(_normalIcon, !hasReward);
    // Mail with a reward that is read but not received stays bright; without a reward, reading
    // alone dims it.
    SetPartActive(_receivedDimmed, hasReward ? received : isRead);
    if (_unreadDot)
        _unreadDot->SetLit(!isRead);
}

void MailCellView::OnMainClicked()
{
    // Put out before the listeners run, so a Bind made by one of them has the last word on the
    // dot.
    if (_unreadDot)
        _unreadDot->SetLit(false);
    _mainClicked.Invoke(_mailUuid);
}

} // namespace Quellmark::Ui
