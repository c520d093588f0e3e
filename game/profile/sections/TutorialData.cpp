/*
 * Keeps the flags for finished tutorials and shown notices in a profile section. The setters write
 * a flag and save at once, while RefreshData derives flags from the maps that have a star and
 * saves only if something changed. It only ever raises flags, so progress already recorded is not
 * taken back by a refresh.
 */
#include "game/profile/sections/TutorialData.h"

#include "game/config/names/GameConstants.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/SectionJson.h"

namespace Data {

namespace {

bool HasStar(int mapId) { return BaseUser::Instance().InfoData().CheckUnlockMap(mapId); }

}  // namespace

TutorialData::TutorialData() : SectionT(std::string(PlayerPrefsConstants::TUTORIAL_DATA)) {}

bool TutorialData::IsCompleteTutorial() const { return skipMap0 > 0 || HasStar(0); }

void TutorialData::SetAndSaveSkipMap(int mapId) {
  if (mapId == 0) skipMap0 = 1;
  SaveData();
}

void TutorialData::SetCompleteTournament() {
  completeTournament = 1;
  SaveData();
}

void TutorialData::SetCompleteWorldmap1() {
  completeSelectWorldmapTheme2 = 1;
  SaveData();
}

void TutorialData::SetHadShowNotifyLimitMap_25(bool value) {
  hadShowNotifyMap_25 = value;
  SaveData();
}

void TutorialData::InitData() { skipMap0 = completeTournament = isCheckCompleteTournament = completeSelectWorldmapTheme2 = 0; }

void TutorialData::InsertData(const IChildrenData& data) {
  const TutorialData* stored = As<TutorialData>(data);
  if (!stored) return;
  skipMap0 = stored->skipMap0;
  completeTournament = stored->completeTournament;
  isCheckCompleteTournament = stored->isCheckCompleteTournament;
  completeSelectWorldmapTheme2 = stored->completeSelectWorldmapTheme2;
  hadShowNotifyMap_25 = stored->hadShowNotifyMap_25;
}

void TutorialData::RefreshData() {
  // Skipping the first map counts as tournament completion only on the first refresh. With
  // skipMap0 at 1 and this marker at 0, completeTournament becomes 1; once the marker is 1, the
  // same skip changes nothing and a star on map 2 is needed.
  if (isCheckCompleteTournament <= 0 && IsCompleteTutorial()) completeTournament = 1;
  isCheckCompleteTournament = 1;
  if (HasStar(2)) completeTournament = 1;
  if (HasStar(20)) completeSelectWorldmapTheme2 = 1;
  SaveDataIfChanged();
}

void TutorialData::ClearData() {
  IData::ClearData();
  skipMap0 = completeTournament = isCheckCompleteTournament = 0;
}

template class SectionT<TutorialData>;

}  // namespace Data
