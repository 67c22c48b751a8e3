/*
 * Lays out a list of rectangles side by side or stacked inside its own, each as large as its
 * weight's share of the sum. Awake stretches the component's own rectangle over its parent, Start
 * does so again and makes the first split, and Update repeats the split when the display size
 * differs from the recorded one. Targets and weights are paired by index.
 */
#include "game/ui/kit/UIAspectRatioFitter.h"

#include "engine/core/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Quellmark {

// The recorded screen size is left at 0, so the copy takes its own. The copied handles still name
// the original's rectangles until RemapReferences runs.
UIAspectRatioFitter::UIAspectRatioFitter(const UIAspectRatioFitter& other)
    : Component(other)
    , _aspectRatioType(other._aspectRatioType)
    , _targetRectTransforms(other._targetRectTransforms)
    , _ratios(other._ratios)
    , _showDebugLog(other._showDebugLog)
    , _selfRectTransform(other._selfRectTransform)
{}

// Only stores the lists; the layout changes at Start, at the next screen change or when
// RefreshAspectRatios is called.
void UIAspectRatioFitter::SetTargets(std::vector<Engine::Handle<Engine::Ui::RectTransform>> targets,
                                     std::vector<int> ratios)
{
    _targetRectTransforms = std::move(targets);
    _ratios = std::move(ratios);
}

void UIAspectRatioFitter::RemapReferences(const Engine::CloneMap& map)
{
    Component::RemapReferences(map);
    for (auto& target : _targetRectTransforms)
        target = map.Remap(target);
    _selfRectTransform = map.Remap(_selfRectTransform);
}

bool UIAspectRatioFitter::Prepare()
{
    if (!_selfRectTransform)
        _selfRectTransform = Owner().GetComponent<Engine::Ui::RectTransform>();
    if (!_selfRectTransform)
    {
        Engine::Log::Error("[UIAspectRatioFitter] {}: its layout rect was not found", Name());
        return false;
    }
    _selfRectTransform->SetAnchors({0, 0}, {1, 1});
    RecordScreen();
    return true;
}

// Without a UI system the recorded size stays as it was, initially 0 by 0, so the first Update
// that finds a system with a real size splits again.
void UIAspectRatioFitter::RecordScreen()
{
    if (auto* ui = Engine::Ui::UiSystem::TryCurrent())
    {
        _lastScreenWidth = ui->DisplaySize().Width;
        _lastScreenHeight = ui->DisplaySize().Height;
    }
}

void UIAspectRatioFitter::Awake()
{
    Prepare();
}

void UIAspectRatioFitter::Start()
{
    if (Prepare())
        RefreshAspectRatios();
}

void UIAspectRatioFitter::Update()
{
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    if (!ui)
        return;
    if (ui->DisplaySize().Width == _lastScreenWidth && ui->DisplaySize().Height == _lastScreenHeight)
        return;
    RecordScreen();
    RefreshAspectRatios();
}

void UIAspectRatioFitter::RefreshAspectRatios()
{
    if (!_selfRectTransform)
        return;
    if (_targetRectTransforms.size() != _ratios.size())
    {
        Engine::Log::Error("[UIAspectRatioFitter] {}: {} targets but {} weights; the two lists must match", Name(),
                           _targetRectTransforms.size(), _ratios.size());
        return;
    }
    if (_targetRectTransforms.empty())
    {
        if (_showDebugLog)
            Engine::Log::Warning("[UIAspectRatioFitter] {}: there is no target", Name());
        return;
    }
    const auto size = _selfRectTransform->Size();
    int sum = 0;
    // All weights are checked before any target is touched, so a bad one leaves the former layout
    // whole, and the sum is above 0 when it divides.
    for (int ratio : _ratios)
    {
        if (ratio <= 0)
        {
            Engine::Log::Warning("[UIAspectRatioFitter] {}: 비율이 0 이하입니다. 양수만 사용 가능합니다.", Name());
            return;
        }
        sum += ratio;
    }
    float edge = 0;
    for (std::size_t i = 0; i < _targetRectTransforms.size(); ++i)
    {
        const auto& target = _targetRectTransforms[i];
        // A missing target does not advance the edge: the later ones close up, while its weight
        // still counts in the sum.
        if (!target)
        {
            Engine::Log::Warning("[UIAspectRatioFitter] {}: target {} is missing", Name(), i);
            continue;
        }
        const float share = static_cast<float>(_ratios[i]) / static_cast<float>(sum);
        // With stretched anchors the offsets are distances from the parent's edges, which is why
        // the far offset below has the full size subtracted.
        target->SetAnchors({0, 0}, {1, 1});
        float width = size.X;
        float height = size.Y;
        if (_aspectRatioType == EAspectRatioType::Horizontal)
        {
            // Width 1000 with weights 1, 2, 1: the second target has edge 250 and width 500, so
            // its offsets are 250 and 250 + 500 - 1000 = -250.
            width = size.X * share;
            target->SetOffsetMin({edge, 0});
            target->SetOffsetMax({edge + width - size.X, 0});
            edge += width;
        }
        else
        {
            // The edge runs down from the top while offsets count upwards. Height 800 with weights
            // 1, 3: the first target gets 600 and 0, the second 0 and -200.
            height = size.Y * share;
            target->SetOffsetMin({0, size.Y - (edge + height)});
            target->SetOffsetMax({0, -edge});
            edge += height;
        }
        if (_showDebugLog)
            Engine::Log::Info("[UIAspectRatioFitter] {} - 대상 {}: 비율 {}, 크기 ({}, {}), 위치 {}", Name(), i,
                              _ratios[i], width, height, edge);
    }
}

} // namespace Quellmark
