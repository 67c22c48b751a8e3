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

// One line of the notice board: the title, the start date and, while unread, a breathing dot. A tap
// puts the dot out and reports the notice's id.
class NoticeCellView final : public Engine::TemplateBound<NoticeCellView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<NoticeCellView>& list);

    // An empty date hides the date label.
    void Bind(std::string noticeId, std::string title, std::string dateText, bool unread);

    Engine::CallbackList<void(const std::string&)>& MainClicked() { return _mainClicked; }
    const std::string& NoticeId() const { return _noticeId; }
    const Engine::Handle<Engine::Ui::Button>& MainButton() const { return _mainButton; }
    const Engine::Handle<UnreadDotView>& UnreadDot() const { return _unreadDot; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMainClicked();

    Engine::Handle<Engine::Ui::Button> _mainButton;
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::Ui::Label> _dateText;
    Engine::Handle<UnreadDotView> _unreadDot;
    std::string _noticeId;
    Engine::CallbackList<void(const std::string&)> _mainClicked;
};

} // namespace Quellmark::Ui
