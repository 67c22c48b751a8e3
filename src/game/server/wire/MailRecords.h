#pragma once

#include "engine/core/JsonValue.h"
#include "game/server/wire/ServerRewardItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark::Server {

// The mailbox records of the game server.

// The refusal's message of a receive of mail that was received before, once the server no longer answers
// it with its items.
inline constexpr std::string_view MailReceivedAlreadyMessage = "The mail was received already.";

struct MailData
{
    std::string Id;
    std::string GamerId;
    std::string MailUuid;
    std::string PostTitle;
    std::string PostContent;
    std::optional<std::vector<ServerRewardItem>> RewardItems;
    std::string StartTime;
    std::string ExpiredTime;
    bool Received = false;
    bool CanAdDoubleReward = false;
    bool IsRead = false;
    std::string ReceivedTime;
    bool FromIap = false;
    std::string IapGpaOrderId;
    std::int32_t CanReceiveStartLevel = 0;
    std::int32_t CanReceiveEndLevel = 0;
    std::int32_t ForceOrder = 0;
    std::string CreatedAt;
    std::string UpdatedAt;
    std::int32_t Version = 0;

    bool HasRewardAttachment() const { return RewardItems && !RewardItems->empty(); }
    bool IsReceivable() const { return HasRewardAttachment() && !Received; }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("_id", Id);
        v("gamerId", GamerId);
        v("mail_uuid", MailUuid);
        v("post_title", PostTitle);
        v("post_content", PostContent);
        v("reward_items", RewardItems);
        v("start_time", StartTime);
        v("expired_time", ExpiredTime);
        v("received", Received);
        v("can_ad_double_reward", CanAdDoubleReward);
        v("is_read", IsRead);
        v("received_time", ReceivedTime);
        v("from_iap", FromIap);
        v("iap_gpa_order_id", IapGpaOrderId);
        v("can_receive_start_level", CanReceiveStartLevel);
        v("can_receive_end_level", CanReceiveEndLevel);
        v("force_order", ForceOrder);
        v("createdAt", CreatedAt);
        v("updatedAt", UpdatedAt);
        v("__v", Version);
    }
};

struct MailListResponse
{
    std::optional<std::vector<MailData>> UserMailData;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("userMailData", UserMailData);
    }
};

struct HasUnreadMailResponse
{
    bool HasUnreadMail = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("hasUnreadMail", HasUnreadMail);
    }
};

// The body of reading, receiving and deleting one mail.
struct PostMailRequest
{
    std::string MailUuid;
    // A receive's operation id, the same each time it is sent again; left out of a read or a delete.
    std::optional<std::string> OpId = std::nullopt;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("mail_uuid", MailUuid);
        v("op_id", OpId);
    }
};

using PostReadRequest = PostMailRequest;
using PostReceiveRequest = PostMailRequest;
using PostDeleteRequest = PostMailRequest;

// The body of receiving and deleting several mails.
struct PostMailListRequest
{
    std::vector<std::string> MailUuidList;
    // A receive's operation id, the same each time it is sent again; left out of a delete.
    std::optional<std::string> OpId = std::nullopt;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("mail_uuid_list", MailUuidList);
        v("op_id", OpId);
    }
};

using PostReceiveAllRequest = PostMailListRequest;
using PostDeleteAllRequest = PostMailListRequest;

struct MailReceiveResponse
{
    std::optional<std::vector<MailData>> UserMailData;
    Engine::JsonValue UpdatedUserCurrencyData;
    std::optional<std::vector<ServerRewardItem>> ChangedItems;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("userMailData", UserMailData);
        v("updatedUserCurrencyData", UpdatedUserCurrencyData);
        v("changedItems", ChangedItems);
    }
};

} // namespace Quellmark::Server
