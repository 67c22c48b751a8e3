/*
 * Keeps mail made on the device in one saved record, together with the keys already applied and
 * the server receives still pending. The constructor loads the record once; afterwards reads come
 * from memory, and each method that changes it ends in Save. Mails are found by uuid and leave as
 * copies in the server's mail format. A caller asks TryGetReceivableRewards what a mail holds and
 * then calls MarkReceived, since this class grants nothing itself.
 */
#include "game/meta/mail/LocalMailService.h"

#include "engine/core/DateTime.h"
#include "engine/core/EnumNames.h"
#include "framework/services/ITimeService.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>

namespace Quellmark {

namespace {

// The prefix is followed by two 64-bit draws of 16 hex digits each, 32 digits in all. IsLocalUuid
// relies on that prefix.
std::string NewUuid()
{
    // A mail's id must only differ from every other's; it is no draw of the game's seeded chances.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::string uuid(LocalMailService::UuidPrefix);
    for (int half = 0; half < 2; ++half)
    {
        // Sixteen digits and the closing zero. The padding writes a small draw such as 0x2a with
        // 14 leading zeros, so every uuid has the same length.
        char digits[17];
        std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(generator()));
        uuid += digits;
    }
    return uuid;
}

} // namespace

LocalMailService::LocalMailService(Tavrik::Services::IDataService& dataService,
                                   const Tavrik::Services::ITimeService& timeService)
    : _dataService(dataService)
    , _timeService(timeService)
    , _data(DataServiceExtensions::GetOrLoadData<LocalMailData>(dataService))
{}

std::vector<Server::ServerRewardItem> LocalMailService::ToServerRewardItems(const std::vector<LocalMailReward>& rewards)
{
    std::vector<Server::ServerRewardItem> items;
    items.reserve(rewards.size());
    for (const auto& reward : rewards)
    {
        Server::ServerRewardItem item;
        // A box id of 1 or more decides the item and the reward type is then ignored; with 0 or
        // less the item is named after its reward type.
        item.ItemId = reward.RandomBoxId >= 1 ? ShopRewardHelper::BuildRandomBoxItemId(reward.RandomBoxId)
                                              : Engine::EnumToString(reward.RewardType);
        item.ItemCount = reward.Count;
        items.push_back(std::move(item));
    }
    return items;
}

Server::MailData LocalMailService::ToMailData(const LocalMailEntry& entry)
{
    Server::MailData mail;
    mail.MailUuid = entry.Uuid;
    mail.PostTitle = entry.Title;
    mail.PostContent = entry.Content;
    mail.RewardItems = ToServerRewardItems(entry.Rewards);
    mail.Received = entry.Received;
    mail.IsRead = entry.IsRead;
    mail.CreatedAt = entry.CreatedAt;
    return mail;
}

std::vector<Server::MailData> LocalMailService::BuildMailDataList() const
{
    std::vector<Server::MailData> list;
    list.reserve(_data->Mails.size());
    for (const auto& entry : _data->Mails)
        list.push_back(ToMailData(entry));
    return list;
}

std::int32_t LocalMailService::ReceivableCount() const
{
    // Must stay the same test as in TryGetReceivableRewards, or the count would differ from the
    // mails that can really be received.
    return static_cast<std::int32_t>(std::ranges::count_if(
        _data->Mails, [](const LocalMailEntry& entry) { return !entry.Received && !entry.Rewards.empty(); }));
}

bool LocalMailService::IsLocalUuid(std::string_view uuid) const
{
    return !uuid.empty() && uuid.starts_with(UuidPrefix);
}

// Points into the stored list itself, so a change made through it changes the record, and it
// should not be held across AddMail. Null when no mail has the uuid.
LocalMailEntry* LocalMailService::Find(std::string_view uuid) const
{
    auto found = std::ranges::find(_data->Mails, uuid, &LocalMailEntry::Uuid);
    return found == _data->Mails.end() ? nullptr : &*found;
}

void LocalMailService::MarkRead(std::string_view uuid)
{
    auto* entry = Find(uuid);
    // An unknown or already read mail returns here, which also spares a needless save.
    if (!entry || entry->IsRead)
        return;
    entry->IsRead = true;
    Save();
}

