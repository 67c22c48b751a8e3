#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/platform/ads/RewardedAdSheetView.h"

#include <string>

namespace Quellmark {

struct RewardedAdSheetData
{
    static constexpr Tavrik::Services::TypeDeclaration<RewardedAdSheetData> Declared{"Quellmark",
                                                                                     "RewardedAdSheetData"};
    std::string Placement;
    float CountdownSeconds = 3.0f;
    // Once, when the countdown has run out.
    Engine::Callback<void()> OnRewardEarned;
    // Once, when the sheet closes, earned or not.
    Engine::Callback<void()> OnClosed;
};

// The sheet that stands in for a rewarded ad: it says plainly that no ad is shown, counts down the
// seconds to the reward and closes at a tap at any time.
class RewardedAdSheetPresenter final : public Tavrik::UiService::ViewPresenter<RewardedAdSheetView, RewardedAdSheetData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<RewardedAdSheetPresenter> Declared{"Quellmark",
                                                                                          "RewardedAdSheetPresenter"};

    RewardedAdSheetPresenter() = default;
    RewardedAdSheetPresenter(const RewardedAdSheetPresenter& other)
        : ViewPresenter(other)
    {}

    void CloseClicked();

protected:
    void OnOpened() override;
    void OnClosed() override;
    void Update() override;

private:
    void ShowRemaining();

    float _remaining = 0.0f;
    bool _earned = false;
    bool _ended = true;
};

} // namespace Quellmark
