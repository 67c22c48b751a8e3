#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/contracts/tutorial/TutorialTargetId.h"

#include <memory>
#include <string>

namespace Engine::Ui {
class RectTransform;
}

namespace Quellmark {

namespace Contracts {
class ITutorialTargetRegistry;
}

// Registers its element's rectangle as the tutorial target of a text id while it is enabled.
class TutorialTargetView final : public Engine::Component
{
public:
    TutorialTargetView() = default;
    TutorialTargetView(const TutorialTargetView&) = default;

    const std::string& TargetId() const { return _targetId; }
    void SetTargetId(std::string targetId);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _targetId;
    std::weak_ptr<Contracts::ITutorialTargetRegistry> _registry;
};

// Registers its element's rectangle as one of the fixed tutorial targets while it is enabled; a
// template puts it on a control as <TutorialTarget target="ActionBar_GachaCreate"/>, stretched over it.
class TutorialTargetMarker final : public Engine::Component
{
public:
    TutorialTargetMarker() = default;
    TutorialTargetMarker(const TutorialTargetMarker&) = default;

    Contracts::TutorialTargetId TargetId() const { return _targetId; }
    // Registers again at once when the marker is shown.
    void SetTargetId(Contracts::TutorialTargetId targetId);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RegisterNow();
    void UnregisterNow();

    Contracts::TutorialTargetId _targetId = Contracts::TutorialTargetId::None;
    std::weak_ptr<Contracts::ITutorialTargetRegistry> _registry;
    bool _registered = false;
};

// The <TutorialTarget> element.
void RegisterTutorialTargetElement();

} // namespace Quellmark
