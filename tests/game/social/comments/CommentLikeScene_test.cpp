// The map comments popup in a booted game, opened by a tap as the hero
// selection opens it, against the loopback server over real HTTP: pages and
// show-more, the sorts and the language filter, likes kept or given back,
// sending with its length, pace and blank checks, and players' words drawn
// as plain text.
#include <gtest/gtest.h>

#include "SocialScreenWorld.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingList.h"
#include "game/social/comments/CommentLikeScene.h"

namespace {

using Comment::CommentItemUI;
using Comment::CommentLikeScene;

class CommentLikeSceneTest : public SocialScreenWorld {
 protected:
  const std::string kScene{SceneNameConstants::TACTICS_ROOM};

  // Seed and ServerLikes address the same map with the plain numbers 0 and 2, so a change of mode
  // or map here has to be made there too.
  CommentLikeSceneTest() {
    mapItem.PlayType = Gameplay::GameMode::CAMPAIGN;
    mapItem.MapId = 2;
  }
  // Comments on the opened map: likes 100 - i, one a minute apart, languages by the callback.
  void Seed(int n, const std::function<std::string(int)>& language = [](int) { return "en"; }) {
    // Age and likes run in opposite directions. With n = 45, Player 0 is 45 minutes old with 100
    // likes and Player 44 is one minute old with 56. Sorting by time and by likes therefore gives
    // different orders, and a mixed-up sort shows. Keep n at 100 or below, or the likes reach zero
    // and under.
    for (int i = 0; i < n; ++i)
      server.Comments().Add(0, 2, language(i), "Player " + std::to_string(i), "Comment number " + std::to_string(i),
                            kNow - 60 * (n - i), 100 - i);
  }
  void Open() {
    // Counted before the tap so that reopening waits for a new request and is not satisfied by one
    // from an earlier opening.
    const size_t before = GetRequests().size();
    TapOnMap("ButtonComment");
    ASSERT_TRUE(Stack().IsSceneActive(kScene));
    ASSERT_TRUE(RunUntil([&] { return GetRequests().size() > before; }));
    // A recorded request only proves that the server was asked. The reply still has to travel back
    // and fill the list.
    WaitReplies();
  }
  std::vector<test_support::RecordedRequest> GetRequests() const {
    std::vector<test_support::RecordedRequest> found;
    for (const auto& r : server.Requests())
      if (r.path.ends_with("social/get-comment")) found.push_back(r);
    return found;
  }
  // The cast is not checked, so the popup must have been opened before. The controller is still
  // there after closing, which lets a test read the emptied list.
  CommentLikeScene& Scene() { return *dynamic_cast<CommentLikeScene*>(Stack().GetController(kScene)); }
  // Brings the entry into view first, because the list has cells only for what it shows, and gives
  // it a few frames. Null means no such cell, so callers check before use. Fetch the cell again
  // after the list has changed.
  CommentItemUI* Cell(int index) {
    engine::RecyclingList& list = *Scene().Scroller;
    list.JumpToDataIndex(index);
    Run(0.1);
    return dynamic_cast<CommentItemUI*>(list.GetCellViewAtDataIndex(index));
  }
  std::string Names() {
    std::string out;
    // Leaves out the show-more entry and cuts the seven characters of "Player ", so "Player 29"
    // gives "29,". It fits only the names that Seed makes.
    for (const auto& c : Scene().comments)
      if (!dynamic_cast<const Comment::CommentShowItem*>(c.get())) out += c->player_name.substr(7) + ",";
    return out;
  }
  void TapShowMore() {
    const size_t before = GetRequests().size();
    // The show-more entry is taken to be the last one, so this works only while the list is not
    // empty.
    CommentItemUI* last = Cell(static_cast<int>(Scene().comments.size()) - 1);
    ASSERT_NE(last, nullptr);
    Tap(last->ShowMoreGo.Get());
    ASSERT_TRUE(RunUntil([&] { return GetRequests().size() > before; }));
    WaitReplies();
  }
  // Asks the server for its first page instead of reading the scene's list, so it shows what was
  // really stored. -1 means the request failed or the comment is not on that page.
  std::int64_t ServerLikes(const std::string& id) {
    for (const auto& c : Page(0, 2, "", 0).value_or(std::vector<Comment::CommentItemRef>{}))
      if (c->id == id) return c->number_likes;
    return -1;
  }
  // The replies' way back: frames with real waits.
  void WaitReplies() {
    // Real HTTP needs real time, not just game time. The 40 frames sleep for at least 80 ms
    // together, and the replies are worked in during the steps.
    for (int i = 0; i < 40; ++i) {
      Run(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  void Type(const std::string& text) { Scene().InputField->SetText(text); }
  void TapSend() { Tap(Stack().GetRoot(kScene)->Find("Panel/ButtonSend")); }
  // Counts attempts, so a create request that the server refuses is included.
  size_t Creates() const {
    size_t n = 0;
    for (const auto& r : server.Requests()) n += r.path.ends_with("social/create-comment");
    return n;
  }
};

TEST_F(CommentLikeSceneTest, CloseSitsInThePanelsHeaderClearOfTheSorts) {
  Seed(3);
  Boot();
  Open();
  ExpectCloseInsideThePanelAndClearOfButtons(kScene);
}

TEST_F(CommentLikeSceneTest, PagesOfTwentyFromTheServerWithTheShowMoreEntryAtTheEnd) {
  Seed(45);
  Boot();
  Open();
  ASSERT_EQ(GetRequests().size(), 1u);
  EXPECT_EQ(GetRequests()[0].Query("offset"), "0");
  EXPECT_EQ(GetRequests()[0].Query("language"), "");
  EXPECT_EQ(GetRequests()[0].Query("map_id"), "2");
  ASSERT_EQ(Scene().comments.size(), 21u) << "twenty and the show-more entry";
  EXPECT_EQ(Scene().GetCellViewSize(*Scene().Scroller, 0), 100);
  CommentItemUI* first = Cell(0);
  ASSERT_NE(first, nullptr);
  // The newest twenty of 45 are Player 25 to 44. Likes are 100 - i, so Player 25 leads with 75.
  EXPECT_EQ(first->NameLb->text(), "Player 25") << "most liked of the newest twenty";
  EXPECT_EQ(first->LikeLb->text(), "75");
  EXPECT_EQ(first->TimeLb->text(), "2026-03-10");
  EXPECT_FALSE(first->ShowMoreGo->activeSelf());
  TapShowMore();
  EXPECT_EQ(GetRequests().back().Query("offset"), "20");
  // Two pages of twenty and one show-more entry. The third page brings the last five: 45 + 1 = 46.
  EXPECT_EQ(Scene().comments.size(), 41u);
  TapShowMore();
  EXPECT_EQ(GetRequests().back().Query("offset"), "40");
  EXPECT_EQ(Scene().comments.size(), 46u);
  TapShowMore();
  // The offset grows by a full page even after the short page of five, so it is 60 here and not
  // 45.
  EXPECT_EQ(GetRequests().back().Query("offset"), "60");
  EXPECT_EQ(Scene().comments.size(), 46u) << "an empty page changes nothing";
  CloseTop();
  EXPECT_TRUE(Scene().comments.empty()) << "hiding drops the pages";
  Open();
  EXPECT_EQ(GetRequests().back().Query("offset"), "0") << "reopened from the first page";
}

TEST_F(CommentLikeSceneTest, TheLanguageFilterKeepsThePlayersLanguageAndWhatItDroppedStaysOut) {
  // Even numbers are English and odd ones German, so every page is half one and half the other.
  Seed(30, [](int i) { return i % 2 ? "de" : "en"; });
  Boot();
  Open();
  Tap(Stack().GetRoot(kScene)->Find("Panel/Sorts/ToggleLanguage"));
  EXPECT_EQ(Scene().sortType, Comment::SortType::Language);
  for (const auto& c : Scene().comments) {
    if (!dynamic_cast<const Comment::CommentShowItem*>(c.get())) {
      EXPECT_EQ(c->language, "en");
    }
  }
  // The first page holds Player 10 to 29, ten of them English, plus the show-more entry.
  EXPECT_EQ(Scene().comments.size(), 11u);
  TapShowMore();  // the older ten arrive filtered
  // Player 0 to 9 add five English comments: 15 + 1.
  EXPECT_EQ(Scene().comments.size(), 16u);
  Tap(Stack().GetRoot(kScene)->Find("Panel/Sorts/ToggleTime"));
  // Twelve characters cover four two-digit names with their commas. The odd ones are back because
  // the first page was loaded whole and only hidden by the filter.
  EXPECT_EQ(Names().substr(0, 12), "29,28,27,26,") << "newest first";
  Tap(Stack().GetRoot(kScene)->Find("Panel/Sorts/ToggleLike"));
  // 20 from the first page, 5 English ones from the second, and the show-more entry. The German
  // five were dropped on arrival and do not return with another sort.
  EXPECT_EQ(Scene().comments.size(), 26u) << "the first page whole, the second without its other language";
  EXPECT_EQ(Names().substr(0, 6), "0,2,4,") << "most liked first";
}

TEST_F(CommentLikeSceneTest, ALikeShowsAtOnceStaysOnReopeningAndARefusedOneIsGivenBack) {
  Seed(3);
  Boot();
  Open();
  CommentItemUI* cell = Cell(0);
  ASSERT_NE(cell, nullptr);
  // A copy, since the cell and its data may change when the popup is closed and opened again.
  const std::string id = cell->data->id;
  Tap(&cell->LikeBtn->gameObject());
  EXPECT_EQ(cell->LikeLb->text(), "101") << "one more at once";
  EXPECT_FALSE(cell->LikeBtn->interactable());
  // The id is saved only once the server has accepted the like, so finding it in the store shows
  // the reply has arrived.
  ASSERT_TRUE(RunUntil([&] { return store_.GetString("comment_like_data").find(id) != std::string::npos; }));
  EXPECT_EQ(ServerLikes(id), 101);
  Tap(&cell->LikeBtn->gameObject());
  EXPECT_EQ(Notice(), "");  // the button is disabled: no second like
  // Reopened: the server's count, at least what this player saw confirmed.
  CloseTop();
  Open();
  cell = Cell(0);
  EXPECT_EQ(cell->LikeLb->text(), "101");
  EXPECT_FALSE(cell->LikeBtn->interactable());

  // A refused like: the +1 and the id go back, nothing is saved, it can be given again.
  server.FailNext("game/social/like-comment", test_support::Failure::Status, {.status = 400, .body = R"({"code":1001})"});
  CommentItemUI* second = Cell(1);
  const std::string secondId = second->data->id;
  const size_t likes = server.Requests().size();
  Tap(&second->LikeBtn->gameObject());
  // The label already reads 99 before the tap, so the text alone would prove nothing. The grown
  // request count shows the like went out before the label fell back from 100.
  ASSERT_TRUE(RunUntil([&] { return server.Requests().size() > likes && second->LikeLb->text() == "99"; }));
  EXPECT_TRUE(second->LikeBtn->interactable());
  EXPECT_FALSE(Comment::CommentLikeService::Instance().Data().CheckLikedFromId(secondId));
  Tap(&second->LikeBtn->gameObject());
  ASSERT_TRUE(RunUntil([&] { return store_.GetString("comment_like_data").find(secondId) != std::string::npos; }));
  EXPECT_EQ(second->LikeLb->text(), "100");
}

TEST_F(CommentLikeSceneTest, SendingChecksTheLengthThePaceAndBlankTextAndShowsTheTextAsWritten) {
  Seed(2);
  // With 0 likes it sorts after the two seeded comments, which puts it at index 2.
  server.Comments().Add(0, 2, "en", "<b>Bold</b>", "two\nlines <color=red>red</color>", kNow - 1, 0);
  Boot();
  Open();
  CommentItemUI* theirs = Cell(2);
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(theirs->NameLb->text(), "<b>Bold</b>");
  EXPECT_EQ(theirs->CommentLb->text(), "two\nlines <color=red>red</color>");
  EXPECT_FALSE(theirs->CommentLb->richText());
  const std::string lengthNotice = "Please write 10 to 500 characters.";
  // The values just outside the allowed range of 10 to 500.
  for (int n : {9, 501}) {
    SCOPED_TRACE(n);
    Type(std::string(static_cast<size_t>(n), 'a'));
    TapSend();
    EXPECT_EQ(Notice(), lengthNotice);
    // Without this pause the second length could pass on the notice left over from the first.
    WaitNoticeGone();
  }
  Type(std::string(10, ' '));
  TapSend();
  // Gives a wrongly sent request time to show up before the count of zero is checked.
  Run(0.5);
  EXPECT_EQ(Notice(), "") << "ten spaces pass the length check and are silently not sent";
  EXPECT_EQ(Creates(), 0u);

  // One line (the entry takes no line breaks; the server test sends them).
  const std::string text = "a&b=c%d+e Grüße, привет <color=red>red</color> <b>";
  Type(text);
  TapSend();
  // Three comments, the new one and the show-more entry.
  ASSERT_TRUE(RunUntil([&] { return Scene().comments.size() == 5; }));
  EXPECT_EQ(Creates(), 1u);
  EXPECT_EQ(Page(0, 2, "", 0)->front()->message, text) << "arrives exactly";
  // With no likes the new comment comes last among the comments, at index 3, just before the
  // show-more entry.
  CommentItemUI* mine = Cell(3);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->CommentLb->text(), text) << "shown exactly";
  EXPECT_FALSE(mine->CommentLb->richText()) << "drawn as plain text";
  EXPECT_FALSE(mine->NameLb->richText());
  EXPECT_EQ(mine->NameLb->text(), "Tester");
  EXPECT_EQ(Scene().InputField->text(), "");
  EXPECT_FALSE(Comment::CommentLikeService::Instance().Data().CheckCanComment());
  // The wait is 300 seconds from the moment of sending. At least, because the clock may have moved
  // on from kNow by then.
  EXPECT_GE(Comment::CommentLikeService::Instance().Data().timeCommentFuture, kNow + 300);
  EXPECT_NE(store_.GetString("comment_like_data").find("\"t\":"), std::string::npos) << "saved";

  Type("a second tip within five minutes");
  TapSend();
  EXPECT_EQ(Notice(), "You can post one comment every 5 minutes.");
  EXPECT_EQ(Creates(), 1u);
  WaitNoticeGone();
  // One second past the wait. The refused text is still in the entry, so it is sent without being
  // typed again.
  Later(301);
  TapSend();
  ASSERT_TRUE(RunUntil([&] { return Creates() == 2u && Scene().comments.size() == 6; }));
}

TEST_F(CommentLikeSceneTest, AFailedCommentStillStartsTheWait) {
  Seed(1);
  Boot();
  Open();
  // The wait starts with the attempt and not with its success, so a failing server cannot be asked
  // again and again. The typed text stays in the entry for a later try.
  server.FailNext("game/social/create-comment", test_support::Failure::Status, {.status = 500, .body = R"({"code":1002})"});
  Type("a tip that never arrives");
  TapSend();
  ASSERT_TRUE(RunUntil([&] { return Creates() == 1u && !Comment::CommentLikeService::Instance().Data().CheckCanComment(); }));
  EXPECT_EQ(Scene().comments.size(), 2u) << "the list is unchanged";
  EXPECT_EQ(Scene().InputField->text(), "a tip that never arrives");
}

TEST_F(CommentLikeSceneTest, AnUnreadableStoredRecordIsLoggedAndLeftAsItWas) {
  // Stored before Boot so that the record is already there when the game first reads it. The like
  // data then starts out empty.
  store_.SetString("comment_like_data", "{not json");
  Seed(1);
  Boot();
  Open();
  EXPECT_TRUE(Logged("Stored like record unreadable"));
  EXPECT_EQ(store_.GetString("comment_like_data"), "{not json") << "kept until the next save";
  EXPECT_EQ(Comment::CommentLikeService::Instance().Data().GetCount(), 0);
}

}  // namespace
