#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/RewardItem.h"

#include <string>
#include <vector>

namespace Engine::Ui {
class Button;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
}

namespace Quellmark::Ui {

// One mail over the dim: the mailbox's heading, the mail's text, its reward icons and one button that
// receives them or only confirms. The close mark and the dim close it.
class MailDetailPopupView final : public Engine::TemplateBound<MailDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<MailDetailPopupView> Declared{"Quellmark.Ui",
                                                                                     "MailDetailPopupView"};
    static void DescribeReferences(Engine::ReferenceList<MailDetailPopupView>& list);

    void SetTitle(std::string title);
    void SetContent(std::string content);
    // One icon an item of an amount above 0; an empty list hides the reward section.
    void BuildRewards(const std::vector<RewardItem>& rewards);
    void ClearRewards();
    void SetReceiveState(std::string receiveLabel, std::string confirmLabel, bool receivable);

    // Each adds the view's handler again, so each is balanced by RemoveListeners.
    void SetReceiveListener(Engine::Callback<void()> callback);
    void SetCloseListener(Engine::Callback<void()> callback);
    void RemoveListeners();

    void Show();
    void Hide();

    const std::vector<Engine::Handle<CurrencyIconView>>& RewardIcons() const { return _icons; }
    const Engine::Handle<Engine::SceneObject>& RewardSection() const { return _rewardSection; }
    const Engine::Handle<Engine::Ui::Button>& ReceiveButton() const { return _receiveButton; }
    const Engine::Handle<Engine::Ui::Label>& ReceiveButtonText() const { return _receiveButtonText; }

private:
    Engine::Handle<Engine::Ui::Button> BackgroundButton() const;
    void OnReceiveClicked();
    void OnCloseClicked();

    Engine::Handle<Engine::SceneObject> _popupContainer;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Label> _contentText;
    Engine::Handle<Engine::SceneObject> _rewardSection;
    Engine::Handle<Engine::Ui::RectTransform> _rewardListContent;
    Engine::Handle<CurrencyIconView> _currencyIconTemplate;
    Engine::Handle<Engine::Ui::Button> _receiveButton;
    Engine::Handle<Engine::Ui::Label> _receiveButtonText;
    Engine::Callback<void()> _receiveCallback;
    Engine::Callback<void()> _closeCallback;
    std::vector<Engine::Handle<CurrencyIconView>> _icons;
};

} // namespace Quellmark::Ui
