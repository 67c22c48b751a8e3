/*
 * Keeps what one unit button needs between calls: the scene parts bound from the template, the id
 * and callback for a tap, the overlay texts already looked up, and a colour for each state. The
 * owner calls Initialize first, then passes in counts and states as they change, and calls Cleanup
 * at the end. The button makes no summon decision itself, since canSummon and isSummoned both come
 * from the caller.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// One unit's button in the unit panel: its icon, the held-against-required count of the skills it
// needs, a mark while selected, and an overlay that says whether a second tap summons it.
class UnitButtonView final : public Engine::TemplateBound<UnitButtonView>
{
public:
    // Channels are written as 0 to 255 values divided by 255, with full alpha: 39, 238, 29 becomes
    // about 0.15, 0.93, 0.11. The f suffix keeps the division from being an integer one, which
    // would give 0.
    static constexpr Engine::Color DefaultSummonableTextColor{39 / 255.0f, 238 / 255.0f, 29 / 255.0f, 1};
    static constexpr Engine::Color DefaultUnsummonableTextColor{94 / 255.0f, 132 / 255.0f, 189 / 255.0f, 1};
    static constexpr Engine::Color DefaultSummonableBackgroundColor{1, 1, 1, 1};
    static constexpr Engine::Color DefaultUnsummonableBackgroundColor{126 / 255.0f, 126 / 255.0f, 126 / 255.0f, 1};
    static constexpr Engine::Color DefaultSummonableOverlayTextColor{39 / 255.0f, 238 / 255.0f, 29 / 255.0f, 1};
    static constexpr Engine::Color DefaultUnsummonableOverlayTextColor{238 / 255.0f, 39 / 255.0f, 39 / 255.0f, 1};
    static constexpr Engine::Color DefaultSummonedOverlayTextColor{126 / 255.0f, 126 / 255.0f, 126 / 255.0f, 1};

    static void DescribeReferences(Engine::ReferenceList<UnitButtonView>& list);

    void Initialize(std::int32_t unitConfigId, Engine::Callback<void(std::int32_t)> onClicked);
    void Cleanup();
    void SetIcon(std::shared_ptr<Engine::Sprite> sprite);
    void UpdateRequirement(std::int32_t ownedCount, std::int32_t requiredCount, bool canSummon);
    void SetState(bool isSelected, bool canSummon, bool isSummoned);
    std::int32_t UnitConfigId() const { return _unitConfigId; }
    const Engine::Handle<Engine::Ui::Button>& Button() const { return _button; }

private:
    void HandleClick();
    // Each cache must always be paired with the same key, because a filled cache ignores the key.
    // The returned reference points into the cache, so it lasts only while that optional keeps its
    // value.
    const std::string& OverlayText(std::optional<std::string>& cache, std::string_view key);

    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _requirementText;
    Engine::Handle<Engine::SceneObject> _selectedIndicator;
    Engine::Handle<Engine::Ui::Image> _backgroundImage;
    Engine::Handle<Engine::SceneObject> _overlayRoot;
    Engine::Handle<Engine::Ui::Label> _overlayText;
    // Stays 0 until Initialize; it is the value handed to the callback on a tap.
    std::int32_t _unitConfigId = 0;
    Engine::Callback<void(std::int32_t)> _onClicked;
    // An empty optional means the text has not been looked up yet, which is different from a
    // lookup that gave an empty string.
    std::optional<std::string> _summonText;
    std::optional<std::string> _unavailableText;
    std::optional<std::string> _summonedText;
    // Resolved when the first overlay text is needed, then shared by all three texts.
    std::shared_ptr<ILocalizationService> _localization;
    // UpdateRequirement and SetState read these per-button copies, not the constants above.
    Engine::Color _summonableTextColor = DefaultSummonableTextColor;
    Engine::Color _unsummonableTextColor = DefaultUnsummonableTextColor;
    Engine::Color _summonableBackgroundColor = DefaultSummonableBackgroundColor;
    Engine::Color _unsummonableBackgroundColor = DefaultUnsummonableBackgroundColor;
    Engine::Color _summonableOverlayTextColor = DefaultSummonableOverlayTextColor;
    Engine::Color _unsummonableOverlayTextColor = DefaultUnsummonableOverlayTextColor;
    Engine::Color _summonedOverlayTextColor = DefaultSummonedOverlayTextColor;
};

} // namespace Quellmark::Ui
