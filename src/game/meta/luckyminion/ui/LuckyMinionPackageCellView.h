#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <string>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
class RedDotView;
} // namespace Quellmark

namespace Quellmark::Ui {

// One ticket package of the event's shop: its title, its tickets, its limit, its price, free label or ad
// label, the free package's dot, and the covers of a sold-out package and of a claim on its way.
class LuckyMinionPackageCellView final : public Engine::TemplateBound<LuckyMinionPackageCellView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<LuckyMinionPackageCellView>& list);

    std::int32_t PackageId() const { return _packageId; }
    void Bind(std::int32_t packageId, const std::string& title, std::int32_t ticketAmount,
              const std::string& priceLabel);
    void SetPriceLabel(const std::string& label);
    void SetProcessing(bool processing);
    void SetAdMode(bool isAd, const std::string& freeLabel);
    void SetRedDotPath(const std::string& nodePath);
    void SetLimit(std::int32_t remainingCount, std::int32_t purchaseLimit, const std::string& limitLabel);
    void SetSoldOut(bool isSoldOut, const std::string& soldOutLabel);
    void SetClickListener(Engine::Callback<void(std::int32_t)> callback);
    void SetTicketIconListener(Engine::Callback<void(std::int32_t)> callback);
    void RemoveClickListener();

protected:
    void OnDestroy() override;

private:
    void OnPurchaseClicked();
    void OnTicketIconClicked(StageRewardType type);

    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<CurrencyIconView> _ticketIcon;
    Engine::Handle<Engine::Ui::Label> _limitText;
    Engine::Handle<Engine::Ui::Button> _purchaseButton;
    Engine::Handle<RedDotView> _freeRedDot;
    Engine::Handle<Engine::Ui::Label> _priceText;
    Engine::Handle<Engine::SceneObject> _adLabelRoot;
    Engine::Handle<Engine::Ui::Label> _adFreeText;
    Engine::Handle<Engine::SceneObject> _soldOutOverlay;
    Engine::Handle<Engine::SceneObject> _processingOverlay;
    Engine::Callback<void(std::int32_t)> _clickCallback;
    Engine::Callback<void(std::int32_t)> _ticketIconCallback;
    std::int32_t _packageId = -1;
    std::int32_t _ticketAmount = 0;
};

} // namespace Quellmark::Ui
