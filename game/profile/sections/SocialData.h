// The social-network reward records: the one-time like and join counters
// (section "social_data", FacebookData) and the day's invite and share
// counters (DailyFacebook, inside the daily section). A reward is ready when
// its count is above 0, within the action's limit, and not yet received.
#pragma once

#include <memory>

#include "game/profile/sections/IData.h"

namespace Data {

class FacebookData : public IChildrenData {
 public:
  int like = 0;
  bool received_like = false;
  int join = 0;
  bool received_join = false;

  void InsertData(const IChildrenData& data) override;
  void InitData() override { ClearData(); }
  void ClearData();
  bool CheckCanReceiveLike(int limit) const { return like > 0 && limit >= like && !received_like; }
  bool CheckCanReceiveJoin(int limit) const { return join > 0 && limit >= join && !received_join; }

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("l", like);
    f.Field("lr", received_like);
    f.Field("j", join);
    f.Field("jr", received_join);
  }
};

class DailyFacebook : public IChildrenData {
 public:
  int invite = 0;
  int share = 0;
  bool received_invite = false;
  bool received_share = false;

  void InsertData(const IChildrenData& data) override;
  void InitData() override { ClearData(); }
  void ClearData();
  void RefreshNewDay() { ClearData(); }
  bool CheckCanReceiveInvite(int limit) const { return invite > 0 && limit >= invite && !received_invite; }
  bool CheckCanReceiveShare(int limit) const { return share > 0 && limit >= share && !received_share; }

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("i", invite);
    f.Field("s", share);
    f.Field("ir", received_invite);
    f.Field("sr", received_share);
  }
};

class SocialData : public SectionT<SocialData> {
 public:
  SocialData();
  std::shared_ptr<FacebookData> facebook;
  // The record, created when missing.
  FacebookData& Facebook();

  void InitData() override;
  void InsertData(const IChildrenData& data) override;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("f", facebook);
  }
};

}  // namespace Data
