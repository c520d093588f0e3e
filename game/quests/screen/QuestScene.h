// The quest screen ("QuestScene"): the normal quests in four tabs (battle,
// maps, items, heroes), claimable ones first, one 140-unit row per quest in a
// recycling list; each row shows the quest's text, its progress, its first
// reward and a claim button. A red dot on a tab tells it holds a claimable
// quest; showing the screen opens the first such tab.
//
// A claim is one profile claim: the claimed mark, the quest section and the
// rewards are stored together, so a kill at any moment pays exactly once.
// Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RecyclingList.h"
#include "game/foundation/shell/SSController.h"
#include "game/quests/model/BaseQuest.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine
class BadgeUI;
class QuestGiftItemUI;
class ShopTabbarWidget;

enum class QuestTabType { BATTLE = 0, MAP = 1, ITEM = 2, HERO = 3 };
enum class QuestImageType { Use = 0, Kill = 1, Play = 2, None = 3 };

struct QuestSortOrder {
  static int GetScore(const Quest::BaseQuest& quest);
  // -1 when x goes first (scores higher), 1 when y does, 0 for equal scores.
  static int Compare(const Quest::BaseQuest& x, const Quest::BaseQuest& y);
};

// One quest's row.
class QuestItemUI final : public engine::ComponentT<QuestItemUI, engine::RecyclingListCell> {
 public:
  engine::Handle<engine::Text> lbDescription, lbCount;
  std::vector<engine::Handle<QuestGiftItemUI>> listGiftGo;
  engine::Handle<engine::Button> btnReceive;
  engine::Handle<engine::GameObject> ReceiveGo;
  engine::Handle<engine::Image> IconImg, LoadingImg;

  void SetData(Quest::BaseQuest* quest, std::function<void(bool)> callback);
  static QuestImageType GetImageType(Quest::QUEST_TYPE type);
  // The claim: false (nothing changed) without a saved record or when the store refused.
  void OnClickBtnReceive();
  Quest::BaseQuest* quest() const { return quest_; }
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void Redraw();
  Quest::BaseQuest* quest_ = nullptr;
  std::function<void(bool)> callback_;
  bool clickBound_ = false;
};

class QuestScene final : public engine::ComponentT<QuestScene, SSController>, public engine::IRecyclingListSource {
 public:
  static constexpr float DELAY_JUMP_TO_FIRST_ITEM = 0.2f;
  static constexpr float kRowHeight = 140;

  engine::Handle<engine::RecyclingList> scroller;
  engine::Handle<QuestItemUI> cellview;
  engine::Handle<ShopTabbarWidget> tabbar;
  std::vector<engine::Handle<BadgeUI>> listBadgeUI;
  bool isRefreshData = false;
  std::vector<Quest::BaseQuest*> questList;
  std::vector<Quest::BaseQuest*> listAll;

  // Registers "QuestScene" with the engine's scenes.
  static void RegisterScene(engine::Engine& engine);

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnShow() override;
  void OnHide() override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;

  void SetData(int tab);
  void OnTabbarChanged(int index);
  static bool CheckAddQuest(const Quest::BaseQuest* quest, int tab);
  // Sets every tab's badge; the first tab with a claimable quest, or -1.
  int UpdateBadgeAll(const std::vector<Quest::BaseQuest*>& list);
  void UpdateBadgeUI(const std::vector<Quest::BaseQuest*>& list, int tab);
  static int GetCountBadge(const std::vector<Quest::BaseQuest*>& list);

  int GetNumberOfCells(engine::RecyclingList& list) override;
  float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
  engine::RecyclingListCell& GetCellView(engine::RecyclingList& list, int dataIndex, int cellIndex) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void HandleRestoreData() { isRefreshData = true; }
  void OnReceiveFinish(bool ok);
  void JumpToFirst();
  bool sourceSet_ = false;
};
