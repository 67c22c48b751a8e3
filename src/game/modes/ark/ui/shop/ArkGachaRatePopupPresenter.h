#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/modes/ArkShopScreens.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class GachaProbabilitySlot;
struct ArkGachaConfig;
} // namespace Quellmark

namespace Quellmark::Ui {

// The rate popup's face: the three buckets' rows of the kit's probability list under the popup's title.
class ArkGachaRatePopupView final : public Engine::TemplateBound<ArkGachaRatePopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkGachaRatePopupView> Declared{"Quellmark.Ui",
                                                                                       "ArkGachaRatePopupView"};
    static void DescribeReferences(Engine::ReferenceList<ArkGachaRatePopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;

    void SetTitle(std::string text);
    // A row's label and its rate; an empty rate leaves the rate blank.
    void SetCommonRow(std::string label, std::string rate);
    void SetPromotionRow(std::string label, std::string rate);
    void SetModuleRow(std::string label, std::string rate);

private:
    static constexpr std::string_view CommonIcon = "ark_gacha_rate_common";
    static constexpr std::string_view PromotionIcon = "ark_gacha_rate_promotion";
    static constexpr std::string_view ModuleIcon = "ark_module_default";

    static void SetRow(const Engine::Handle<GachaProbabilitySlot>& row, int index, std::string label, std::string rate,
                       std::string_view icon);

    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<GachaProbabilitySlot> _commonRow;
    Engine::Handle<GachaProbabilitySlot> _promotionRow;
    Engine::Handle<GachaProbabilitySlot> _moduleRow;
};

// The chances of one Ark gacha's three candidate buckets, common cards, promotion cards and modules: each
// bucket's weight as a share of the three, with two decimals. Nothing about single cards or modules.
class ArkGachaRatePopupPresenter final
    : public Tavrik::UiService::ViewPresenter<ArkGachaRatePopupView, Contracts::ArkGachaRatePopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkGachaRatePopupPresenter> Declared{
        "Quellmark.Ui", "ArkGachaRatePopupPresenter"};

    static constexpr std::int32_t SpecialGachaId = 2;

    // "70.00%" for a weight of 70 in 100; empty without a positive total.
    static std::string FormatRate(std::int32_t weight, std::int32_t total);

protected:
    void OnInitialized() override;
    void OnOpened() override;

private:
    void OnCloseClicked();
    std::string Text(std::string_view key) const;

    Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
    const ILocalizationService* _localization = nullptr;
};

} // namespace Quellmark::Ui
