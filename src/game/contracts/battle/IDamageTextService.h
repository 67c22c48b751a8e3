#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>
#include <string>

namespace Quellmark::Contracts {

// Names an open rolling total of damage; the default names none.
struct DamageTextHandle
{
    std::int32_t Slot = 0;
    std::int32_t Generation = 0;

    static constexpr DamageTextHandle None() { return {}; }
    bool IsValid() const { return Generation != 0; }
    bool operator==(const DamageTextHandle&) const = default;
    bool Equals(const DamageTextHandle& other) const { return *this == other; }
    std::int32_t Hash() const
    {
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(Slot) * 397u) ^
                                         static_cast<std::uint32_t>(Generation));
    }
};

// The floating numbers and words over the fight, coloured by style; the player can switch them off.
class IDamageTextService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IDamageTextService> Declared{"Quellmark.Contracts",
                                                                                    "IDamageTextService"};

    virtual ~IDamageTextService() = default;

    virtual void SetEnabled(bool enabled) = 0;
    virtual void ShowDamageText(std::int32_t damage, Engine::Vector2 position,
                                FloatingTextStyle style = FloatingTextStyle::Damage) = 0;
    // The colour given, with the timing of the style.
    virtual void ShowDamageText(std::int32_t damage, Engine::Vector2 position, Engine::Color color,
                                FloatingTextStyle style) = 0;
    // A word, already in the player's language.
    virtual void ShowLabel(const std::string& text, Engine::Vector2 position, FloatingTextStyle style) = 0;
    virtual DamageTextHandle OpenAccumulatedText(Engine::Vector2 position, FloatingTextStyle style) = 0;
    virtual bool AccumulateDamage(DamageTextHandle handle, std::int32_t addedDamage, Engine::Vector2 position) = 0;
    virtual void CloseAccumulatedText(DamageTextHandle handle) = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void DespawnAll() = 0;
};

} // namespace Quellmark::Contracts
