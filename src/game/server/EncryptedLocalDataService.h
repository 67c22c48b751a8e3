#pragma once

#include "framework/services/IDataService.h"
#include "game/server/wire/ServerAesCipher.h"

#include <tsl/ordered_map.h>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class IPreferences;
}

namespace Quellmark::Server {

// The one layer that touches the device: the few record types that stay with the device (the game
// settings and the server session) are kept enciphered in its preferences, one entry per type under
// the type's simple name. Every other record lives only in the in-memory holder below.
class EncryptedLocalDataService final : public Tavrik::Services::IDataService
{
public:
    EncryptedLocalDataService(Tavrik::Services::IDataService& inner, ServerAesCipher::Key key,
                              Engine::IPreferences& preferences, std::vector<Tavrik::Services::TypeKey> localTypes);

    bool IsLocallyPersisted(Tavrik::Services::TypeKey type) const;
    const std::vector<Tavrik::Services::TypeKey>& LocalEncryptedTypes() const { return _localTypes; }

    std::shared_ptr<void> GetDataByKey(Tavrik::Services::TypeKey type) const override;
    bool HasDataByKey(Tavrik::Services::TypeKey type) const override;
    void SaveDataByKey(Tavrik::Services::TypeKey type) override;
    void SaveAllData() override;
    std::shared_ptr<void> LoadDataByKey(Tavrik::Services::TypeKey type,
                                        const Tavrik::Services::RecordForm& form) override;
    void AddOrReplaceDataByKey(Tavrik::Services::TypeKey type, const Tavrik::Services::RecordForm& form,
                               std::shared_ptr<void> data) override;

private:
    // A missing entry gives a fresh record; an undecipherable or unreadable one is set aside first.
    std::shared_ptr<void> ReadStored(Tavrik::Services::TypeKey type, const Tavrik::Services::RecordForm& form);
    void SetAside(Tavrik::Services::TypeKey type, const std::string& stored, std::string_view reason);

    Tavrik::Services::IDataService& _inner;
    ServerAesCipher::Key _key;
    Engine::IPreferences& _preferences;
    std::vector<Tavrik::Services::TypeKey> _localTypes;
    // How to write each local record that the holder has been given.
    tsl::ordered_map<Tavrik::Services::TypeKey, const Tavrik::Services::RecordForm*> _forms;
    // The record last read from or written to each entry, as text and as enciphered there.
    struct Stored
    {
        std::string Json;
        std::string Enciphered;
    };
    tsl::ordered_map<Tavrik::Services::TypeKey, Stored> _stored;
};

} // namespace Quellmark::Server
