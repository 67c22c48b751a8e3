#include "engine/async/AsyncTestSupport.h"
#include "engine/core/Base64.h"
#include "engine/core/Crypto.h"
#include "engine/core/Log.h"
#include "engine/device/Preferences.h"
#include "framework/services/DataService.h"
#include "game/data/configs/LocalizationConfigs.h"
#include "game/data/models/GameSettingsModel.h"
#include "game/data/records/AccountRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/PurchaseRecords.h"
#include "game/data/records/SettingsRecords.h"
#include "game/data/records/ShopRecords.h"
#include "game/server/BatchingDataService.h"
#include "game/server/DataAndServerStack.h"
#include "game/server/EncryptedLocalDataService.h"
#include "game/server/GameSaveTables.h"
#include "game/server/ICriticalSaveUx.h"
#include "game/server/RetryQuestions.h"
#include "game/server/SaveWriteSequence.h"
#include "game/server/ScriptedServer.h"
#include "game/server/ServerConfig.h"
#include "game/server/ServerSaveSyncService.h"
#include "game/server/ServerService.h"
#include "game/server/ServerSession.h"
#include "game/server/ServerSyncDataService.h"
#include "game/server/ServerTestSupport.h"
#include "game/server/wire/ServerEndpoints.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace Quellmark;
using namespace Quellmark::Server;
using Tavrik::Services::TypeKey;

TEST(BatchingDataServiceTest, NestedBatchesWriteOnceWhenTheOutermostEnds)
{
    Engine::MemoryPreferences holderPreferences;
    Tavrik::Services::DataService holder(holderPreferences);
    Engine::MemoryPreferences device;
    EncryptedLocalDataService local(holder, ServerAesCipher::DeriveKey("k"), device, {TypeKey::Of<GameSettingsData>()});
    BatchingDataService batching(local);
    batching.LoadData<GameSettingsData>();
    {
        BatchScope outer = batching.BeginBatch();
        {
            BatchScope inner = batching.BeginBatch();
            batching.SaveData<GameSettingsData>();
            batching.SaveData<GameSettingsData>();
        }
        EXPECT_EQ(device.SaveCount(), 0);
        // A flush inside the batch writes at once; the batch end then has nothing left.
        batching.Flush();
        EXPECT_EQ(device.SaveCount(), 1);
    }
    EXPECT_EQ(device.SaveCount(), 1);

    try
    {
        BatchScope failing = batching.BeginBatch();
        batching.SaveData<GameSettingsData>();
        throw std::runtime_error("fails inside");
    }
    catch (const std::runtime_error&)
    {}
    EXPECT_EQ(device.SaveCount(), 2);
    EXPECT_EQ(batching.Depth(), 0);

    BatchScope empty = DataPersistGateExtensions::BeginBatchOrEmpty(nullptr);
    batching.SaveData<GameSettingsData>();
    EXPECT_EQ(device.SaveCount(), 3);
}

// Preferences on a device whose disk is full while `Full` is set: every save is refused.
class FullDisk final : public Engine::MemoryPreferences
{
public:
    void Save() override
    {
        if (Full)
        {
            ++Refused;
            throw std::runtime_error("No space left on device");
        }
        MemoryPreferences::Save();
    }

    bool Full = true;
    int Refused = 0;
};

// A batch ends in a scope's destructor and the pause flushes before its push to the server: a device that
// refuses the write fails neither, and the write held back is tried again until the disk has room.
TEST(BatchingDataServiceTest, AWriteTheDeviceRefusesEndsTheBatchAndIsTriedAgain)
{
    Engine::MemoryPreferences holderPreferences;
    Tavrik::Services::DataService holder(holderPreferences);
    FullDisk device;
    const auto key = ServerAesCipher::DeriveKey("k");
    EncryptedLocalDataService local(holder, key, device, {TypeKey::Of<GameSettingsData>()});
    BatchingDataService batching(local);
    batching.LoadData<GameSettingsData>()->SettledLanguage = 3;
    BatchScope batch = batching.BeginBatch();
    batching.SaveData<GameSettingsData>();
    EXPECT_NO_THROW(batch.Dispose());
    EXPECT_EQ(batching.Depth(), 0);
    EXPECT_NO_THROW(batching.Flush());
    EXPECT_EQ(device.Refused, 2);

    device.Full = false;
    batching.Flush();
    EXPECT_EQ(device.SaveCount(), 1);
    Engine::MemoryPreferences nextHolder;
    Tavrik::Services::DataService next(nextHolder);
    EXPECT_EQ(EncryptedLocalDataService(next, key, device, {TypeKey::Of<GameSettingsData>()})
                  .LoadData<GameSettingsData>()
                  ->SettledLanguage,
              3);
}

// The layer above the batching one, as the server-sync layer stands there: every call goes through, and
// the saves are listed by record type.
class ListedSaves final : public Tavrik::Services::IDataService
{
public:
    explicit ListedSaves(Tavrik::Services::IDataService& inner)
        : _inner(inner)
    {}

