// The triple event's gift-code search and the match of searched codes
// against a goal's shipped list.
#include <algorithm>
#include <array>

#include "engine/json/Json.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/profile/net/FamilyClients.h"
#include "game/profile/net/GameClient.h"
#include "game/quests/events/EventService.h"

namespace GameEvent {

namespace {

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

}  // namespace

bool EventService::CheckExistsGiftCode(TripleEventType type, const std::vector<GiftCodeDataParse>& codes) {
  static constexpr std::array<LocalDataType, 3> kLists = {LocalDataType::TRIPLE_EVENT_GIFTCODE0,
                                                          LocalDataType::TRIPLE_EVENT_GIFTCODE1,
                                                          LocalDataType::TRIPLE_EVENT_GIFTCODE2};
  const auto index = static_cast<size_t>(type);
  if (index >= kLists.size()) return false;
  Data::BaseData& tables = Data::BaseData::Instance();
  if (!tables.HasLocalData(kLists[index])) return false;
  const auto local = tables.GetAllLocalData<std::string>(kLists[index]);
  if (!local) return false;
  for (const GiftCodeDataParse& searched : codes) {
    const std::string_view code = Trimmed(searched.code);
    if (std::find(local->begin(), local->end(), code) != local->end()) return true;
  }
  return false;
}

void EventService::CheckReceivedTripleEvent(TripleEventType type, int gameId, const std::string& loginId,
                                            std::function<void(bool, int)> callback) {
  auto answer = [callback = std::move(callback)](bool give, int status) {
    if (callback) callback(give, status);
  };
  if (!GameClient::Instance) {
    PopUpUtils::ShowNotifyError();
    return answer(false, kUnreadableSearchReply);
  }
  engine::OrderedJson parameters = engine::OrderedJson::object();
  parameters["game_id"] = gameId;
  parameters["query"] = loginId;
  parameters["type"] = 1;
  GameClient::Instance->eventClient().GetAllGiftCodeReceived(
      [type, answer](const std::string& text, int status) {
        if (status != 200) {
          // The client made the text the message of the reply's code (a refused
          // login's "not allowed" included); the goal stays claimable.
          PopUpUtils::ShowNotifyPopup(text);
          return answer(false, status);
        }
        const GiftCodeSearchReply reply = ReadGiftCodeSearchReply(text);
        if (!reply.readable) {
          // A broken answer must not pay a goal whose gift may have been taken by code.
          Log::Exception("[Event] Unreadable gift-code search: " + reply.error);
          PopUpUtils::ShowNotifyError();
          return answer(false, kUnreadableSearchReply);
        }
        answer(!CheckExistsGiftCode(type, reply.codes), 200);
      },
      parameters, true);
}

}  // namespace GameEvent
