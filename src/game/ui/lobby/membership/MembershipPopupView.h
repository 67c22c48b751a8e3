#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <array>

namespace Engine::Ui {
class Button;
}

namespace Quellmark::Ui {

class MembershipItemView;

// The membership popup: its close button and its two cards, VVIP first.
class MembershipPopupView final : public Engine::TemplateBound<MembershipPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<MembershipPopupView> Declared{"Quellmark.Ui",
                                                                                     "MembershipPopupView"};
    static void DescribeReferences(Engine::ReferenceList<MembershipPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // Slot 0 holds the VVIP card, slot 1 the VIP card.
    std::array<Engine::Handle<MembershipItemView>, 2> MembershipItems() const { return {_vvipCard, _vipCard}; }

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<MembershipItemView> _vvipCard;
    Engine::Handle<MembershipItemView> _vipCard;
};

} // namespace Quellmark::Ui
