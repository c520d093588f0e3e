/*
 * Drives a button with simulated touches and mouse clicks and checks its state, its tint and the
 * number of clicks. The shared setup puts the button on a 200 x 80 picture at the screen centre,
 * with a smaller picture as its child, so a tap at the centre hits the child first. Input calls
 * come before the frames that deliver them, which makes the number of frames run between a tap and
 * a check significant. The last test works on a bare event object and runs no frame.
 */
#include <stdexcept>

#include "UiFixture.h"
#include "engine/ui/Button.h"

using namespace uitest;
using engine::Button;
using engine::Image;
using engine::SelectableState;

namespace {

// Receives the button's data-wired message.
class ClickCounter : public engine::ComponentT<ClickCounter> {
 public:
  // Returns true for the one message it handles and leaves the rest to the base class.
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override {
    if (id == engine::MessageId("OnClickBtn")) {
      ++clicks;
      return true;
    }
    return Component::HandleMessage(id, arg);
  }
  // Kept per component, so a template and its copy can be told apart.
  int clicks = 0;
};

class ButtonTest : public UiTest {
 protected:
  ButtonTest() {
    canvas_ = &MakeCanvas("Screen", 0);
    image_ = &MakeImage("Play", canvas_->gameObject(), {0, 0}, {200, 80});
    button_ = &image_->gameObject().AddComponent<Button>();
    button_->onClick().AddListener([this] { ++clicks_; });
    label_ = &MakeImage("Label", image_->gameObject(), {0, 0}, {100, 40});  // catches, bubbles up
  }
  // A full tap: press this frame, release the next.
  void TapAt(Vec2 p) {
    // The first frame sees the press and the second the release, so a single frame would leave the
    // button held down with no click.
    input().Tap(p);
    Frames(2);
  }

  engine::Canvas* canvas_;
  Image* image_;
  Button* button_;
  Image* label_;
  int clicks_ = 0;
  const Vec2 centre_{640, 360};
};

}  // namespace

TEST_F(ButtonTest, ATapIsPressThenReleaseOverTheSameButton) {
  input().Tap(centre_);
  Frame();
  EXPECT_TRUE(button_->isPressed());
  EXPECT_EQ(button_->currentState(), SelectableState::Pressed);
  EXPECT_EQ(image_->tint(), button_->colors().pressedColor);
  EXPECT_EQ(clicks_, 0);
  Frame();
  EXPECT_FALSE(button_->isPressed());
  EXPECT_EQ(image_->tint(), button_->colors().normalColor);
  EXPECT_EQ(clicks_, 1);

  input().Click(centre_);  // a mouse click is the same
  Frames(2);
  EXPECT_EQ(clicks_, 2);
}

TEST_F(ButtonTest, PressAndReleaseMustBothLandOnTheButton) {
  struct Case {
    const char* name;
    Vec2 down, up;
    bool cancel;
    int clicks;
  };
  const Vec2 off{100, 100};
  // The button spans x 540..740 and its label 590..690, so this point is 5 px inside the button
  // but off the label: press and release hit different pictures and still make one click.
  const Vec2 nearEdge{735, 360};  // still on the button, 95 px from where it went down
  const Case cases[] = {
      {"down and up on it", centre_, centre_, false, 1},
      {"released elsewhere", centre_, off, false, 0},
      {"pressed elsewhere", off, centre_, false, 0},
      {"moved within the button", centre_, nearEdge, false, 1},
      {"canceled by the system", centre_, centre_, true, 0},
  };
  // The cases share one button, so the count restarts each time and the closing check shows that
  // no press is carried into the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks_ = 0;
    input().TouchDown(0, c.down);
    Frame();
    if (c.cancel) {
      // The finger went down at the centre, where a release would click, so the expected zero
      // comes from the cancel and not from the position.
      input().TouchCancel(0);
    } else {
      input().TouchUp(0, c.up);
    }
    Frames(2);
    EXPECT_EQ(clicks_, c.clicks);
    EXPECT_FALSE(button_->isPressed());
  }
}

TEST_F(ButtonTest, ANonInteractableButtonIgnoresClicksAndShowsDisabled) {
  button_->SetInteractable(false);
  // The tint follows the setting at once, with no frame in between.
  EXPECT_EQ(image_->tint(), button_->colors().disabledColor);
  TapAt(centre_);
  EXPECT_EQ(clicks_, 0);
  // A refused Press returns false and leaves the count at 0, which is why the direct invoke below
  // brings it to 1.
  EXPECT_FALSE(button_->Press());
  button_->onClick().Invoke();  // the listeners themselves still run when invoked directly
  EXPECT_EQ(clicks_, 1);

  button_->SetInteractable(true);
  EXPECT_TRUE(button_->Press());
  EXPECT_EQ(clicks_, 2);
  button_->SetEnabled(false);  // a disabled component is not interactable either
  TapAt(centre_);
  EXPECT_EQ(clicks_, 2);
}

