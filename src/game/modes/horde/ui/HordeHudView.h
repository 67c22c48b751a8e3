#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/ui/kit/battle/BattleHudView.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Engine::Ui {
class Label;
}

namespace Quellmark::Ui {

class HordeUpgradeButtonView;

// The face of the Horde HUD: the wave and its timer, the run's minerals and gas and the row of six
// upgrade cells over what every battle HUD shows (the speed icon, the boss bar, the pause and speed
// buttons). It shows what the Horde HUD hands it and holds no rules.
class HordeHudView final : public Engine::TemplateBound<HordeHudView, BattleHudView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<HordeHudView> Declared{"Quellmark.Ui", "HordeHudView"};
    static constexpr std::string_view BossWaveLabel = BattleHudFace::BossWaveLabel;

    static void DescribeReferences(Engine::ReferenceList<HordeHudView>& list);

    void SetMineral(std::int32_t amount);
    void SetGas(std::int32_t amount);
    // "WAVE 3".
    void SetWave(std::int32_t waveIndex);
    void SetWaveTimer(float remainingSeconds, bool awaitingBoss);
    // None outside the row.
    Engine::Handle<HordeUpgradeButtonView> GetUpgradeButton(std::int32_t index) const;
    static constexpr std::int32_t UpgradeButtonCount() { return 6; }

    const Engine::Handle<Engine::Ui::Label>& WaveTimerText() const { return _waveTimerText; }

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::Label> _waveText;
    Engine::Handle<Engine::Ui::Label> _waveTimerText;
    Engine::Handle<Engine::Ui::Label> _mineralText;
    Engine::Handle<Engine::Ui::Label> _gasText;
    // The cells by kind, gathered at wake into the row in the order of the upgrade kinds.
    Engine::Handle<HordeUpgradeButtonView> _unitUpgrade;
    Engine::Handle<HordeUpgradeButtonView> _speedUpgrade;
    Engine::Handle<HordeUpgradeButtonView> _manaRecoveryUpgrade;
    Engine::Handle<HordeUpgradeButtonView> _criticalUpgrade;
    Engine::Handle<HordeUpgradeButtonView> _mineralDropUpgrade;
    Engine::Handle<HordeUpgradeButtonView> _gasDropUpgrade;
    std::array<Engine::Handle<HordeUpgradeButtonView>, 6> _upgradeButtons;
    std::int32_t _lastWaveTimerSeconds = -1;
};

} // namespace Quellmark::Ui
