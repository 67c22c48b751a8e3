/*
 * Tints a label by membership tier through one stored type that Apply turns into a gradient, so
 * the result is the same whether Initialize runs before or after Awake.
 */
#include "game/ui/kit/names/MembershipNameComponent.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/contracts/shop/IMembershipService.h"

#include <algorithm>

namespace Quellmark {

Engine::Handle<MembershipNameComponent> MembershipNameComponent::On(const Engine::Handle<Engine::Ui::Label>& label)
{
    auto& owner = label->Owner();
    if (auto existing = owner.GetComponent<MembershipNameComponent>())
        return existing;
    return owner.AddComponent<MembershipNameComponent>();
}

// Starts from plain and keeps the highest tier among the active rows, whatever their order in the
// catalogue: active tiers 1 and 2 give 2, and no active row gives 0.
std::int32_t MembershipNameComponent::PlayerType(const Contracts::IMembershipService* memberships)
{
    if (!memberships)
        return PlainType;
    std::int32_t type = PlainType;
    for (const auto& row : memberships->GetCatalog())
    {
        if (memberships->IsActive(row.MembershipId))
            type = std::max(type, static_cast<std::int32_t>(row.Tier));
    }
    return type;
}

void MembershipNameComponent::Awake()
{
    if (auto label = Owner().GetComponent<Engine::Ui::Label>())
        label->SetColor(Engine::Color::White());
    Apply();
}

void MembershipNameComponent::Initialize(std::int32_t membershipType)
{
    _activeMembershipType = membershipType;
    Apply();
}

void MembershipNameComponent::Apply()
{
    auto label = Owner().GetComponent<Engine::Ui::Label>();
    if (!label)
        return;
    using Gradient = Engine::Ui::Label::VerticalGradient;
    // Types 2 and 4 share the gold colours. The default case clears the gradient, since a label
    // painted silver before would otherwise keep it when the type drops to 0.
    switch (_activeMembershipType)
    {
    case SilverType: label->SetGradient(Gradient{SilverTopColor, SilverBottomColor}); break;
    case GoldType:
    case RainbowType: label->SetGradient(Gradient{GoldTopColor, GoldBottomColor}); break;
    default: label->SetGradient(std::nullopt); break;
    }
}

} // namespace Quellmark
