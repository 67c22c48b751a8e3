/*
 * Keeps the text as it was handed in and converts it afresh whenever the text or the language
 * changes, so markers are never looked for in converted output. `Render` resolves a marker from
 * the screen's own terms first, then from the glossary table, and writes the term's id into the
 * link. A click brings that id back: `BubbleFor` looks it up in the same order and `LinkAnchor`
 * finds where to point. The label and the language service are listened to only while the
 * component is enabled.
 */
#include "game/ui/kit/glossary/GlossaryLinkTextView.h"

#include "engine/core/Utf8.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/MainInstaller.h"
#include "game/data/configs/LocalizationConfigs.h"
#include "game/data/configs/TutorialConfigs.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/glossary/GlossaryMarkup.h"
#include "game/ui/kit/glossary/GlossaryProvider.h"
#include "game/ui/kit/tooltips/GlossaryTooltipController.h"

#include <algorithm>
#include <limits>

namespace Quellmark {

// The copy starts with `_listening` false and no service, because the subscriptions belong to the
// original. Were the flag copied, `Listen(true)` would return early and the clone would miss its
// clicks.
GlossaryLinkTextView::GlossaryLinkTextView(const GlossaryLinkTextView& other)
    : Component(other)
    , _text(other._text)
    , _lastRaw(other._lastRaw)
    , _contextTerms(other._contextTerms)
{}

void GlossaryLinkTextView::SetLabel(Engine::Handle<Engine::Ui::Label> label)
{
    if (_text == label)
        return;
    // Must come before the new handle is stored, since `Listen` works on whatever label `_text`
    // holds. The new label gets the text at the next `Render`, not here.
    Listen(false);
    _text = std::move(label);
    if (IsActiveAndEnabled())
        Listen(true);
}

void GlossaryLinkTextView::Awake()
{
    // A label set through `SetLabel` before this point is kept.
    if (!_text)
        _text = Owner().GetComponent<Engine::Ui::Label>();
}

void GlossaryLinkTextView::OnEnable()
{
    Listen(true);
    auto service = Tavrik::Services::MainInstaller::TryResolve<ILocalizationService>();
    if (service && *service)
    {
        _localization = *service;
        // Observing also calls the handler at once, which makes the first render; without a
        // service the other branch renders directly.
        _localization->CurrentLanguage().InvokeObserve({this, &GlossaryLinkTextView::OnLanguageChanged});
    }
    else
        Render();
}

void GlossaryLinkTextView::OnDisable()
{
    Listen(false);
    // Uses the service kept since `OnEnable` rather than resolving it again, so the handler is
    // removed from the same object it was added to.
    if (_localization)
        _localization->CurrentLanguage().StopObserving({this, &GlossaryLinkTextView::OnLanguageChanged});
    _localization.reset();
}

void GlossaryLinkTextView::OnDestroy()
{
    Listen(false);
}

void GlossaryLinkTextView::RemapReferences(const Engine::CloneMap& map)
{
    Component::RemapReferences(map);
    _text = map.Remap(_text);
}

void GlossaryLinkTextView::Listen(bool listen)
{
    // The flag makes repeated calls harmless: the handler is added once, and `OnDestroy` after
    // `OnDisable` has nothing left to remove.
    if (listen == _listening || !_text)
        return;
    if (listen)
        _text->LinkClicked().Add({this, &GlossaryLinkTextView::OnLinkClicked});
    else
        _text->LinkClicked().Remove({this, &GlossaryLinkTextView::OnLinkClicked});
    _listening = listen;
}

void GlossaryLinkTextView::SetText(std::string raw)
{
    // Terms belong to the text they came with; left in place, they would go before the table's
    // terms in the new text.
    _contextTerms.clear();
    _lastRaw = std::move(raw);
    Render();
}

void GlossaryLinkTextView::SetText(std::string raw, std::vector<GlossaryRuntimeTerm> contextTerms)
{
    _contextTerms = std::move(contextTerms);
    _lastRaw = std::move(raw);
    Render();
}

void GlossaryLinkTextView::SetTextOrFallback(GlossaryLinkTextView* glossary, Engine::Ui::Label* fallback,
                                             std::string text)
{
    if (glossary)
        glossary->SetText(std::move(text));
    else if (fallback)
        fallback->SetText(std::move(text));
}

void GlossaryLinkTextView::SetTextOrFallback(GlossaryLinkTextView* glossary, Engine::Ui::Label* fallback,
                                             std::string text, std::vector<GlossaryRuntimeTerm> contextTerms)
{
    if (glossary)
        glossary->SetText(std::move(text), std::move(contextTerms));
    else if (fallback)
        fallback->SetText(std::move(text));
}

Language GlossaryLinkTextView::CurrentLanguage() const
{
    // English stands in while there is no service, which includes the time the component is
    // disabled.
    return _localization ? _localization->CurrentLanguage().Value() : Language::En;
}

const GlossaryRuntimeTerm* GlossaryLinkTextView::FindContextTerm(std::string_view termId) const
{
    // Matches the id only, not the display name, and the first match wins. The pointer leads into
    // `_contextTerms` and holds until the next `SetText`.
    for (const auto& term : _contextTerms)
        if (Engine::Utf8::EqualsIgnoreCase(term.TermId, termId))
            return &term;
    return nullptr;
}

void GlossaryLinkTextView::OnLanguageChanged(const Language&, const Language&)
{
    Render();
}

void GlossaryLinkTextView::Render()
{
    // No value in `_lastRaw` means that no text was ever set, so the label keeps what it has; an
    // empty string is a set text and is written.
    if (!_text || !_lastRaw)
        return;
    const auto resolver = [this](std::string_view token,
                                 Language language) -> std::optional<GlossaryMarkup::ResolvedMarker> {
        // A term without a display name shows the token as typed, while the link carries the
        // term's own id: "[burn]" for the id "Burn" shows "burn" and links to "Burn".
        if (const auto* term = FindContextTerm(token))
            return GlossaryMarkup::ResolvedMarker{term->DisplayName.empty() ? std::string(token) : term->DisplayName,
                                                  term->TermId};
        if (auto found = GlossaryProvider::TryResolveMarker(token, language))
            return GlossaryMarkup::ResolvedMarker{std::move(found->DisplayText), std::move(found->TermId)};
        return std::nullopt;
    };
    _text->SetText(GlossaryMarkup::Convert(*_lastRaw, CurrentLanguage(), resolver));
}

std::optional<GlossaryLinkTextView::Bubble> GlossaryLinkTextView::BubbleFor(const std::string& linkId) const
{
    // For example, the link "Burn" in the view with instance id 42 gets the key "Burn#42".
    if (const auto* term = FindContextTerm(linkId))
        // A run-time term is this view's own: the same term in another view opens its own bubble.
        return Bubble{GlossaryMarkup::BodyText(term->DisplayName, term->Description),
                      linkId + "#" + std::to_string(InstanceId())};
    if (auto row = GlossaryProvider::TryGetByTermId(linkId))
    {
        const auto language = CurrentLanguage();
        // The key is the table's own id, so a table term has the same key in whichever view it is
        // tapped.
        return Bubble{GlossaryMarkup::BodyText(row->GetName(language), row->GetDescription(language)), row->TermId};
    }
    return std::nullopt;
}

std::optional<std::pair<Engine::Vector2, float>> GlossaryLinkTextView::LinkAnchor(const std::string& linkId)
{
    if (!_text)
        return std::nullopt;
    const auto& layout = _text->Layout();
    const auto& rect = _text->ElementRect();
    const Engine::Vector2 origin = rect.LocalRect().Min();
    // The box starts inside out, so the first visible character sets all four sides. Characters
    // that together span 10 to 60 across and 100 to 120 up give the centre (35, 110) and the half
    // height 10. A link broken over two lines is measured as one box round both.
    float minX = std::numeric_limits<float>::infinity(), minY = minX;
    float maxX = -minX, maxY = -minX;
    bool any = false;
    for (const auto& character : layout.Characters)
    {
        // A negative `Link` marks a character outside links and must be ruled out before the cast,
        // which would turn it into a huge index.
        if (!character.Visible || character.Link < 0 ||
            layout.Links[static_cast<std::size_t>(character.Link)].Id != linkId)
            continue;
        // Both corners go through the rectangle's placement, so a scaled canvas places the bubble right.
        const auto low = rect.LocalToWorld(origin + character.Rect.Min());
        const auto high = rect.LocalToWorld(origin + character.Rect.Max());
        minX = std::min({minX, low.X, high.X});
        maxX = std::max({maxX, low.X, high.X});
        minY = std::min({minY, low.Y, high.Y});
        maxY = std::max({maxY, low.Y, high.Y});
        any = true;
    }
    if (!any)
        return std::nullopt;
    return std::pair{Engine::Vector2{(minX + maxX) / 2, (minY + maxY) / 2}, (maxY - minY) / 2};
}

void GlossaryLinkTextView::OnLinkClicked(const std::string& linkId)
{
    auto bubble = BubbleFor(linkId);
    if (!bubble)
        return;
    auto anchor = LinkAnchor(linkId);
    if (!anchor)
    {
        // No character of the link is showing: point at the tap.
        const auto* ui = Engine::Ui::UiSystem::TryCurrent();
        const auto pointer = ui ? ui->PointerPosition() : std::nullopt;
        // With no UI system or no pointer position the bubble points at the origin.
        anchor = std::pair{pointer.value_or(Engine::Vector2{}), 0.0f};
    }
    GlossaryTooltipController::Show(std::move(bubble->Body), anchor->first, anchor->second, std::move(bubble->Key));
}

} // namespace Quellmark
