#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Handle.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine::Ui {
class Label;
}

namespace Quellmark {

class CellListView;
class CountdownView;
class CurrencyIconView;
class PriceButtonView;
struct Price;
struct RewardItem;

// A good for sale, as the shops list them: a single item (`kit/ShopCell`: its icon with the amount, its
// name, the limit's badge and count, and the price button) or a package (`kit/PackageCell`: its name,
// value badge, reward icons, the time left of a timed offer, the purchases left and the price button).
// A sold-out price lays the sold-out cover over the cell. A tap on the price button raises `Clicked`;
// whether it buys, asks or explains is the screen's. The parts that a template leaves out are skipped.
//
//     <Include template="kit/ShopCell" id="goldPackCell"/>
class ShopCellView final : public Engine::TemplateBound<ShopCellView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<ShopCellView>& list);

    // The item's icon, which the screen gives its reward (`SetData`).
    const Engine::Handle<CurrencyIconView>& Icon() const { return _icon; }
    const Engine::Handle<PriceButtonView>& PriceButton() const { return _priceButton; }

    void SetTitle(std::string text);
    // The badge of a limited good ("Weekly Limited") and its count ("Limit 3 per week"); an empty text
    // hides its part.
    void SetLimit(std::string limitedText, std::string countText);
    // The value badge of a package ("+300%"); empty hides it.
    void SetValueText(std::string text);
    // The purchases left of a timed offer; empty hides it.
    void SetPurchasesLeftText(std::string text);
    void ShowRewards(const std::vector<RewardItem>& rewards);
    // Counts down to the end of a timed offer; none hides the countdown.
    void ShowEnd(std::optional<Engine::DateTime> endUtc);
    void SetPrice(Price price);

    Engine::CallbackList<void()> Clicked;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPriceClicked();

    Engine::Handle<PriceButtonView> _priceButton;
    Engine::Handle<CurrencyIconView> _icon;
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::SceneObject> _limitBadge;
    Engine::Handle<Engine::Ui::Label> _limitText;
    Engine::Handle<Engine::Ui::Label> _limitCountText;
    Engine::Handle<Engine::SceneObject> _valueBadge;
    Engine::Handle<Engine::Ui::Label> _valueText;
    Engine::Handle<Engine::Ui::Label> _purchasesLeftText;
    Engine::Handle<CellListView> _rewards;
    Engine::Handle<CountdownView> _countdown;
    Engine::Handle<Engine::SceneObject> _soldOutCover;
};

} // namespace Quellmark
