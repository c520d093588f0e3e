/*
 * Fills the rewarded videos' saved section, either with fresh values or by copying a stored
 * section's values into the existing one.
 */
#include "game/shop/ads/AdsData.h"

#include "game/profile/sections/SectionJson.h"

void AdsRewardVideoData::InsertData(const IChildrenData& data) {
  // Data of another type is ignored and the current values stay.
  if (const auto* stored = Data::As<AdsRewardVideoData>(data)) SetCanReceive(stored->canReceived, stored->receiveIndex);
}

AdsData::AdsData() : SectionT(kKey) { InitData(); }

AdsRewardVideoData& AdsData::RewardVideo() {
  if (!rewardVideo) rewardVideo = std::make_shared<AdsRewardVideoData>();
  return *rewardVideo;
}

void AdsData::InitData() {
  rewardVideo = std::make_shared<AdsRewardVideoData>();
  rewardVideo->InitData();
}

void AdsData::InsertData(const IChildrenData& data) {
  const auto* stored = Data::As<AdsData>(data);
  if (!stored) return;
  if (stored->rewardVideo) {
    RewardVideo().InsertData(*stored->rewardVideo);
  } else {
    // A stored section without its video part resets to no waiting gift, rather than keeping what
    // memory held before.
    RewardVideo().InitData();
  }
}

template class Data::SectionT<AdsData>;
