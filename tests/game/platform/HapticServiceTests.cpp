/*
 * Plays haptic patterns by id into a recording vibration device and compares the pulses, each a
 * duration followed by an amplitude. Patterns come from the built-in set or from config rows the
 * test adds before it creates the service, and the settings' vibration switch is consulted at each
 * play.
 */
#include "game/platform/haptics/HapticService.h"

#include "FakeGameSettingsModel.h"
#include "engine/device/Vibration.h"
#include "framework/data/ConfigsProvider.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using Pulse = Engine::RecordingVibration::Pulse;

class HapticServiceTest : public ::testing::Test
{
protected:
    // Keys the rows by position, not by their id, so rows with an empty or repeated id can be
    // added as well.
    void AddRows(std::vector<HapticConfig> rows)
    {
        std::int32_t position = 0;
        _configs.AddConfigs<HapticConfig>([&position](const HapticConfig&) { return position++; }, rows);
    }

    Testing::FakeGameSettingsModel _settings;
    Tavrik::DataExtensions::ConfigsProvider _configs;
    Engine::RecordingVibration _vibration;
};

// Four plays give two pulses: the one made with the switch off is dropped, not kept for later, and
// one id has no pattern without a table row.
TEST_F(HapticServiceTest, PlaysBuiltInPatternsWhileVibrationIsOn)
{
    HapticService haptics(&_configs, _settings, &_vibration);
    haptics.Play(HapticIds::Weak);
    haptics.Play(HapticIds::HordeUpgradePress);
    _settings.VibrationEnabled().SetValue(false);
    haptics.Play(HapticIds::Weak);
    _settings.VibrationEnabled().SetValue(true);
    haptics.Play(HapticIds::SkillCreateG6);
    EXPECT_EQ(_vibration.Pulses(), (std::vector<Pulse>{{10, 50}, {70, 210}}));
}

TEST_F(HapticServiceTest, TableRowsReplaceAndAddPatternsWithTheAmplitudeHeldInRange)
{
    // Amplitude 0 is raised to 1 and 300 is cut to 255. The row without an id and the one with
    // duration 0 give no pulse.
    AddRows({{"Weak", HapticIosStyle::Light, 1, 0, 20},
             {"HordeUpgradePress", HapticIosStyle::Soft, 1, 300, 15},
             {"", HapticIosStyle::Soft, 1, 100, 100},
             {"Medium", HapticIosStyle::Soft, 1, 100, 0}});
    HapticService haptics(&_configs, _settings, &_vibration);
    haptics.Play(HapticIds::Weak);
    haptics.Play(HapticIds::HordeUpgradePress);
    haptics.Play(HapticIds::Medium);
    haptics.Play("");
    EXPECT_EQ(_vibration.Pulses(), (std::vector<Pulse>{{20, 1}, {15, 255}}));
}

TEST_F(HapticServiceTest, TheDefaultVibrationFollowsTheSwitch)
{
    VibrationService vibration(_settings, &_vibration);
    vibration.Vibrate();
    _settings.VibrationEnabled().SetValue(false);
    vibration.Vibrate();
    // The default vibration is recorded as a pulse of zeros, so one entry means the second call
    // was held back.
    EXPECT_EQ(_vibration.Pulses(), (std::vector<Pulse>{{0, 0}}));
}

} // namespace
