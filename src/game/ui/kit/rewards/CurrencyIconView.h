#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace Engine::Ui {
class CanvasGroup;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

class SpriteHandleScope;
struct CurrencyDescriptorConfig;
struct RewardItem;

// One reward or currency on a reward list: the kind's icon from its currency descriptor and the
// amount. The newest request for an icon wins over loads still on their way.
class CurrencyIconView final : public Engine::TemplateBound<CurrencyIconView>
{
public:
    static constexpr std::string_view AmountFormat = "{0:N0}";
    static constexpr std::string_view IconSlotKey = "icon";

    static void DescribeReferences(Engine::ReferenceList<CurrencyIconView>& list);

    // The display row of a kind from the currency descriptor table, read once per table; none for a kind
    // without a row. Throws when no config provider is bound.
    static std::optional<CurrencyDescriptorConfig> TryGetDescriptor(StageRewardType type);

    void SetData(StageRewardType type, std::int32_t amount);
    void SetData(const RewardItem& reward);
    // Counts the shown amount up (or down) to `amount`, then holds it as the current amount.
    Engine::Task<> PlayAmountCountUpAsync(std::int32_t amount, float duration, Engine::OwnerRef owner);

    StageRewardType CurrentType() const { return _currentType; }
    std::int32_t CurrentAmount() const { return _currentAmount; }
    std::int32_t CurrentSourceBoxId() const { return _currentSourceBoxId; }
    const Engine::Handle<Engine::Ui::CanvasGroup>& AppearCanvasGroup() const { return _appearCanvasGroup; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowAmount(std::int32_t amount);
    Engine::Task<> LoadIconAsync(std::int32_t generation, StageRewardType type);

    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _amountText;
    Engine::Handle<Engine::Ui::CanvasGroup> _appearCanvasGroup;

    StageRewardType _currentType = StageRewardType::None;
    std::int32_t _currentAmount = 0;
    std::int32_t _currentSourceBoxId = 0;
    std::int32_t _iconLoadGeneration = 0;
    std::shared_ptr<SpriteHandleScope> _sprites;
};

} // namespace Quellmark
