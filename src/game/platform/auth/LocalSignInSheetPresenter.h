#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/platform/auth/LocalSignInIdentities.h"
#include "game/platform/auth/LocalSignInSheetView.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Quellmark {

// What the player did on the local sign-in sheet.
struct LocalSignInAnswer
{
    enum class Kind
    {
        Cancel,
        Existing,
        New,
    };
    Kind Choice = Kind::Cancel;
    // Into the sheet's identities, for Existing.
    std::size_t Index = 0;
};

struct LocalSignInSheetData
{
    static constexpr Tavrik::Services::TypeDeclaration<LocalSignInSheetData> Declared{"Quellmark",
                                                                                      "LocalSignInSheetData"};
    std::string Platform;
    std::vector<LocalSignInIdentity> Identities;
    // Called once: with the choice, or Cancel when the sheet closes without one.
    Engine::Callback<void(LocalSignInAnswer)> OnAnswer;
};

// The sheet that stands in for the phone's account picker and the browser's sign-in page: it says
// plainly that no real account is used, offers the identities made on this device and a new one.
class LocalSignInSheetPresenter final
    : public Tavrik::UiService::ViewPresenter<LocalSignInSheetView, LocalSignInSheetData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LocalSignInSheetPresenter> Declared{"Quellmark",
                                                                                           "LocalSignInSheetPresenter"};
    // The newest identities that the sheet has room for.
    static constexpr std::size_t ShownIdentities = 4;

    LocalSignInSheetPresenter() = default;
    LocalSignInSheetPresenter(const LocalSignInSheetPresenter& other)
        : ViewPresenter(other)
    {}

    // What the buttons call.
    void ChooseSlot(int slot);
    void ChooseNew();
    void Cancel();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void Answer(LocalSignInAnswer answer);

    // The identity index of each slot on show.
    std::vector<std::size_t> _slotIdentities;
    bool _answered = false;
};

} // namespace Quellmark
