#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/assets/TemplateElements.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

// What a <Box> was built with.
class Probe : public Engine::Component
{
public:
    Engine::Vector2 Size;
    Engine::Color Tint;
    std::string Label;
    int Count = 0;
    bool Visible = false;
    float Gap = 0;
    float Width = 0;
    std::string Align;
    std::shared_ptr<Engine::Sprite> Icon;
};

class Marker : public Engine::Component
{};

// Notes in Awake which of its references were already bound.
class ProbeView final : public Engine::TemplateBound<ProbeView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<ProbeView>& list);

    Engine::Handle<Marker> Confirm;
    Engine::Handle<Engine::SceneObject> Icon;
    Engine::Handle<class CellView> Cell;
    bool ConfirmBoundAtAwake = false;
    static inline int Awakened = 0;

protected:
    void Awake() override;
};

class CellView final : public Engine::TemplateBound<CellView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<CellView>& list);
    Engine::Handle<Marker> Title;
    // A value that the template may set; -1 when it does not.
    int Slot = -1;
    int SlotAtAwake = 0;
    // A text that the template may set; "none" when it does not.
    std::string Caption = "none";
    std::string CaptionAtAwake;

protected:
    void Awake() override
    {
        SlotAtAwake = Slot;
        CaptionAtAwake = Caption;
    }
};

// Registers <Box>, <Marker> and <Panel> and the classes above, once per test binary.
void RegisterTestElements();

} // namespace Testing
