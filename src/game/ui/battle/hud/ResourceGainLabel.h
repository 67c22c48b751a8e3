#pragma once

#include "engine/animation/Tween.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"

#include <string>

namespace Engine::Ui {
class CanvasGroup;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

class ResourceGainLabel;
using GainLabelDone = Engine::Callback<void(Engine::Handle<ResourceGainLabel>)>;

// One floating "+25" over a currency: it pops in, rises and fades out on real time, then hands itself
// back to whoever played it. The HUD keeps a pool of them.
class ResourceGainLabel final : public Engine::TemplateBound<ResourceGainLabel>
{
public:
    static void DescribeReferences(Engine::ReferenceList<ResourceGainLabel>& list);

    Engine::Handle<Engine::Ui::RectTransform> Rect();
    void ResetState();
    void KillSequence();
    void Play(std::string content, GainLabelDone onComplete);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void OnSequenceCompleted();

    Engine::Handle<Engine::Ui::Label> _text;
    Engine::Handle<Engine::Ui::CanvasGroup> _canvasGroup;
    Engine::Handle<Engine::Ui::RectTransform> _rect;

    float _duration = 0.8f;
    float _riseDistance = 60;
    float _fadeStartProgress = 0.4f;
    float _startScale = 0.85f;
    float _peakScale = 1;
    float _popInDuration = 0.1f;

    Engine::Sequence _sequence;
    bool _playing = false;
    GainLabelDone _onComplete;
};

} // namespace Quellmark::Ui
