// The rewarded videos' saved state (stored key "ads_data", not part of the
// cloud save): the gift of a watched video that waits to be granted, and its
// tier. Stored as {"0":{"1":<waiting>,"2":<RewardVideoType>}}; a fresh
// section is {"0":{"1":false,"2":5}}. An unreadable text is logged and kept
// aside, and the section starts fresh (IData.h).
#pragma once

#include <memory>

#include "game/config/meta/ShopData.h"
#include "game/profile/sections/IData.h"

class AdsRewardVideoData : public IChildrenData {
 public:
  bool canReceived = false;
  int receiveIndex = static_cast<int>(RewardVideoType::None);

  bool IsCanReceive() const { return canReceived; }
  int ReceiveType() const { return receiveIndex; }
  void SetCanReceive(bool canReceive, int index) {
    canReceived = canReceive;
    receiveIndex = index;
  }
  void InitData() override { SetCanReceive(false, static_cast<int>(RewardVideoType::None)); }
  void InsertData(const IChildrenData& data) override;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("1", canReceived);
    f.Field("2", receiveIndex);
  }
};

class AdsData : public Data::SectionT<AdsData> {
 public:
  static constexpr const char* kKey = "ads_data";
  AdsData();

  AdsRewardVideoData& RewardVideo();
  void InitData() override;
  void InsertData(const IChildrenData& data) override;
  // A new day keeps a waiting gift and its tier.
  void RefreshData() override {}

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", rewardVideo);
  }

 private:
  std::shared_ptr<AdsRewardVideoData> rewardVideo;
};
