#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {
struct UnitConfig;
}

namespace Quellmark::Ui {

class UnitButtonView;

// The unit panel above the action bar: one button per unit that can join this run, built from the
// button template, and the count of units on the board against how many may be.
class UnitPanelView final : public Engine::TemplateBound<UnitPanelView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<UnitPanelView> Declared{"Quellmark.Ui", "UnitPanelView"};

    // A built button's id: this prefix and the unit config id.
    static constexpr std::string_view ButtonIdPrefix = "unitButton";
    static constexpr std::int32_t TutorialUnitId = 1;

    static void DescribeReferences(Engine::ReferenceList<UnitPanelView>& list);

    void BuildButtons(std::span<const UnitConfig> configs, Engine::Callback<void(std::int32_t)> onUnitClicked);
    void ClearButtons();
    Engine::Handle<Engine::Ui::RectTransform> GetButtonRect(std::int32_t unitConfigId) const;
    void UpdateRequirements(std::span<const std::int32_t> ownedCounts, std::span<const std::int32_t> requiredCounts,
                            const std::vector<bool>& canSummonFlags);
    void UpdateStates(const std::vector<bool>& selectedFlags, const std::vector<bool>& canSummonFlags,
                      const std::vector<bool>& summonedFlags);
    void UpdateSummonCount(std::int32_t currentCount, std::int32_t maxCount);
    void UpdateIcons(std::span<const std::shared_ptr<Engine::Sprite>> sprites);
    const std::vector<Engine::Handle<UnitButtonView>>& Buttons() const { return _buttons; }

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::RectTransform> _buttonContainer;
    Engine::Handle<UnitButtonView> _buttonPrefab;
    Engine::Handle<Engine::Ui::Label> _summonCountText;
    std::vector<Engine::Handle<UnitButtonView>> _buttons;
};

} // namespace Quellmark::Ui
