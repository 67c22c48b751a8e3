#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/battle/ui/IGameplayOcclusion.h"
#include "game/data/types/CombatTypes.h"
#include "game/ui/kit/ResourceTextFormatter.h"
#include "game/ui/kit/battle/BattleHudFace.h"

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
struct Sprite;
}

namespace Engine::Ui {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

class ResourceGainLabel;

// The face of the battle HUD: wave and timer, minerals and gas with their floating gains, the held
// skill count per element, the pause and speed buttons, the boss bar, the overdrive glow and the
// wave box that rides above an open action-bar panel. It also tells the battle camera where the
// bottom panel begins and where the whole bottom stack ends. It shows what the HUD presenter hands it and holds no
// rules.
class HudView final : public Engine::TemplateBound<HudView>, public IGameplayOcclusion
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<HudView> Declared{"Quellmark.Ui", "HudView"};

    static constexpr std::string_view BossWaveLabel = BattleHudFace::BossWaveLabel;
    static constexpr std::string_view SkillCountFullColorHex = "#FF0000";
    static constexpr float BlinkThresholdSeconds = BattleHudFace::BlinkThresholdSeconds;
    static constexpr float BlinkIntervalSeconds = BattleHudFace::BlinkIntervalSeconds;

    static void DescribeReferences(Engine::ReferenceList<HudView>& list);

    void SetWave(std::int32_t waveIndex);
    void SetMineral(std::int32_t amount);
    void SetGas(std::int32_t amount);
    void SetSkillCount(std::int32_t current, std::int32_t max);
    void SetElementSkillCount(ElementType element, std::int32_t count);
    void SetWaveTimer(float remainingSeconds, bool awaitingBoss);
    void SetPauseListener(Engine::Callback<void()> callback);
    void SetSpeedListener(Engine::Callback<void()> callback);
    void RemoveTimeControlListeners();
    void SetSpeedStep(std::int32_t stepIndex);
    void SetTimeControlButtonsVisible(bool visible);
    void SetBossHealthVisible(bool visible);
    void SetBossHealth(std::int64_t current, std::int64_t max);
    void SetOverdriveFeverActive(bool active);
    void SetWaveBoxPanelOffset(float panelHeight);
    float GetBottomPanelSafeAreaOffsetY() const;
    float GetBottomOcclusionTopWorldY(const Engine::Camera* worldCamera) const override;
    float GetBottomHudTopWorldY(const Engine::Camera* worldCamera) const override;
    float GetTopHudBottomWorldY(const Engine::Camera* worldCamera) const override;
    void ShowResourceGain(ResourceIconType type, std::int32_t amount);

    // The timer text for a remaining time: whole seconds rounded up, as mm:ss.
    static std::string FormatTimer(float remainingSeconds);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    struct GainChannel
    {
        ResourceIconType Type = ResourceIconType::Mineral;
        Engine::Handle<Engine::Ui::RectTransform> Anchor;
        std::deque<std::int32_t> PendingAmounts;
        float LastSpawnTime = -std::numeric_limits<float>::infinity();
    };

    void OnPauseClicked();
    void OnSpeedClicked();
    GainChannel* FindChannel(ResourceIconType type);
    Engine::Handle<ResourceGainLabel> CreateLabel();
    void SpawnGain(GainChannel& channel, std::int32_t amount);
    void ReleaseLabel(Engine::Handle<ResourceGainLabel> label);

    Engine::Handle<Engine::Ui::Label> _waveText;
    Engine::Handle<Engine::Ui::Label> _mineralText;
    Engine::Handle<Engine::Ui::Label> _gasText;
    Engine::Handle<Engine::Ui::Label> _spellCountText;
    Engine::Handle<Engine::Ui::Label> _fireSkillCountText;
    Engine::Handle<Engine::Ui::Label> _iceSkillCountText;
    Engine::Handle<Engine::Ui::Label> _lightningSkillCountText;
    Engine::Handle<Engine::Ui::Label> _waveTimerText;
    Engine::Handle<Engine::Ui::Button> _pauseButton;
    Engine::Handle<Engine::Ui::Button> _speedButton;
    Engine::Handle<Engine::Ui::Image> _speedIcon;
    // The sprites of the speed steps come from these hidden images, in step order.
    Engine::Handle<Engine::Ui::Image> _speedIconStep0;
    Engine::Handle<Engine::Ui::Image> _speedIconStep1;
    Engine::Handle<Engine::SceneObject> _bossHpRoot;
    // Drawn as a filled bar.
    Engine::Handle<Engine::Ui::Image> _bossHpSlider;
    Engine::Handle<Engine::SceneObject> _overdriveFeverVfx;
    Engine::Handle<Engine::Ui::RectTransform> _waveBoxRect;
    Engine::Handle<Engine::Ui::RectTransform> _bottomPanelRect;
    Engine::Handle<Engine::Ui::RectTransform> _bottomOcclusionExcludedRect;
    Engine::Handle<Engine::Ui::RectTransform> _bottomSafeAreaRect;
    Engine::Handle<Engine::Ui::RectTransform> _resourceGainContainer;
    Engine::Handle<Engine::Ui::RectTransform> _mineralGainSpawnAnchor;
    Engine::Handle<Engine::Ui::RectTransform> _gasGainSpawnAnchor;
    Engine::Handle<ResourceGainLabel> _resourceGainTemplate;

    float _waveBoxExpandedExtraMargin = 20;
    float _resourceGainStaggerSeconds = 0.06f;
    std::int32_t _resourceGainPrewarmCount = 12;

    std::vector<std::shared_ptr<Engine::Sprite>> _speedIcons;
    Engine::Callback<void()> _pauseCallback;
    Engine::Callback<void()> _speedCallback;
    Engine::Vector2 _waveBoxBasePosition;
    bool _waveBoxBaseCaptured = false;
    std::int32_t _lastWaveTimerSeconds = -1;
    std::deque<Engine::Handle<ResourceGainLabel>> _gainPool;
    std::vector<Engine::Handle<ResourceGainLabel>> _activeGains;
    std::vector<GainChannel> _gainChannels;
};

} // namespace Quellmark::Ui
