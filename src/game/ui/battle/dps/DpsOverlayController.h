#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector2.h"
#include "engine/render/PixelRect.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/battle/stats/DpsSourceSnapshot.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class IDpsTrackingService;
class SpriteHandleScope;
enum class Language : std::int32_t;
} // namespace Quellmark

namespace Quellmark::Ui {

class DpsOverlaySectionView;

// The measures of the overlay's button and panel on the 1440-wide canvas.
struct DpsOverlayStyles
{
    static constexpr float FabHeight = 128;
    static constexpr float FabTopMargin = 81;
    static constexpr float FabRightMargin = 51;
    static constexpr float PanelGap = 11;
};

// The damage overlay of a battle: a small button in the top right corner that opens a ranking of the
// run's damage sources, the skills in a normal run and the units in Ark and Horde runs, each with its
// total damage and damage per second, refreshed every 300 ms while it is open.
class DpsOverlayController final : public Engine::TemplateBound<DpsOverlayController>
{
public:
    static constexpr float ReferenceWidth = 1440;
    static constexpr int TickIntervalMs = 300;
    static constexpr std::string_view FallbackTitle = "데미지 현황";
    static constexpr std::string_view FallbackSkill = "기술";
    static constexpr std::string_view FallbackUnit = "유닛";
    static constexpr std::string_view FallbackTotal = "총피해";
    static constexpr std::string_view FallbackDps = "DPS";
    static constexpr std::string_view FallbackEmptySkill = "기록된 기술 피해가 없습니다.";
    static constexpr std::string_view FallbackEmptyUnit = "기록된 유닛 피해가 없습니다.";

    // Largest total first.
    struct DamageDescOrder
    {
        bool operator()(const DpsSourceSnapshot& a, const DpsSourceSnapshot& b) const
        {
            return b.TotalDamage < a.TotalDamage;
        }
    };

    static void DescribeReferences(Engine::ReferenceList<DpsOverlayController>& list);

    void TogglePanel();
    void SwitchTab(bool skill);
    void Refresh(IDpsTrackingService& service);
    bool IsPanelOpen() const;
    bool SkillHidden() const { return _skillHidden; }

    // The top and right insets (x, y) of the safe area on a screen of the given size, in canvas units;
    // the safe area's origin is the bottom left corner.
    static Engine::Vector2 SafeAreaInsets(Engine::PixelSize screen, Engine::PixelRect safeArea);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Bind();
    void ApplySafeArea();
    void ApplyLocalization();
    void OnLanguageChanged(const Language& previous, const Language& current);
    void ScheduleNextTick();
    void Tick();
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> EnsureConfigs();
    std::string Text(std::string_view key, std::string_view fallback) const;
    std::shared_ptr<Engine::Sprite> ResolveSkillIcon(std::int32_t configId);
    std::shared_ptr<Engine::Sprite> ResolveUnitIcon(std::int32_t configId);
    std::shared_ptr<Engine::Sprite> ResolveSkillFrame(std::int32_t configId);
    std::shared_ptr<Engine::Sprite> GetOrRequestIcon(const std::string& address);

    Engine::Handle<Engine::Ui::Button> _fab;
    Engine::Handle<Engine::SceneObject> _fabOpen;
    Engine::Handle<Engine::SceneObject> _panel;
    Engine::Handle<Engine::Ui::Label> _title;
    Engine::Handle<Engine::SceneObject> _tabBar;
    Engine::Handle<DpsOverlaySectionView> _skillSection;
    Engine::Handle<DpsOverlaySectionView> _unitSection;
    Engine::Handle<Engine::Ui::Button> _skillTabButton;
    Engine::Handle<Engine::Ui::Button> _unitTabButton;
    Engine::Handle<Engine::Ui::Label> _skillTabLabel;
    Engine::Handle<Engine::Ui::Label> _unitTabLabel;
    Engine::Handle<Engine::Ui::Button> _closeButton;

    bool _bound = false;
    // The real time, since the loop began, of the next refresh: the frame's own check rather than a
    // timed wait, which would make a wait of the loop's every 300 ms of the run.
    double _nextTickAt = 0;
    bool _skillHidden = false;
    // Held weakly: the overlay's object can outlive the services at shutdown.
    std::weak_ptr<IDpsTrackingService> _service;
    std::weak_ptr<Tavrik::DataExtensions::IConfigsProvider> _configsProvider;
    std::weak_ptr<ILocalizationService> _localization;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::unordered_map<std::int32_t, std::string> _skillIconAddressCache;
    std::unordered_map<std::int32_t, std::string> _unitIconAddressCache;
    std::unordered_map<std::int32_t, std::string> _skillFrameAddressCache;
    std::unordered_set<std::string> _requestedIcons;
    std::vector<DpsSourceSnapshot> _skillSnapshotBuffer;
    std::vector<DpsSourceSnapshot> _unitSnapshotBuffer;
};

} // namespace Quellmark::Ui