TEST_F(ButtonTest, ABlockerAboveCatchesTheTapUnlessItLetsTouchesPass) {
  engine::Canvas& popup = MakeCanvas("Shield", 10);
  Image& shield = MakeBlocker("Shield", popup.gameObject());
  // The shield has no button of its own, so the tap is swallowed: the point counts as over the UI,
  // yet nothing is clicked.
  TapAt(centre_);
  EXPECT_EQ(clicks_, 0);
  EXPECT_TRUE(events().IsOverUi(centre_));
  EXPECT_EQ(events().ObjectAt(centre_), &shield.gameObject());

  shield.SetRaycastTarget(false);
  TapAt(centre_);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(events().ObjectAt(centre_), &label_->gameObject());
}

TEST_F(ButtonTest, GameCodeAsksWhetherAPointerIsOverUi) {
  input().TouchDown(0, centre_);
  input().TouchDown(1, {50, 50});
  Frame();
  EXPECT_TRUE(events().IsPointerOverGameObject(0));
  EXPECT_FALSE(events().IsPointerOverGameObject(1));
  EXPECT_FALSE(events().IsPointerOverGameObject(7));  // no such finger
  EXPECT_TRUE(events().IsPointerOverGameObject());    // the mouse follows the first finger
  ASSERT_NE(events().FindPointer(0), nullptr);
  // The finger is over the label, but the press is recorded for the object that carries the
  // button.
  EXPECT_EQ(events().FindPointer(0)->pointerPress.Get(), &image_->gameObject());
  input().TouchUp(0, centre_);
  input().TouchUp(1, {50, 50});
  Frames(2);
  EXPECT_EQ(events().FindPointer(0), nullptr);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, DataWiredMessagesReachTheirTargetsInClones) {
  GameObject& templ = engine::CreateUiObject(engine_, "Template", &canvas_->gameObject(), {200, 80});
  templ.SetActive(false);
  templ.AddComponent<Image>();
  auto& receiver = templ.AddComponent<ClickCounter>();
  auto& button = templ.AddComponent<Button>();
  // The target is the template itself: a copy that kept this reference would raise the template's
  // counter instead of its own.
  button.onClickMessages().Add(templ, "OnClickBtn");
  button.onClick().AddListener([this] { clicks_ += 100; });

  GameObject& copy = engine_.Instantiate(templ, &canvas_->gameObject());
  copy.SetActive(true);
  RectOf(copy).SetAnchoredPosition({0, 200});
  // The copy's centre is at y 360 + 200 = 560, clear of the fixture's button, which ends at y 400.
  TapAt({640, 560});
  EXPECT_EQ(copy.GetComponent<ClickCounter>()->clicks, 1);
  EXPECT_EQ(receiver.clicks, 0);  // the reference now points into the copy
  EXPECT_EQ(clicks_, 0);          // code listeners are not copied
}

TEST_F(ButtonTest, AFailingListenerIsLoggedAndTheFrameGoesOn) {
  button_->onClick().AddListener([] { throw std::runtime_error("boom"); });
  // The counting listener was added first and has run by the time the new one throws; the second
  // tap below shows that the button still works afterwards.
  TapAt(centre_);
  EXPECT_EQ(clicks_, 1);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("boom"), std::string::npos);
  TapAt(centre_);
  EXPECT_EQ(clicks_, 2);
}

TEST_F(ButtonTest, ListenersRemovedWhileRunningAreNotCalledAgain) {
  engine::UiEvent<> event;
  int a = 0, b = 0;
  // Declared ahead because the first listener captures it by reference, before the second listener
  // exists and has an id.
  engine::UiEvent<>::ListenerId idB = 0;
  auto idA = event.AddListener([&] {
    ++a;
    event.RemoveListener(idB);
    event.AddListener([&] { b += 10; });  // first called by the next invoke
  });
  idB = event.AddListener([&] { ++b; });
  // The first listener removes the second before its turn, so b stays 0, and the one it adds has
  // to wait. With the first removed too, the next invoke runs just the added one and b becomes 10.
  event.Invoke();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  event.RemoveListener(idA);
  event.Invoke();
  EXPECT_EQ(b, 10);
  EXPECT_EQ(event.listenerCount(), 1u);
}
