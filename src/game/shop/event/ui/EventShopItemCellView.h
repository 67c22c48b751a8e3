#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine
namespace Engine::Ui {
class Button;
class CanvasGroup;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

class SpriteHandleScope;
struct EventShopConfig;

namespace Ui {

// One event shop item: its name, what it gives with its icon in the frame of its rarity, what it costs
// and the purchases left. A skin selection box shows the chosen skin, or a plus until one is chosen; a
// tap on the icon shows the box, the random box or the currency it gives. A sold-out item lies under
// its overlay.
class EventShopItemCellView final : public Engine::TemplateBound<EventShopItemCellView>
{
public:
    static constexpr std::string_view CostIconSlotKey = "costIcon";
    static constexpr std::string_view RewardIconSlotKey = "rewardIcon";
    // The most that a long name makes its row taller: room for its second line at the rows' type size.
    static constexpr float MaxNameGrowth = 60;

    static void DescribeReferences(Engine::ReferenceList<EventShopItemCellView>& list);

    std::int32_t ItemId() const { return _itemId; }
    // The cell's own group, added on first need, through which its entrance fades it in.
    Engine::Handle<Engine::Ui::CanvasGroup> EntranceCanvasGroup();

    // Whether a name that takes two lines makes the row taller (FitNameHeight); off, every row keeps the
    // template's height and a long name shrinks to fit it.
    void SetTallForLongName(bool tall) { _tallForLongName = tall; }
    void Setup(const EventShopConfig& row, std::string itemName, std::string costText, std::string limitText,
               bool canPurchase, Engine::Callback<void(std::int32_t)> onPurchase);
    void ConfigureRewardBox(std::string iconAddress, std::int32_t rarityIndex,
                            Engine::Callback<void(std::int32_t)> onSelectBox);
    void PrepareEntrance();
    void ResetEntrance();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetRarity(std::int32_t index);
    void LoadIcon(std::shared_ptr<SpriteHandleScope>& scope, std::string_view slotKey, std::string address,
                  const Engine::Handle<Engine::Ui::Image>& image);
    void OnPurchaseClicked();
    void OnSelectionClicked();
    void FitNameHeight();

    Engine::Handle<Engine::Ui::Label> _itemNameText;
    Engine::Handle<Engine::Ui::Label> _rewardAmountText;
    Engine::Handle<Engine::Ui::Label> _costText;
    Engine::Handle<Engine::Ui::Label> _limitText;
    Engine::Handle<Engine::Ui::Image> _rewardIconImage;
    Engine::Handle<Engine::Ui::Image> _rarityFrameImage;
    // Its child images, in reward rarity order, are the frame table.
    Engine::Handle<Engine::SceneObject> _rarityFrameSprites;
    std::vector<std::shared_ptr<Engine::Sprite>> _frameTable;
    Engine::Handle<Engine::Ui::Image> _costIconImage;
    Engine::Handle<Engine::Ui::Button> _selectionButton;
    Engine::Handle<Engine::SceneObject> _plusMarkObject;
    Engine::Handle<Engine::Ui::Button> _purchaseButton;
    Engine::Handle<Engine::Ui::Button> _adButton;
    Engine::Handle<Engine::Ui::Button> _freeButton;
    Engine::Handle<Engine::SceneObject> _disabledOverlay;

    std::int32_t _itemId = 0;
    StageRewardType _rewardType = StageRewardType::None;
    bool _isSelectionBox = false;
    std::int32_t _randomBoxId = 0;
    Engine::Callback<void(std::int32_t)> _onPurchase;
    Engine::Callback<void(std::int32_t)> _onSelectBox;
    std::shared_ptr<SpriteHandleScope> _costIconSprites;
    std::shared_ptr<SpriteHandleScope> _rewardIconSprites;
    Engine::Handle<Engine::Ui::CanvasGroup> _entranceCanvasGroup;
    // The template's heights of the name's box and of the row, taken before a name first grows them.
    std::optional<float> _nameBaseHeight;
    std::optional<float> _rowBaseHeight;
    bool _tallForLongName = false;
};

} // namespace Ui
} // namespace Quellmark
