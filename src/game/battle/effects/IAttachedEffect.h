#pragma once

#include <string_view>

namespace Quellmark {

// A pooled effect that follows an object until it is despawned or its time runs out.
class IAttachedEffect
{
public:
    virtual ~IAttachedEffect() = default;

    virtual void Despawn() = 0;
    // True while the effect exists and plays.
    virtual bool IsActive() const = 0;
    // Nothing once the effect is gone.
    virtual void SetMaterialFloat(std::string_view property, float value) = 0;
};

} // namespace Quellmark
