#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"

#include <memory>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Image;
class Slider;
} // namespace Engine::Ui

namespace Quellmark {
struct ArkSteampackChangedMessage;
namespace Contracts {
class IArkBunkerAttackService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

// The charge of the bunker gun's steampack in an Ark run: hidden while the gun has none, otherwise a
// bar that fills as it charges and turns blue while it fires. It finds the gun, the broker and the tick
// by itself each time it is shown.
class ArkSteampackGaugeView final : public Engine::TemplateBound<ArkSteampackGaugeView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkSteampackGaugeView> Declared{"Quellmark.Ui",
                                                                                       "ArkSteampackGaugeView"};
    static constexpr Engine::Color ActiveFillColor{0.0f, 100.0f / 255.0f, 226.0f / 255.0f, 1.0f};
    static constexpr Engine::Color InactiveFillColor{198.0f / 255.0f, 140.0f / 255.0f, 27.0f / 255.0f, 1.0f};
    static constexpr float RatioEpsilon = 0.002f;

    static void DescribeReferences(Engine::ReferenceList<ArkSteampackGaugeView>& list);

    bool IsPanelVisible() const { return _panelVisible; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTick(float deltaTime);
    void OnSteampackChanged(const ArkSteampackChangedMessage& message);
    void ApplyActive(bool active, bool force);
    void ApplyRatio(float ratio, bool force);
    void SetPanelVisible(bool visible);
    void ResetVisual();

    Engine::Handle<Engine::SceneObject> _panelRoot;
    Engine::Handle<Engine::Ui::Slider> _slider;
    Engine::Handle<Engine::Ui::Image> _fillImage;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    std::shared_ptr<Tavrik::Services::ITickService> _tickService;
    std::shared_ptr<Contracts::IArkBunkerAttackService> _bunkerAttackService;
    bool _panelVisible = false;
    bool _appliedActive = false;
    float _appliedRatio = 0;
};

} // namespace Quellmark::Ui