std::optional<std::vector<Server::ServerRewardItem>>
LocalMailService::TryGetReceivableRewards(std::string_view uuid) const
{
    const auto* entry = Find(uuid);
    if (!entry || entry->Received || entry->Rewards.empty())
        return std::nullopt;
    return ToServerRewardItems(entry->Rewards);
}

void LocalMailService::MarkReceived(std::string_view uuid)
{
    auto* entry = Find(uuid);
    if (!entry || entry->Received)
        return;
    entry->Received = true;
    // A received mail must not go on showing as unread, even if it was never opened.
    entry->IsRead = true;
    Save();
}

bool LocalMailService::HasAppliedKey(std::string_view key) const
{
    // An empty key stands for no key at all, so it never counts as applied.
    return !key.empty() && std::ranges::find(_data->AppliedKeys, key) != _data->AppliedKeys.end();
}

void LocalMailService::RecordAppliedKey(std::string_view key)
{
    if (key.empty() || HasAppliedKey(key))
        return;
    _data->AppliedKeys.emplace_back(key);
    Save();
}

// A key already recorded is not stored twice, but the mail is still added; a caller that wants the
// mail only once must ask HasAppliedKey first.
std::string LocalMailService::AddMail(std::string title, std::string content,
                                      const std::vector<LocalMailReward>& rewards, std::string_view appliedKey)
{
    LocalMailEntry entry;
    entry.Uuid = NewUuid();
    entry.Title = std::move(title);
    entry.Content = std::move(content);
    for (const auto& reward : rewards)
        if (reward.Count > 0)
            entry.Rewards.push_back(reward);
    entry.CreatedAt = _timeService.DateTimeUtcNow().ToIsoString();
    // Copied before the entry is moved into the list, because the moved-from entry can no longer
    // be relied on for it.
    auto uuid = entry.Uuid;
    _data->Mails.push_back(std::move(entry));
    // The key is added here rather than through RecordAppliedKey, so that the mail and its key go
    // out in one save and not in two.
    if (!appliedKey.empty() && !HasAppliedKey(appliedKey))
        _data->AppliedKeys.emplace_back(appliedKey);
    Save();
    return uuid;
}

void LocalMailService::Save()
{
    // Passes no data, so it relies on the data service holding the same record that _data points
    // to; putting another object in _data would break that.
    _dataService.SaveData<LocalMailData>();
}

// Refers to the live list, which the next SetPendingServerReceives replaces; copy it if it is
// needed beyond that.
const std::vector<std::string>& LocalMailService::PendingServerReceives() const
{
    return _data->PendingServerReceives;
}

std::vector<Server::ServerRewardItem> LocalMailService::PendingServerReceiveItems() const
{
    std::vector<Server::ServerRewardItem> items;
    for (const PendingMailItem& item : _data->PendingServerReceiveItems)
        items.push_back(Server::ServerRewardItem{item.ItemId, item.ItemCount});
    return items;
}

const std::string& LocalMailService::PendingServerReceiveOpId() const
{
    return _data->PendingServerReceiveOpId;
}

bool LocalMailService::PendingServerReceiveAll() const
{
    return _data->PendingServerReceiveAll;
}

void LocalMailService::SetPendingServerReceives(std::vector<std::string> uuids,
                                                std::vector<Server::ServerRewardItem> items, std::string opId,
                                                bool receiveAll)
{
    // The id and the kind are set first because both ask whether uuids is empty, and that answer
    // is lost once the list is moved below. With no uuids the id becomes empty and the kind false,
    // whatever was passed.
    _data->PendingServerReceiveOpId = uuids.empty() ? std::string() : std::move(opId);
    _data->PendingServerReceiveAll = !uuids.empty() && receiveAll;
    _data->PendingServerReceives = std::move(uuids);
    _data->PendingServerReceiveItems.clear();
    for (Server::ServerRewardItem& item : items)
        _data->PendingServerReceiveItems.push_back(PendingMailItem{std::move(item.ItemId), item.ItemCount});
    Save();
}

} // namespace Quellmark
