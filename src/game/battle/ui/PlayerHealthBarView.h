#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"

#include <cstdint>

namespace Engine::Ui {
class Image;
class Label;
class Slider;
} // namespace Engine::Ui

namespace Quellmark {

class PlayerModel;

// The bunker's health bar: the fill follows the hit points in three colour bands, green down through
// yellow to red, and blinks violet while healing is banned. The bunker's board view binds it to the
// run's player model; every reference is optional.
class PlayerHealthBarView final : public Engine::TemplateBound<PlayerHealthBarView>
{
public:
    static constexpr Engine::Color HealthyColor{0.2f, 0.8f, 0.2f, 1.0f};
    static constexpr Engine::Color WarningColor{0.95f, 0.76f, 0.18f, 1.0f};
    static constexpr Engine::Color DangerColor{0.85f, 0.17f, 0.17f, 1.0f};
    static constexpr Engine::Color HealBanColorA{0.62f, 0.12f, 0.85f, 1.0f};
    static constexpr Engine::Color HealBanColorB{0.26f, 0.05f, 0.42f, 1.0f};
    static constexpr float MidThreshold = 0.5f;
    // One full A-and-B cycle; the colour changes every half of it.
    static constexpr float HealBanBlinkInterval = 0.4f;

    PlayerHealthBarView() = default;
    PlayerHealthBarView(const PlayerHealthBarView& other);

    static void DescribeReferences(Engine::ReferenceList<PlayerHealthBarView>& list);

    void Bind(PlayerModel* model);
    void Unbind();
    void SetVisible(bool visible);
    void SetHealth(std::int32_t current, std::int32_t max);
    void SetHealBanActive(bool active);

    // The band colour of a health ratio, clamped to 0..1.
    static Engine::Color HealthColorOf(float ratio);

    float LastRatio() const { return _lastRatio; }
    bool IsHealBanActive() const { return _healBanned; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnHpChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnHealBanChanged(const bool& previous, const bool& current);
    void SetFillColor(Engine::Color color);

    Engine::Handle<Engine::Ui::Slider> _healthSlider;
    Engine::Handle<Engine::Ui::Image> _healthFillImage;
    Engine::Handle<Engine::Ui::Label> _healthText;

    PlayerModel* _model = nullptr;
    bool _healBanned = false;
    float _lastRatio = 0;
};

} // namespace Quellmark
