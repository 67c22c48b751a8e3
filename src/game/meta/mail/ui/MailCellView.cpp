#include "game/meta/mail/ui/MailCellView.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<MailCellView> registrar{"MailCellView"};

// Touches an object only when its state differs.
void SetShown(const Engine::Handle<Engine::SceneObject>& target, bool shown)
{
    if (target && target->IsActiveSelf() != shown)
        target->SetActive(shown);
}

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
    ButtonBinding::Unbind(_mainButton, {this, &MailCellView::OnMainClicked});
    StopBreath();
}

void MailCellView::Bind(std::string mailUuid, std::string title, std::string expiredText, bool hasReward, bool received,
                        bool isRead)
{
    _mailUuid = std::move(mailUuid);
    if (_titleLabel)
        SetPlainText(_titleLabel, std::move(title));
    if (_expiredLabel)
    {
        SetShown(_expiredLabel->OwnerHandle(), !expiredText.empty());
        SetPlainText(_expiredLabel, std::move(expiredText));
    }
    SetShown(_rewardIcon, hasReward);
    SetShown(_normalIcon, !hasReward);
    SetShown(_receivedDimmed, hasReward ? received : isRead);
    if (!isRead)
    {
        SetShown(_unreadDot, true);
        StartBreath();
        return;
    }
    StopBreath();
    SetShown(_unreadDot, false);
}

bool MailCellView::IsBreathing() const
{
    return _breath.IsValid() && _breath.IsActive();
}

void MailCellView::StartBreath()
{
    if (!_unreadDot || IsBreathing())
        return;
    _unreadDot->Transform().SetLocalScale(Engine::Vector2(UnreadDotBaseScale, UnreadDotBaseScale));
    _breath = Engine::Tweens::Scale(_unreadDot, Engine::Vector2(UnreadDotBreathScale, UnreadDotBreathScale),
                                    UnreadDotBreathDuration)
                  .SetEase(Engine::Ease::InOutSine)
                  .SetLoops(Engine::Tween::Infinite, Engine::LoopMode::Yoyo)
                  .SetUnscaled()
                  .SetOwner(this);
}

void MailCellView::StopBreath()
{
    if (_breath.IsValid())
        _breath.Kill();
    _breath = {};
    if (_unreadDot)
        _unreadDot->Transform().SetLocalScale(Engine::Vector2(UnreadDotBaseScale, UnreadDotBaseScale));
}

void MailCellView::OnMainClicked()
{
    StopBreath();
    SetShown(_unreadDot, false);
    _mainClicked.Invoke(_mailUuid);
}

} // namespace Quellmark::Ui
