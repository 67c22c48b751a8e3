#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine::Ui {
class Label;
}

namespace Quellmark {

// Lets taps through a description label except on its links, so that a button under the text still
// takes them.
class GlossaryLinkRaycastFilter final : public Engine::Component
{
public:
    GlossaryLinkRaycastFilter() = default;
    GlossaryLinkRaycastFilter(const GlossaryLinkRaycastFilter& other);

    // A point in the label's rectangle, as touch filters take it.
    bool IsHit(Engine::Vector2 local);

protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Handle<Engine::Ui::Label> _label;
};

} // namespace Quellmark
