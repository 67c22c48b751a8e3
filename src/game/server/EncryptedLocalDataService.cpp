#include "game/server/EncryptedLocalDataService.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/device/Preferences.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace Quellmark::Server {

using Tavrik::Services::RecordForm;
using Tavrik::Services::TypeKey;

EncryptedLocalDataService::EncryptedLocalDataService(Tavrik::Services::IDataService& inner, ServerAesCipher::Key key,
                                                     Engine::IPreferences& preferences, std::vector<TypeKey> localTypes)
    : _inner(inner)
    , _key(key)
    , _preferences(preferences)
    , _localTypes(std::move(localTypes))
{}

bool EncryptedLocalDataService::IsLocallyPersisted(TypeKey type) const
{
    return std::find(_localTypes.begin(), _localTypes.end(), type) != _localTypes.end();
}

std::shared_ptr<void> EncryptedLocalDataService::GetDataByKey(TypeKey type) const
{
    return _inner.GetDataByKey(type);
}

bool EncryptedLocalDataService::HasDataByKey(TypeKey type) const
{
    return _inner.HasDataByKey(type);
}

std::shared_ptr<void> EncryptedLocalDataService::LoadDataByKey(TypeKey type, const RecordForm& form)
{
    std::shared_ptr<void> record;
    if (IsLocallyPersisted(type))
        record = ReadStored(type, form);
    else if (_inner.HasDataByKey(type))
        return _inner.GetDataByKey(type);
    else
        record = form.Make();
    AddOrReplaceDataByKey(type, form, record);
    return record;
}

std::shared_ptr<void> EncryptedLocalDataService::ReadStored(TypeKey type, const RecordForm& form)
{
    const std::string stored = _preferences.GetString(type.SimpleName());
    if (stored.empty())
        return form.Make();
    std::string json = ServerAesCipher::Decrypt(stored, _key);
    bool earlierForm = false;
    if (json.empty())
    {
        json = ServerAesCipher::DecryptEarlierForm(stored, _key);
        earlierForm = !json.empty();
    }
    if (json.empty())
        return SetAside(type, stored, "it cannot be deciphered with this passphrase"), form.Make();
    try
    {
        std::shared_ptr<void> record = form.Read(json);
        // An entry written before the tag covered the IV is kept again at once in the form of today.
        std::string enciphered = earlierForm ? ServerAesCipher::Encrypt(json, _key) : stored;
        if (earlierForm)
        {
            _preferences.SetString(type.SimpleName(), enciphered);
            _preferences.Save();
        }
        _stored[type] = {std::move(json), std::move(enciphered)};
        return record;
    }
    catch (const Engine::FormatError& error)
    {
        SetAside(type, stored, error.what());
        return form.Make();
    }
}

// An entry that cannot be read is kept beside its key, as a damaged file is kept beside its name, so
// that the next save starts afresh without destroying what someone may still want to look at.
void EncryptedLocalDataService::SetAside(TypeKey type, const std::string& stored, std::string_view reason)
{
    const std::string key(type.SimpleName());
    const std::string aside = fmt::format("{}.damaged-{:%Y%m%dT%H%M%S}", key,
                                          std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    _preferences.SetString(aside, stored);
    _preferences.DeleteKey(key);
    _preferences.Save();
    Engine::Log::Warning("[Data] Set aside the preferences entry {} as {}: {}; it starts from its defaults", key, aside,
                         reason);
}

void EncryptedLocalDataService::SaveDataByKey(TypeKey type)
{
    if (!IsLocallyPersisted(type) || !_inner.HasDataByKey(type))
        return;
    const auto form = _forms.find(type);
    if (form == _forms.end())
        return;
    const std::shared_ptr<void> record = _inner.GetDataByKey(type);
    std::string json = form->second->Write(record.get());
    // Each encipherment draws a new vector, so the same record would write new bytes each time: a record
    // that has not changed since its entry was read or written, and whose entry still holds it, is left.
    const auto kept = _stored.find(type);
    const bool unchanged = kept != _stored.end() && kept->second.Json == json &&
                           _preferences.GetString(type.SimpleName()) == kept->second.Enciphered;
    if (!unchanged)
    {
        std::string enciphered = ServerAesCipher::Encrypt(json, _key);
        _preferences.SetString(type.SimpleName(), enciphered);
        _stored[type] = {std::move(json), std::move(enciphered)};
    }
    _preferences.Save();
}

void EncryptedLocalDataService::SaveAllData()
{
    for (std::size_t i = 0; i < _localTypes.size(); ++i)
        SaveDataByKey(_localTypes[i]);
}

void EncryptedLocalDataService::AddOrReplaceDataByKey(TypeKey type, const RecordForm& form, std::shared_ptr<void> data)
{
    if (IsLocallyPersisted(type))
        _forms[type] = &form;
    _inner.AddOrReplaceDataByKey(type, form, std::move(data));
}

} // namespace Quellmark::Server
