#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>

namespace Engine::Ui {
class Label;
}

namespace Quellmark::Contracts {
class IMembershipService;
}

namespace Quellmark {

// Paints a player's name in the colours of a membership tier: silver for Vip (1), gold for Vvip (2),
// each shaded from its top colour down to its bottom one over every character; any other type leaves the
// name plainly white. The shading stays on the label, so a new name or language keeps it.
class MembershipNameComponent final : public Engine::Component
{
public:
    static constexpr std::int32_t PlainType = 0;
    static constexpr std::int32_t SilverType = 1;
    static constexpr std::int32_t GoldType = 2;
    // A preset gradient over the name; without a preset of its own it is gold.
    static constexpr std::int32_t RainbowType = 4;

    static constexpr Engine::Color SilverTopColor{0.75f, 0.75f, 0.8f, 1.0f};
    static constexpr Engine::Color SilverBottomColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Engine::Color GoldTopColor{1.0f, 0.84f, 0.0f, 1.0f};
    static constexpr Engine::Color GoldBottomColor{1.0f, 1.0f, 1.0f, 1.0f};

    // The component on the label's object, added there the first time.
    static Engine::Handle<MembershipNameComponent> On(const Engine::Handle<Engine::Ui::Label>& label);

    // The type that the player's own name shows: that of the highest tier among their running
    // memberships, plain without one (or without the service).
    static std::int32_t PlayerType(const Contracts::IMembershipService* memberships);

    void Initialize(std::int32_t membershipType);
    std::int32_t MembershipType() const { return _activeMembershipType; }

protected:
    void Awake() override;

private:
    void Apply();

    std::int32_t _activeMembershipType = PlainType;
};

} // namespace Quellmark
