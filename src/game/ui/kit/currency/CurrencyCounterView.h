#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

enum class Language : std::int32_t;
class SpriteHandleScope;

// One counter of a currency bar, drawn as the lobby HUD's counters are: the currency's icon, the amount
// held on a dark plate and, where the screen sells more of it, a plus button. A tap on the counter
// raises `Clicked` (a screen shows the currency's detail), one on the plus `PlusClicked` (a screen
// opens its shop), each with the counter's currency.
class CurrencyCounterView final : public Engine::TemplateBound<CurrencyCounterView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<CurrencyCounterView>& list);

    StageRewardType Currency() const { return _currency; }
    // Shows the icon that the currency's descriptor names; an unknown currency shows none.
    void SetCurrency(StageRewardType currency);
    void SetAmount(std::int64_t amount);
    void SetPlusVisible(bool visible);

    Engine::CallbackList<void(StageRewardType)> Clicked;
    Engine::CallbackList<void(StageRewardType)> PlusClicked;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The amount's thousands are grouped as the new language groups them.
    void OnLanguageChanged(const Language& previous, const Language& current);
    void OnClicked();
    void OnPlusClicked();
    Engine::Task<> LoadIconAsync(StageRewardType currency, std::string address);

    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _amountText;
    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::Ui::Button> _plusButton;
    std::shared_ptr<SpriteHandleScope> _sprites;
    StageRewardType _currency = StageRewardType::None;
    std::optional<std::int64_t> _amount;
    std::shared_ptr<ILocalizationService> _localization;
};

} // namespace Quellmark
