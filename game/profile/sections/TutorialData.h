// Which one-time tutorials and notices are done (stored key "tutorial_data").
#pragma once

#include "game/profile/sections/IData.h"

namespace Data {

class TutorialData : public SectionT<TutorialData> {
 public:
  TutorialData();

  int skipMap0 = 0;
  int completeTournament = 0;
  int isCheckCompleteTournament = 0;
  int completeSelectWorldmapTheme2 = 0;
  bool hadShowNotifyMap_25 = false;

  bool IsSkipMap0() const { return skipMap0 > 0; }
  bool IsCompleteTournament() const { return completeTournament > 0; }
  bool IsCompleteSelectWorldmap2() const { return completeSelectWorldmapTheme2 > 0; }
  bool HadShowNotifyLimitMap_25() const { return hadShowNotifyMap_25; }
  // The first map was skipped or has a star.
  bool IsCompleteTutorial() const;
  // Map 0 marks the first map skipped; the section is saved for any id.
  void SetAndSaveSkipMap(int mapId);
  void SetCompleteTournament();
  void SetCompleteWorldmap1();
  void SetHadShowNotifyLimitMap_25(bool value);

  void InitData() override;
  void InsertData(const IChildrenData& data) override;
  // Marks tutorials done by the maps reached (once for older profiles), saves.
  void RefreshData() override;
  // Deletes the stored entry and clears the first three flags.
  void ClearData() override;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", skipMap0);
    f.Field("1", completeTournament);
    f.Field("2", isCheckCompleteTournament);
    f.Field("3", completeSelectWorldmapTheme2);
    f.Field("4", hadShowNotifyMap_25);
  }
};

}  // namespace Data
