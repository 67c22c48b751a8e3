#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Ui {
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// A window one line high in which the texts it is given slide upward in turn: every switch interval a
// new text comes in from below as the shown one leaves at the top. One text stays put.
class LuckyMinionNoticeTickerView final : public Engine::TemplateBound<LuckyMinionNoticeTickerView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<LuckyMinionNoticeTickerView>& list);

    void SetMessages(const std::vector<std::string>& messages);
    void StopLoop();
    const std::vector<std::string>& Messages() const { return _messages; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Task<> RunLoopAsync(Engine::CancellationToken token);
    Engine::Task<> SlideUpAsync(Engine::Handle<Engine::Ui::Label> outgoing, Engine::Handle<Engine::Ui::Label> incoming,
                                Engine::CancellationToken token);
    static void SetLocalY(const Engine::Handle<Engine::Ui::Label>& line, float y);

    Engine::Handle<Engine::Ui::Label> _noticeText1;
    Engine::Handle<Engine::Ui::Label> _noticeText2;
    float _slotHeight = 120.0f;
    float _moveDuration = 1.5f;
    float _switchInterval = 7.5f;
    std::vector<std::string> _messages;
    std::unique_ptr<Engine::CancellationSource> _loopCts;
};

} // namespace Quellmark::Ui
