#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <string_view>

namespace Engine::Ui {
class Button;
}

namespace Quellmark {
class PriceButtonView;
class RedDotView;
namespace Modes {
class IArkGachaService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

// The shop tab's two Ark gachas, normal and special, each drawn for its currency or for one key, with
// their prices, the dots of the four draws and the way to each gacha's rates. The currency draws show
// once Ark stage 20 is cleared. A successful draw holds every draw until the popup reports that its
// pick has closed.
class ArkShopGachaSectionView final : public Engine::TemplateBound<ArkShopGachaSectionView>
{
public:
    static constexpr std::int32_t NormalGachaId = 1;
    static constexpr std::int32_t SpecialGachaId = 2;
    static constexpr std::string_view NormalGoldDotPath = "Root/Lobby/Dungeon/Ark/Shop/ShopTab/NormalGold";
    static constexpr std::string_view NormalKeyDotPath = "Root/Lobby/Dungeon/Ark/Shop/ShopTab/NormalKey";
    static constexpr std::string_view SpecialGemDotPath = "Root/Lobby/Dungeon/Ark/Shop/ShopTab/SpecialGem";
    static constexpr std::string_view SpecialKeyDotPath = "Root/Lobby/Dungeon/Ark/Shop/ShopTab/SpecialKey";

    static void DescribeReferences(Engine::ReferenceList<ArkShopGachaSectionView>& list);

    // Without a service the section hides.
    void Initialize(Modes::IArkGachaService* gachaService);
    void Refresh();
    // The draw's pick has closed: the draws take taps again.
    void EndDraw();
    void Cleanup();
    bool IsCurrencyDrawUnlocked() const;
    bool IsDrawing() const { return _isDrawing; }

    Engine::CallbackList<void(std::int32_t)> DrawSucceeded;
    Engine::CallbackList<void(std::int32_t)> RateRequested;

protected:
    void OnDestroy() override;

private:
    void WireListeners();
    void ApplyRedDotPaths();
    void TryDraw(std::int32_t gachaId, bool useKey);
    void ShowCost(const Engine::Handle<PriceButtonView>& button, std::int32_t gachaId, bool useKey);
    void OnNormalGoldClicked();
    void OnNormalKeyClicked();
    void OnSpecialGemClicked();
    void OnSpecialKeyClicked();
    void OnNormalRateClicked();
    void OnSpecialRateClicked();

    Engine::Handle<PriceButtonView> _normalGoldButton;
    Engine::Handle<PriceButtonView> _normalKeyButton;
    Engine::Handle<PriceButtonView> _specialGemButton;
    Engine::Handle<PriceButtonView> _specialKeyButton;
    Engine::Handle<Engine::Ui::Button> _normalRateButton;
    Engine::Handle<Engine::Ui::Button> _specialRateButton;
    Engine::Handle<RedDotView> _normalGoldRedDot;
    Engine::Handle<RedDotView> _normalKeyRedDot;
    Engine::Handle<RedDotView> _specialGemRedDot;
    Engine::Handle<RedDotView> _specialKeyRedDot;
    Modes::IArkGachaService* _gachaService = nullptr;
    bool _listenersWired = false;
    bool _isDrawing = false;
};

} // namespace Quellmark::Ui