    std::shared_ptr<void> GetDataByKey(TypeKey type) const override { return _inner.GetDataByKey(type); }
    bool HasDataByKey(TypeKey type) const override { return _inner.HasDataByKey(type); }
    void SaveDataByKey(TypeKey type) override
    {
        Saved.push_back(type);
        _inner.SaveDataByKey(type);
    }
    void SaveAllData() override { _inner.SaveAllData(); }
    std::shared_ptr<void> LoadDataByKey(TypeKey type, const Tavrik::Services::RecordForm& form) override
    {
        return _inner.LoadDataByKey(type, form);
    }
    void AddOrReplaceDataByKey(TypeKey type, const Tavrik::Services::RecordForm& form,
                               std::shared_ptr<void> data) override
    {
        _inner.AddOrReplaceDataByKey(type, form, std::move(data));
    }

    std::vector<TypeKey> Saved;

private:
    Tavrik::Services::IDataService& _inner;
};

// The settings are saved from a tap, a screen's close or the account switch's coroutine: a device that
// refuses the write raises to none of them, the language record saved beside the settings is still saved,
// and the settings reach the device at the next flush once the disk has room.
TEST(BatchingDataServiceTest, ASettingsSaveTheDeviceRefusesRaisesNothingAndIsKeptForTheNextWrite)
{
    Engine::MemoryPreferences holderPreferences;
    Tavrik::Services::DataService holder(holderPreferences);
    FullDisk device;
    const auto key = ServerAesCipher::DeriveKey("k");
    EncryptedLocalDataService local(holder, key, device, {TypeKey::Of<GameSettingsData>()});
    BatchingDataService batching(local);
    ListedSaves above(batching);
    GameSettingsModel settings(above);
    settings.BgmVolume().SetValue(0.25f);
    settings.Language().SetValue(Language::De);
    settings.LanguageInitialized().SetValue(true);
    EXPECT_NO_THROW(settings.Save());
    EXPECT_EQ(device.Refused, 1);
    EXPECT_EQ(above.Saved,
              (std::vector<TypeKey>{TypeKey::Of<GameSettingsData>(), TypeKey::Of<LanguagePreferenceData>()}))
        << "the language record is saved after the settings";
    EXPECT_NO_THROW(batching.SaveData<GameSettingsData>());

    device.Full = false;
    batching.Flush();
    Engine::MemoryPreferences nextHolder;
    Tavrik::Services::DataService next(nextHolder);
    EXPECT_EQ(EncryptedLocalDataService(next, key, device, {TypeKey::Of<GameSettingsData>()})
                  .LoadData<GameSettingsData>()
                  ->BgmVolume,
              0.25f);
}

// Write numbers that the device cannot keep (a full disk): the start goes on under a writer id of its own,
// numbered in memory, so that its pushes keep their order and a later start, reading the kept id and
// number, hands out none of them again. Once the disk has room, the start's id is kept with its number.
TEST(SaveWriteSequenceTest, NumbersThatCannotBeKeptGoUnderAnIdOfTheStartsOwn)
{
    FullDisk device;
    device.Full = false;
    SaveWriteSequence first(device);
    const auto kept = first.Next();
    ASSERT_TRUE(kept);

    device.Full = true;
    SaveWriteSequence second(device);
    const auto a = second.Next();
    const auto b = second.Next();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->WriterId, kept->WriterId);
    EXPECT_EQ(b->WriterId, a->WriterId);
    EXPECT_EQ(a->Sequence, 1);
    EXPECT_EQ(b->Sequence, 2);

    device.Full = false;
    const auto c = second.Next();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->WriterId, a->WriterId);
    EXPECT_EQ(c->Sequence, 3);
    const auto next = SaveWriteSequence(device).Next();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->WriterId, a->WriterId);
    EXPECT_EQ(next->Sequence, 4);
}

// A record saved unchanged keeps the entry it has, enciphered as it was, whether the entry was read or
// written by this holder; a change, or an entry gone from the preferences, is enciphered anew.
TEST(EncryptedLocalDataServiceTest, AnUnchangedRecordKeepsItsEntry)
{
    const ServerAesCipher::Key key = ServerAesCipher::DeriveKey("k");
    Engine::MemoryPreferences device;
    std::string written;
    {
        Engine::MemoryPreferences holderPreferences;
        Tavrik::Services::DataService holder(holderPreferences);
        EncryptedLocalDataService local(holder, key, device, {TypeKey::Of<GameSettingsData>()});
        local.LoadData<GameSettingsData>()->SpeedStepIndex = 3;
        local.SaveData<GameSettingsData>();
        written = device.GetString("GameSettingsData");
        local.SaveData<GameSettingsData>();
        EXPECT_EQ(device.GetString("GameSettingsData"), written);
    }
    Engine::MemoryPreferences holderPreferences;
    Tavrik::Services::DataService holder(holderPreferences);
    EncryptedLocalDataService local(holder, key, device, {TypeKey::Of<GameSettingsData>()});
    auto settings = local.LoadData<GameSettingsData>();
    local.SaveData<GameSettingsData>();
    EXPECT_EQ(device.GetString("GameSettingsData"), written);
    EXPECT_FALSE(device.HasUnsavedChanges());

    settings->SpeedStepIndex = 4;
    local.SaveData<GameSettingsData>();
    const std::string changed = device.GetString("GameSettingsData");
    EXPECT_NE(changed, written);
    EXPECT_EQ(ServerAesCipher::Decrypt(changed, key).find("\"SpeedStepIndex\":4") != std::string::npos, true);

    device.DeleteAll();
    local.SaveData<GameSettingsData>();
    EXPECT_EQ(ServerAesCipher::Decrypt(device.GetString("GameSettingsData"), key),
              ServerAesCipher::Decrypt(changed, key));
}

