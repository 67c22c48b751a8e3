#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/shop/lobby/ui/ShopSectionBase.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
enum class Language : std::int32_t;
} // namespace Quellmark

namespace Quellmark::Shop {

// The relic gacha of the shop tab: today's free draw for a watched ad, with the time to the next UTC
// midnight once it is used, and the draw for one key or, from ten keys on, only the ten draw. The shop
// service draws, takes the keys and saves; the section plays the dig and shows what was found.
class RelicGachaSection final : public Engine::TemplateBound<RelicGachaSection, ShopSectionBase>
{
public:
    static constexpr std::int32_t SingleGachaKeyCost = 1;
    static constexpr std::int32_t TenPullGachaKeyCost = 10;
    static constexpr std::string_view KeyCountMarkupFormat =
        "<size=95%><sprite name=\"icon_hammer_0\">{0}/{1}</size>\n{2}";
    static constexpr std::string_view KeyCountInsufficientMarkupFormat =
        "<size=95%><sprite name=\"icon_hammer_0\"><color=#FF3030>{0}</color>/{1}</size>\n{2}";
    static constexpr std::string_view FreeAdPlacement = "relic_gacha_free_daily";

    static void DescribeReferences(Engine::ReferenceList<RelicGachaSection>& list);

    void Initialize(ShopSectionContext context) override;
    void Cleanup() override;

    Engine::Task<> OnFreeClicked();
    Engine::Task<> OnSingleClicked();
    Engine::Task<> OnTenPullClicked();
    Engine::Task<> OnProbabilityInfoClicked();

    static std::string_view GetKeyCountMarkupFormat(std::int32_t owned, std::int32_t cost);
    // Whole seconds to the next UTC midnight; 0 for none.
    std::int32_t ResolveResetSecondsRemaining() const;

private:
    void RefreshState();
    void ApplyFreeGachaVisual(bool available);
    void UpdateFreeGachaStateText();
    void SetTenPullVisible(bool visible);
    void RefreshKeyCountText();
    std::string GetPullLabel(std::int32_t pullCount) const;
    void SubscribeTick();
    void UnsubscribeTick();
    void OnTick(float deltaTime);
    void OnRelicKeyChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnLanguageChanged(const Language& previous, const Language& current);
    Engine::Task<> ShowResultAsync(std::vector<std::int32_t> relicIds);
    void FreeClicked();
    void SingleClicked();
    void TenPullClicked();
    void ProbabilityInfoClicked();

    Engine::Handle<Engine::Ui::Button> _freeGachaButton;
    Engine::Handle<Engine::Ui::Image> _freeGachaButtonImage;
    // Hidden images that lend the free button its looks while available and once used.
    Engine::Handle<Engine::Ui::Image> _freeGachaAvailableSprite;
    Engine::Handle<Engine::Ui::Image> _freeGachaUsedSprite;
    Engine::Handle<Engine::SceneObject> _freeGachaAdIcon;
    Engine::Handle<Engine::Ui::Button> _singleGachaButton;
    Engine::Handle<Engine::Ui::Button> _tenPullButton;
    Engine::Handle<Engine::SceneObject> _tenPullButtonRoot;
    Engine::Handle<Engine::Ui::Button> _probabilityInfoButton;
    Engine::Handle<Engine::Ui::Label> _freeGachaStateText;
    Engine::Handle<Engine::Ui::Label> _singleGachaCountText;
    Engine::Handle<Engine::Ui::Label> _tenPullGachaCountText;

    std::shared_ptr<Contracts::IShopService> _shopService;
    std::shared_ptr<Tavrik::UiService::IUiService> _uiService;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configsProvider;
    std::shared_ptr<Contracts::IAdService> _adService;
    std::shared_ptr<Tavrik::Services::ITickService> _tickService;
    std::shared_ptr<Tavrik::Services::ITimeService> _timeService;
    std::shared_ptr<IWalletModel> _walletModel;
    std::shared_ptr<Contracts::IToastService> _toastService;
    std::shared_ptr<ILocalizationService> _localizationService;

    bool _tickSubscribed = false;
    bool _isFreeAvailable = false;
    std::int32_t _lastDisplayedSeconds = -1;
    bool _availableTextShown = false;
};

} // namespace Quellmark::Shop
