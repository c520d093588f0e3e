/*
 * Copies and clears the social reward counters, and creates the social section's record when it is
 * first needed. Negative stored counts become 0 on the way in, while the received flags are taken
 * as stored.
 */
#include "game/profile/sections/SocialData.h"

#include "game/config/names/GameConstants.h"
#include "game/profile/sections/SectionJson.h"
#include "game/profile/sections/StoredNumbers.h"

namespace Data {

void FacebookData::InsertData(const IChildrenData& data) {
  const FacebookData* stored = As<FacebookData>(data);
  if (!stored) return;
  like = NotNegative(stored->like);
  received_like = stored->received_like;
  join = NotNegative(stored->join);
  received_join = stored->received_join;
}

void FacebookData::ClearData() {
  like = join = 0;
  received_like = received_join = false;
}

void DailyFacebook::InsertData(const IChildrenData& data) {
  const DailyFacebook* stored = As<DailyFacebook>(data);
  if (!stored) return;
  invite = NotNegative(stored->invite);
  share = NotNegative(stored->share);
  received_invite = stored->received_invite;
  received_share = stored->received_share;
}

void DailyFacebook::ClearData() {
  // Counts and flags are cleared together, since a received flag left set would block the next
  // day's reward whatever its count.
  invite = share = 0;
  received_invite = received_share = false;
}

SocialData::SocialData() : SectionT(std::string(PlayerPrefsConstants::SOCIAL_DATA)) {}

FacebookData& SocialData::Facebook() {
  if (!facebook) facebook = std::make_shared<FacebookData>();
  return *facebook;
}

void SocialData::InitData() { Facebook().InitData(); }

void SocialData::InsertData(const IChildrenData& data) {
  const SocialData* stored = As<SocialData>(data);
  // The values are copied into this section's own record instead of sharing the pointer, so later
  // changes don't reach the stored copy. A copy without a record leaves the live counters
  // unchanged.
  if (stored && stored->facebook) Facebook().InsertData(*stored->facebook);
}

template class SectionT<SocialData>;

}  // namespace Data