// An entry kept before the tag covered the IV is still read, and kept again at once in today's form.
TEST(EncryptedLocalDataServiceTest, AnEntryOfTheEarlierFormIsReadAndKeptAnew)
{
    const ServerAesCipher::Key key = ServerAesCipher::DeriveKey("k");
    Engine::Bytes iv(ServerAesCipher::IvSize, 3);
    Engine::Bytes cipherText = Engine::Crypto::AesCbcEncrypt(
        key, iv, Engine::AsBytes(std::string_view(R"({"SpeedStepIndex":3})")), Engine::CipherPadding::Zero);
    Engine::Sha256Digest tag = Engine::Crypto::HmacSha256(key, cipherText);
    Engine::Bytes whole = iv;
    whole.insert(whole.end(), cipherText.begin(), cipherText.end());
    whole.insert(whole.end(), tag.begin(), tag.end());

    Engine::MemoryPreferences holderPreferences;
    Tavrik::Services::DataService holder(holderPreferences);
    Engine::MemoryPreferences device;
    device.SetString("GameSettingsData", Engine::Base64::Encode(whole));
    EncryptedLocalDataService local(holder, key, device, {TypeKey::Of<GameSettingsData>()});
    EXPECT_EQ(local.LoadData<GameSettingsData>()->SpeedStepIndex, 3);
    EXPECT_EQ(ServerAesCipher::Decrypt(device.GetString("GameSettingsData"), key), R"({"SpeedStepIndex":3})");
    EXPECT_FALSE(device.HasUnsavedChanges());
}

// An entry that cannot be read is kept under a new key, with a warning that names both, and the
// settings start from their defaults; the next save writes the entry afresh.
TEST(EncryptedLocalDataServiceTest, ADamagedEntryIsSetAsideWithAWarning)
{
    const ServerAesCipher::Key key = ServerAesCipher::DeriveKey("k");
    std::string good;
    {
        Engine::MemoryPreferences holderPreferences;
        Tavrik::Services::DataService holder(holderPreferences);
        Engine::MemoryPreferences device;
        EncryptedLocalDataService local(holder, key, device, {TypeKey::Of<GameSettingsData>()});
        local.LoadData<GameSettingsData>()->SpeedStepIndex = 3;
        local.SaveData<GameSettingsData>();
        good = device.GetString("GameSettingsData");
    }
    std::string changed = good;
    changed[changed.size() / 2] = changed[changed.size() / 2] == 'A' ? 'B' : 'A';
    const std::pair<const char*, std::string> damaged[] = {
        {"another passphrase", ServerAesCipher::Encrypt(R"({"SpeedStepIndex":3})", ServerAesCipher::DeriveKey("x"))},
        {"one character changed", changed},
        {"not a record", ServerAesCipher::Encrypt(R"({"SpeedStepIndex":)", key)},
    };
    for (const auto& [name, stored] : damaged)
    {
        Engine::MemoryPreferences holderPreferences;
        Tavrik::Services::DataService holder(holderPreferences);
        Engine::MemoryPreferences device;
        device.SetString("GameSettingsData", stored);
        std::vector<std::string> warnings;
        Engine::ScopedLogSink sink([&](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Warning)
                warnings.emplace_back(line);
        });
        EncryptedLocalDataService local(holder, key, device, {TypeKey::Of<GameSettingsData>()});
        EXPECT_EQ(local.LoadData<GameSettingsData>()->SpeedStepIndex, 0) << name;
        ASSERT_EQ(warnings.size(), 1u) << name;
        const std::string& warning = warnings[0];
        std::size_t asideAt = warning.find("GameSettingsData.damaged-");
        ASSERT_NE(asideAt, std::string::npos) << warning;
        std::string aside = warning.substr(asideAt, warning.find(':', asideAt) - asideAt);
        EXPECT_EQ(device.GetString(aside), stored) << name;
        EXPECT_FALSE(device.HasKey("GameSettingsData")) << name;
        EXPECT_GE(device.SaveCount(), 1) << name;
    }
}

} // namespace
