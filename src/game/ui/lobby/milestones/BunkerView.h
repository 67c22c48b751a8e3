#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Animator;
}

namespace Engine::Ui {
class RectTransform;
}

namespace Quellmark::Ui {

// The small bunker that stands on the milestone track: it takes off, is carried along while the track
// scrolls, and lands on the next block.
class BunkerView final : public Engine::TemplateBound<BunkerView>
{
public:
    static constexpr std::string_view TRIGGER_TAKE_OFF = "TakeOff";
    static constexpr std::string_view TRIGGER_LAND = "Land";

    static void DescribeReferences(Engine::ReferenceList<BunkerView>& list);

    float TakeOffDurationSeconds() const { return _takeOffDurationSeconds; }
    float LandDurationSeconds() const { return _landDurationSeconds; }

    void TriggerTakeOff();
    void TriggerLand();
    // Stands in the middle of the rectangle, placed anew.
    void AttachToBlock(const Engine::Handle<Engine::Ui::RectTransform>& rectangle);
    // Moves under the rectangle where it stands on screen.
    void DetachToTransitParent(const Engine::Handle<Engine::Ui::RectTransform>& rectangle);
    Engine::Handle<Engine::SceneObject> ParentObject() const;

private:
    Engine::Handle<Engine::Animator> _animator;
    float _takeOffDurationSeconds = 0.4f;
    float _landDurationSeconds = 0.4f;
};

} // namespace Quellmark::Ui
