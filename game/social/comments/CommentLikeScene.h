// The map comments popup ("CommentLikeScene"), opened with a
// CommentLikeMapItem (mode and map) by the hero selection, the hero trial
// and the tournament. It reads the comments in pages of 20 from the game
// server into a recycling list of 100-unit cells ending in a show-more
// entry, sorts them by likes or time or keeps the player's language, lets
// the player like a comment once and write one every 300 s (10 to 500
// characters). Names and comments are the players' own words: they are drawn
// as plain text, never read for tags. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/ui/RecyclingList.h"
#include "game/foundation/shell/SSController.h"
#include "game/foundation/widgets/BaseWidgets.h"
#include "game/social/comments/CommentItem.h"
#include "game/worldmap/hooks/WorldMapHooks.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace Comment {

// One sort toggle; switched on it reports its kind.
class SelectSortItemUI final : public engine::ComponentT<SelectSortItemUI, BaseToggleUI> {
 public:
  Comment::SortType SortType = SortType::None;
  std::function<void(Comment::SortType)> OnToggleChange;

  void OnValueChanged(bool isSelect) override;
  // Switches the toggle on (its group switches the others off).
  void Select() override;
};

// A list cell: a comment, or the show-more entry.
class CommentItemUI final : public engine::ComponentT<CommentItemUI, engine::RecyclingListCell> {
 public:
  engine::Handle<engine::Text> TimeLb, NameLb, CommentLb, LikeLb;
  engine::Handle<engine::Button> LikeBtn;
  engine::Handle<engine::GameObject> ShowMoreGo, CommentGo;
  CommentItemRef data;
  std::function<void()> callback;

  void SetData(const CommentItemRef& record);
  void SetData(std::function<void()> showMore);
  bool CheckCanLike() const;
  void OnClickLikeBtn();
  void OnClickShowMoreBtn();
  void UpdateLikeUI();
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  // Each cell binds its own buttons when first filled (a copied cell would call the template).
  void BindButtons();
  struct Bound {
    bool buttons = false;
  };
  engine::FreshOnCopy<Bound> bound_;
};

class CommentLikeScene final : public engine::ComponentT<CommentLikeScene, SSController>,
                               public engine::IRecyclingListSource {
 public:
  static constexpr int offset = 20;
  static constexpr int kMinCharacters = 10;
  static constexpr int kMaxCharacters = 500;
  static constexpr std::int64_t kCommentGapSeconds = 300;
  static constexpr int kJumpAfterEntries = 5;

  engine::Handle<engine::InputField> InputField;
  engine::Handle<engine::Button> SendBtn;
  engine::Handle<CommentItemUI> CellView;
  engine::Handle<engine::RecyclingList> Scroller;
  float CellViewSize = 100;
  engine::Handle<SelectSortItemUI> LikeToggle, LanguageToggle, TimeToggle;
  std::vector<CommentItemRef> comments;
  std::vector<CommentItemRef> savecomments;
  std::optional<CommentLikeMapItem> dataType;
  std::string playerLanguage;
  int offsetIndex = 0;
  SortType sortType = SortType::None;

  static void RegisterScene(engine::Engine& engine);

  void OnSet(const std::any& data) override;
  void OnShow() override;
  void OnHide() override;

  void GetComments();
  void LoadUI(const std::vector<CommentItemRef>& list);
  void OnClickShowMore();
  void OnToggleChange(SortType kind);
  void OnClickSendBtn();
  static bool CheckLength(const std::string& text);
  void UpdateCreateCommentUI(const CommentItemRef& record);
  void ScrollToIndex(int index);

  int GetNumberOfCells(engine::RecyclingList& list) override;
  float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
  engine::RecyclingListCell& GetCellView(engine::RecyclingList& list, int dataIndex, int cellIndex) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void OnPage(std::optional<std::vector<CommentItemRef>> list);
  bool sourceSet_ = false;
  // Replies of an earlier opening are dropped.
  int opening_ = 0;
};

}  // namespace Comment
