#include "game/meta/notices/ui/NoticeCellView.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<NoticeCellView> registrar{"NoticeCellView"};

} // namespace

void NoticeCellView::DescribeReferences(Engine::ReferenceList<NoticeCellView>& list)
{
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
    StopBreath();
}

void NoticeCellView::Bind(std::string noticeId, std::string title, std::string dateText, bool unread)
{
    _noticeId = std::move(noticeId);
    SetPlainText(_titleText, std::move(title));
    _dateText->Owner().SetActive(!dateText.empty());
    SetPlainText(_dateText, std::move(dateText));
    SetUnread(unread);
}

void NoticeCellView::SetUnread(bool unread)
{
    if (unread)
    {
        _unreadDot->SetActive(true);
        StartBreath();
        return;
    }
    StopBreath();
    _unreadDot->Transform().SetLocalScale(Engine::Vector2(UnreadDotBaseScale, UnreadDotBaseScale));
    _unreadDot->SetActive(false);
}

void NoticeCellView::StartBreath()
{
    if (_breath.IsValid() && _breath.IsActive())
        return;
    _unreadDot->Transform().SetLocalScale(Engine::Vector2(UnreadDotBaseScale, UnreadDotBaseScale));
    _breath = Engine::Tweens::Scale(_unreadDot, Engine::Vector2(UnreadDotBreathScale, UnreadDotBreathScale),
                                    UnreadDotBreathDuration)
                  .SetEase(Engine::Ease::InOutSine)
                  .SetLoops(Engine::Tween::Infinite, Engine::LoopMode::Yoyo)
                  .SetUnscaled()
                  .SetOwner(this);
}

void NoticeCellView::StopBreath()
{
    if (_breath.IsValid())
        _breath.Kill();
    _breath = {};
}

void NoticeCellView::OnMainClicked()
{
    StopBreath();
    _unreadDot->SetActive(false);
    _mainClicked.Invoke(_noticeId);
}

} // namespace Quellmark::Ui
