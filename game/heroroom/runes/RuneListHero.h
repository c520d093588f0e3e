// The rune screen's hero list: a recycling list of the hero room's hero cells
// (locked heroes cannot be tapped), the selected hero framed. It keeps hero
// ids, not records, and reads each record from the profile when it draws, so
// a cloud restore (which replaces the records) never leaves it pointing at
// freed ones; ReloadData reads the ids again.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/RecyclingList.h"

namespace engine {
class GameObject;
}

namespace HeroRoom {

class HeroItemUI;

class RuneListHero final : public engine::ComponentT<RuneListHero>, public engine::IRecyclingListSource {
 public:
  static constexpr float kRowSize = 105;

  engine::Handle<engine::RecyclingList> scroller;
  engine::Handle<engine::GameObject> cellView;
  std::vector<int> listHero;
  std::vector<engine::Handle<HeroItemUI>> mapHeroUI;
  std::function<void(int)> OnClick;
  int heroId = 0;

  void SetData(std::function<void(int)> onClick);
  void ReloadData() { SetData(OnClick); }
  void SelectHero(int id);
  void HandleOnSelect(int id);
  void UpdateActiveSelect();
  void ScrollToDataIndex(int offset, float duration);
  int FindDataIndex(int id) const;
  bool HasCallback() const { return static_cast<bool>(OnClick); }

  int GetNumberOfCells(engine::RecyclingList& list) override;
  float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
  engine::RecyclingListCell& GetCellView(engine::RecyclingList& list, int dataIndex, int cellIndex) override;

 private:
  bool isSource_ = false;
};

}  // namespace HeroRoom
