/*
 * Fills one row of the notice board and turns a tap on it into a callback carrying the notice's
 * id. The button listener lives from Awake to OnDestroy, while Bind may be called repeatedly to
 * put other notices in the same row.
 */
#include "game/meta/notices/ui/NoticeCellView.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/feedback/UnreadDotView.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<NoticeCellView> registrar{"NoticeCellView"};

} // namespace

void NoticeCellView::DescribeReferences(Engine::ReferenceList<NoticeCellView>& list)
{
    // The methods below use these handles without a null check, so all four are declared as
    // required.
    list.Required("mainButton", &NoticeCellView::_mainButton);
    list.Required("titleText", &NoticeCellView::_titleText);
    list.Required("dateText", &NoticeCellView::_dateText);
    list.Required("unreadDot", &NoticeCellView::_unreadDot);
}

void NoticeCellView::Awake()
{
    _mainButton->AddListener({this, &NoticeCellView::OnMainClicked});
}

void NoticeCellView::OnDestroy()
{
    ButtonBinding::Unbind(_mainButton, {this, &NoticeCellView::OnMainClicked});
}

void NoticeCellView::Bind(std::string noticeId, std::string title, std::string dateText, bool unread)
{
    _noticeId = std::move(noticeId);
    SetPlainText(_titleText, std::move(title));
    // The date has to be tested before the next line moves it away.
    _dateText->Owner().SetActive(!dateText.empty());
    SetPlainText(_dateText, std::move(dateText));
    _unreadDot->SetLit(unread);
}

void NoticeCellView::OnMainClicked()
{
    // The dot goes out before the listeners run, so a listener that binds the cell again has the
    // last word on it.
    _unreadDot->SetLit(false);
    _mainClicked.Invoke(_noticeId);
}

} // namespace Quellmark::Ui
