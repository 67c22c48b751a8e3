#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>
#include <string_view>

namespace Engine::Ui {
class RectTransform;
}

namespace Quellmark::Contracts {

// The on-screen rectangle that stands for each tutorial target id now. Screens register their controls
// while they are shown; ids are compared case-sensitively.
class ITutorialTargetRegistry
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ITutorialTargetRegistry> Declared{"Quellmark.Tutorial",
                                                                                         "ITutorialTargetRegistry"};

    virtual ~ITutorialTargetRegistry() = default;

    // An empty id or a dead target is ignored; a later registration replaces an earlier one.
    virtual void Register(std::string targetId, Engine::Handle<Engine::Ui::RectTransform> target) = 0;
    // Only when the id still stands for this very target.
    virtual void Unregister(std::string_view targetId, const Engine::Handle<Engine::Ui::RectTransform>& target) = 0;
    // None for an empty id, an unknown one, or a target that was destroyed.
    virtual Engine::Handle<Engine::Ui::RectTransform> TryGet(std::string_view targetId) const = 0;
};

} // namespace Quellmark::Contracts
