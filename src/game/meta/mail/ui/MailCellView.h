#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class UnreadDotView;
}

namespace Quellmark::Ui {

// One line of the mailbox: the title, the expiry, a reward or plain icon, a dim over finished mail and,
// while unread, a breathing dot. A tap puts the dot out and reports the mail's uuid.
class MailCellView final : public Engine::TemplateBound<MailCellView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<MailCellView>& list);

    // An empty expiry hides its label. Mail with rewards is finished once received, other mail once read.
    void Bind(std::string mailUuid, std::string title, std::string expiredText, bool hasReward, bool received,
              bool isRead);

    Engine::CallbackList<void(const std::string&)>& MainClicked() { return _mainClicked; }
    const std::string& MailUuid() const { return _mailUuid; }
    const Engine::Handle<Engine::Ui::Button>& MainButton() const { return _mainButton; }
    const Engine::Handle<UnreadDotView>& UnreadDot() const { return _unreadDot; }
    const Engine::Handle<Engine::SceneObject>& ReceivedDimmed() const { return _receivedDimmed; }
    const Engine::Handle<Engine::SceneObject>& RewardIcon() const { return _rewardIcon; }
    const Engine::Handle<Engine::SceneObject>& NormalIcon() const { return _normalIcon; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMainClicked();

    Engine::Handle<Engine::Ui::Button> _mainButton;
    Engine::Handle<Engine::Ui::Label> _titleLabel;
    Engine::Handle<Engine::Ui::Label> _expiredLabel;
    Engine::Handle<Engine::SceneObject> _receivedDimmed;
    Engine::Handle<Engine::SceneObject> _rewardIcon;
    Engine::Handle<Engine::SceneObject> _normalIcon;
    Engine::Handle<UnreadDotView> _unreadDot;
    std::string _mailUuid;
    Engine::CallbackList<void(const std::string&)> _mainClicked;
};

} // namespace Quellmark::Ui
