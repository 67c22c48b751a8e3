/*
 * Shows one cell of the daily shop from values handed in by its owner, and asks no shop rules
 * itself. SetItem comes first for a good: it stores the display index and takes the sold-out cover
 * off, so a purchase must be marked after it. The other setters write one part each and can be
 * repeated on a live cell. Frame sprites are collected once and then chosen by rarity index.
 */
#include "game/shop/lobby/ui/DailyShopCellView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/SampleSprites.h"
#include "game/ui/kit/shop/PriceButtonView.h"

#include <array>

namespace Quellmark::Shop {

namespace {

const Engine::TemplateClassRegistrar<DailyShopCellView> registrar{"DailyShopCellView"};

} // namespace

void DailyShopCellView::DescribeReferences(Engine::ReferenceList<DailyShopCellView>& list)
{
    DescribeCellReferences(list);
    list.Optional("rarityFrameImage", &DailyShopCellView::_rarityFrameImage);
    list.Optional("nameText", &DailyShopCellView::_nameText);
    list.Optional("amountText", &DailyShopCellView::_amountText);
    list.Optional("soldOutOverlay", &DailyShopCellView::_soldOutOverlay);
    list.Optional("redDotView", &DailyShopCellView::_redDotView);
    list.Optional("discountBadgeRoot", &DailyShopCellView::_discountBadgeRoot);
    list.Optional("discountText", &DailyShopCellView::_discountText);
    list.Optional("rarityFrames", &DailyShopCellView::_rarityFrames);
}

void DailyShopCellView::Awake()
{
    // SetRarity fills the same list if it runs before Awake, so whichever comes first collects the
    // sprites and the other keeps them.
    if (_rarityFrameSprites.empty())
        _rarityFrameSprites = SampleSprites::Take(_rarityFrames);
}

bool DailyShopCellView::IsSoldOut() const
{
    // The cover's own active flag is the only record of the sold-out state, so a cell without a
    // cover reports false even after SetSoldOut(true).
    return _soldOutOverlay && _soldOutOverlay->IsActiveSelf();
}

void DailyShopCellView::SetItem(std::int32_t displayIndex, std::int32_t price, StageRewardType priceType)
{
    _productId = displayIndex;
    SetSoldOut(false);
    SetPrice(Price::Of(priceType, price));
}

void DailyShopCellView::SetRarity(int rarityIndex)
{
    if (!_rarityFrameImage)
        return;
    if (_rarityFrameSprites.empty())
        _rarityFrameSprites = SampleSprites::Take(_rarityFrames);
    // An index outside the list or an empty entry hides the frame: with 4 sprites, 0 to 3 can show
    // and 4 or -1 cannot.
    const bool known = rarityIndex >= 0 && rarityIndex < static_cast<int>(_rarityFrameSprites.size()) &&
                       _rarityFrameSprites[static_cast<std::size_t>(rarityIndex)];
    if (known)
        _rarityFrameImage->SetSprite(_rarityFrameSprites[static_cast<std::size_t>(rarityIndex)]);
    _rarityFrameImage->Owner().SetActive(known);
}

void DailyShopCellView::SetRarityFrameEmphasized(bool emphasized)
{
    if (!_rarityFrameImage)
        return;
    // The scale is set outright, not multiplied, so repeated calls do not add up.
    const float scale = emphasized ? EmphasizedRarityFrameScale : DefaultRarityFrameScale;
    _rarityFrameImage->Owner().Transform().SetLocalScale({scale, scale});
}

void DailyShopCellView::SetName(std::string text)
{
    SetPlainText(_nameText, std::move(text));
}

void DailyShopCellView::SetAmount(std::int32_t amount)
{
    // An amount of 1 clears the text, while 1500 reads x1,500 where the language groups thousands
    // with a comma.
    if (amount < 2)
    {
        SetPlainText(_amountText, {});
        return;
    }
    const std::array args{Engine::FormatArg(amount)};
    // Looked up at each call, so a cell bound again after a language change takes the new number
    // format.
    auto localization = Tavrik::Services::MainInstaller::ResolveOrNull<ILocalizationService>();
    SetPlainText(_amountText, localization ? Engine::FormatComposite(_amountFormat, args, localization->NumberFormat())
                                           : Engine::FormatComposite(_amountFormat, args));
}

void DailyShopCellView::SetPrice(Price price)
{
    if (PriceButton())
        PriceButton()->SetPrice(std::move(price));
}

void DailyShopCellView::SetDiscountBadge(std::int32_t percent, std::string label)
{
    SetPartActive(_discountBadgeRoot, percent > 0);
    if (percent > 0)
        SetPlainText(_discountText, std::move(label));
}

void DailyShopCellView::SetSoldOut(bool soldOut)
{
    SetPartActive(_soldOutOverlay, soldOut);
}

void DailyShopCellView::SetRedDotPath(std::string path)
{
    if (_redDotView)
        _redDotView->SetNodePath(std::move(path));
}

} // namespace Quellmark::Shop
