#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <vector>

namespace Engine::Ui {
class Button;
}

namespace Quellmark::Ui {

class ReviewStarButton;

// The review prompt's parts: the close button, the five stars in their order, and the two action
// buttons, the mail to support and the store's review, of which one shows at a time. Any part the
// layout leaves out is skipped.
class ReviewPromptPopupView final : public Engine::TemplateBound<ReviewPromptPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ReviewPromptPopupView> Declared{"Quellmark.Ui",
                                                                                       "ReviewPromptPopupView"};
    static void DescribeReferences(Engine::ReferenceList<ReviewPromptPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<Engine::Ui::Button>& InquiryButton() const { return _inquiryButton; }
    const Engine::Handle<Engine::Ui::Button>& StoreButton() const { return _storeButton; }
    // The stars that the layout has, first to last.
    std::vector<Engine::Handle<ReviewStarButton>> Stars() const;

    void SetActionButtons(bool showInquiry, bool showStore);

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<ReviewStarButton> _star0;
    Engine::Handle<ReviewStarButton> _star1;
    Engine::Handle<ReviewStarButton> _star2;
    Engine::Handle<ReviewStarButton> _star3;
    Engine::Handle<ReviewStarButton> _star4;
    Engine::Handle<Engine::Ui::Button> _inquiryButton;
    Engine::Handle<Engine::Ui::Button> _storeButton;
};

} // namespace Quellmark::Ui
