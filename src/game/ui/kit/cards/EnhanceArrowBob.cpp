/*
 * Starts and stops one looping bob on an arrow. The first Show with an arrow records its resting
 * height before a bob can move it; later bobs start from that height and Stop returns to it.
 */
#include "game/ui/kit/cards/EnhanceArrowBob.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/UiAnimationUtility.h"

namespace Quellmark {

void EnhanceArrowBob::Show(const Engine::Handle<Engine::Ui::RectTransform>& arrow, bool shown)
{
    if (!arrow)
        return;
    if (!_restTaken)
    {
        _restY = arrow->AnchoredPosition().Y;
        _restTaken = true;
    }
    arrow->Owner().SetActive(shown);
    if (!shown)
    {
        Stop(arrow);
        return;
    }
    // A running bob is left alone, so repeated Show(true) calls do not restart it.
    if (!IsBobbing())
        _bob = UiAnimationUtility::PlayLoopBob(arrow, _restY, OffsetY, Duration, Engine::OwnerRef());
}

void EnhanceArrowBob::Stop(const Engine::Handle<Engine::Ui::RectTransform>& arrow)
{
    if (_bob && _bob->IsActive())
        _bob->Kill();
    _bob.reset();
    if (arrow && _restTaken)
        arrow->SetAnchoredPosition({arrow->AnchoredPosition().X, _restY});
}

bool EnhanceArrowBob::IsBobbing() const
{
    return _bob && _bob->IsActive();
}

} // namespace Quellmark
