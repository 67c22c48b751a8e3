#include "game/platform/ads/RewardedAdSheetView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Quellmark {

void RewardedAdSheetView::DescribeReferences(Engine::ReferenceList<RewardedAdSheetView>& list)
{
    list.Required("placementText", &RewardedAdSheetView::_placementText);
    list.Required("statusText", &RewardedAdSheetView::_statusText);
    list.Required("closeButton", &RewardedAdSheetView::_closeButton);
}

void RewardedAdSheetView::SetPlacement(std::string text)
{
    // Rich text is turned off first, so markup characters in a placement's text show as plain
    // characters.
    _placementText->SetRichText(false);
    _placementText->SetText(std::move(text));
}

void RewardedAdSheetView::SetStatus(std::string text)
{
    _statusText->SetText(std::move(text));
}

} // namespace Quellmark
