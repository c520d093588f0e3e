// The objects of the screen "WorldMap": the scrolling content with the two
// themes' scenery, roads and nodes (placed by data/config/worldmap-layout.json),
// and the side menus over it: heroes, upgrades, runes and the trial on the
// left; shop, quests, tournament and events on the right; the player card,
// daily gift, VIP and settings on top; offers, the themes and the drop-down
// of further buttons at the bottom.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Message.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/HudWidgets.h"
#include "game/worldmap/hooks/WorldMapHooks.h"
#include "game/worldmap/map/ButtonMapUI.h"
#include "game/worldmap/map/WorldMapController.h"
#include "game/worldmap/map/WorldMapLayout.h"
#include "game/worldmap/widgets/SideItems.h"
#include "game/worldmap/widgets/WorldMapWidgets.h"
#include "game/worldmap/widgets/WorldmapTheme.h"

namespace {

namespace PW = Gameplay::PopupWidgets;
namespace W = WorldMapWidgets;
using Self = engine::Handle<WorldMapController>;

// One size serves the tap area and the New, Info and Challenge groups, so the three states of a
// node lie exactly over each other.
constexpr engine::Vec2 kNodeSize{120, 136};
constexpr engine::Vec2 kSideButton{92, 92};

std::string Text(const char* key) { return LocalizeUtils::GetText(key); }

// A number on a round plate.
engine::Text& NumberPlate(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at, engine::Color color) {
  // The plate's picture is stretched to the full 38 by 38 square, and the number is a child of the
  // plate, so it moves and hides with it. The text starts empty; the returned reference is how the
  // caller gets to fill it later.
  engine::Image& plate = W::Picture(e, "Plate", parent, at, {38, 38}, "WorldMap/dot");
  plate.SetColor(color);
  plate.SetPreserveAspect(false);
  return W::Caption(e, "Number", plate.gameObject(), {0, 0}, {38, 38}, "", 20);
}

// Three stars under a node.
engine::GameObject& StarRow(engine::Engine& e, engine::GameObject& parent, std::vector<engine::Handle<engine::Image>>& stars) {
  // The row hangs 56 pixels below the parent's centre, with stars at x = -34, 0 and 34. Their
  // handles are appended to the caller's list from left to right, so the list must come in empty
  // if index 0 is to mean the left star.
  engine::GameObject& row = PW::Part(e, "Stars", parent, {0, -56}, {104, 34});
  for (int i = 0; i < 3; ++i)
    stars.emplace_back(&W::Picture(e, "Star_" + std::to_string(i), row, {-34.0f + 34.0f * static_cast<float>(i), 0},
                                   {32, 32}, "UI/Battle/star_normal"));
  return row;
}

// Builds one map's button from three overlapping groups, New, Info and Challenge, and hands their
// parts to the ButtonMapUI on the same object. The groups carry no map number or star count yet;
// here they get only their pictures and empty plates.
ButtonMapUI& MapNode(engine::Engine& e, engine::GameObject& holder, int id, engine::Vec2 at) {
  engine::GameObject& object = PW::Place(e, "Node_" + std::to_string(id), holder, at, kNodeSize);
  // The clear image spans the whole node rectangle, so the button has a surface of 120 by 136
  // without drawing anything over the pictures.
  object.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
  object.AddComponent<engine::Button>();
  auto& node = object.AddComponent<ButtonMapUI>();
  node.id = id;
  auto& anim = object.AddComponent<engine::Animator>();
  anim.SetControllerPath("worldmap_node");
  node.myAnim = &anim;
  auto& stars = object.AddComponent<engine::Animator>();
  stars.SetControllerPath("worldmap_stars");
  node.myAnimStar = &stars;
  node.listStarSprite = {"UI/Battle/star_normal", "UI/Battle/star_nightmare", "UI/Battle/star_hell"};
  node.listNormalSprite = {"WorldMap/node_normal_0", "WorldMap/node_normal_1"};
  node.listHardSprite = {"WorldMap/node_hard_0", "WorldMap/node_hard_1"};
  node._challengeSprites = {"WorldMap/node_challenge_0", "WorldMap/node_challenge_1"};

  engine::GameObject& fresh = PW::Part(e, "New", object, {0, 0}, kNodeSize);
  W::Picture(e, "Glow", fresh, {0, 8}, {124, 124}, "WorldMap/node_glow");
  W::Picture(e, "Picture", fresh, {0, 8}, {96, 96}, "WorldMap/node_new");
  node.lbIdMapNew = &NumberPlate(e, fresh, {0, -44}, {0.75f, 0.55f, 0.15f, 1});
  node.newGo = &fresh;

  engine::GameObject& info = PW::Part(e, "Info", object, {0, 0}, kNodeSize);
  node.imgCampaign = &W::Picture(e, "Picture", info, {0, 12}, {96, 96}, "WorldMap/node_normal_0");
  node.lbIdMapCampaign = &NumberPlate(e, info, {-40, 44}, {0.2f, 0.35f, 0.6f, 1});
  // The component keeps both the row and its star images: the row as one object to show or hide,
  // the images one by one through the list that StarRow fills.
  node.starCampaginGo = &StarRow(e, info, node.ListStarCampaign);
  node.infoGo = &info;

  engine::GameObject& challenge = PW::Part(e, "Challenge", object, {0, 0}, kNodeSize);
  node.imgchallenge = &W::Picture(e, "Picture", challenge, {0, 12}, {96, 96}, "WorldMap/node_challenge_0");
  node.lbIdMapChallenge = &NumberPlate(e, challenge, {-40, 44}, {0.65f, 0.15f, 0.12f, 1});
  node.starChallengeGo = &StarRow(e, challenge, node.ListStarChallenge);
  node.challengeGo = &challenge;
  // Only the New group is left active, so a freshly built node never shows two of its states at
  // once. The wiring above is done first, while every group is still active.
  challenge.SetActive(false);
  info.SetActive(false);
  return node;
}

// Dots along the road from one node to the next.
void Road(engine::Engine& e, engine::GameObject& holder, engine::Vec2 from, engine::Vec2 to) {
  // Six steps give five dots, because the loop skips k = 0 and k = 6, where the nodes themselves
  // stand. For a road from (100, 200) to (400, 260), k = 3 gives t = 0.5 and a dot at (250, 230).
  constexpr int kDots = 6;
  for (int k = 1; k < kDots; ++k) {
    const float t = static_cast<float>(k) / kDots;
    engine::Image& dot = W::Picture(e, "RoadDot", holder, {0, 0}, {12, 12}, "WorldMap/dot");
    dot.SetColor({0.35f, 0.22f, 0.1f, 0.9f});
    auto* rect = dot.GetComponent<engine::RectTransform>();
    // Node positions are measured from the content's bottom-left corner, so the dot's anchors move
    // to that corner of the holder before its position is set. With other anchors the same numbers
    // would land elsewhere.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetAnchoredPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
}

// Builds one theme in layers: scenery tiles first, then a holder with the roads and nodes. The
// holder is appended to holders, so the order of the calls decides its index there; the caller
// must build theme 0 before theme 1.
engine::GameObject& Theme(engine::Engine& e, engine::GameObject& content, int theme, const WorldMapLayout& layout,
                          std::vector<engine::GameObject*>& holders) {
  engine::GameObject& object = PW::Place(e, "Theme" + std::to_string(theme), content, {0, 0},
                                         {layout.contentWidth, WorldMapLayout::kViewHeight});
  // With the pivot at the bottom-left, the position {0, 0} puts that corner on the content's
  // origin, and children can use the layout's coordinates unchanged. The node holder below needs
  // the same pivot for the same reason.
  object.GetComponent<engine::RectTransform>()->SetPivot({0, 0});
  // The index is not checked here, so the layout must carry an entry for each of the two themes,
  // even if its scenery list is empty. An empty list simply gives a theme without tiles.
  const auto& scenery = layout.themes[static_cast<size_t>(theme)].scenery;
  for (size_t i = 0; i < scenery.size(); ++i) {
    // Tiles are placed by their centre: tile 0 at x = 640, tile 1 at x = 1920. Each is 2 pixels
    // wider than the view, so tile 0 ends at 1281 while tile 1 begins at 1279, and the overlap
    // covers the seam between them.
    engine::GameObject& tile = PW::Place(e, "Scenery_" + std::to_string(i), object,
                                         {WorldMapLayout::kViewWidth * (static_cast<float>(i) + 0.5f), 360},
                                         {WorldMapLayout::kViewWidth + 2, WorldMapLayout::kViewHeight});
    auto& image = tile.AddComponent<engine::Image>();
    image.SetSpritePath(scenery[i]);
    // Scenery takes no pointer hits, so a touch on it is left for the scroll view behind.
    image.SetRaycastTarget(false);
  }
  engine::GameObject& nodes = PW::Place(e, "Nodes" + std::to_string(theme), object, {0, 0},
                                        {layout.contentWidth, WorldMapLayout::kViewHeight});
  nodes.GetComponent<engine::RectTransform>()->SetPivot({0, 0});
  // Both bounds are inclusive: 0 to 19 for the first theme, 20 to 24 for the second. They have to
  // agree with WorldMapLayout::ThemeOf, which splits the maps at 20.
  const int first = theme == 0 ? 0 : 20, last = theme == 0 ? 19 : WorldMapLayout::kNodes - 1;
  // The loop stops before last because each road needs a following node. That gives 19 roads in
  // the first theme and 4 in the second, and none from map 19 to map 20, which lie in different
  // themes. Roads are created before the nodes, so they come earlier among the holder's children.
  for (int map = first; map < last; ++map) Road(e, nodes, layout.Node(map), layout.Node(map + 1));
  for (int map = first; map <= last; ++map) MapNode(e, nodes, map, layout.Node(map));
  holders.push_back(&nodes);
  return object;
}

// A side button whose tap runs the controller's handler.
engine::GameObject& SideButton(engine::Engine& e, engine::GameObject& parent, const char* name, engine::Vec2 at,
                               const char* picture, const char* caption, Self self,
                               std::function<void(WorldMapController&)> handler, BadgeType badge = BadgeType::None) {
  // The callback holds copies of the handle and the handler, not references to this call's
  // parameters, since it runs long after the call has returned. The handle is tested at each tap,
  // so a tap that arrives once the controller is gone does nothing.
  auto& button = W::PictureButton(e, name, parent, at, kSideButton, picture, Text(caption), [self, handler] {
    if (self) handler(*self);
  });
  if (badge != BadgeType::None) W::Badge(e, button.gameObject(), badge);
  return button.gameObject();
}

}  // namespace

// Registers the builder of the scene under kName; a second call returns early and leaves the first
// registration in place. The objects are made inside the lambda, which uses the engine it is
// passed and captures nothing from the registering call.
void WorldMapController::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    // The layout is read anew each time the builder runs. It is a local value, so nothing built
    // below may keep a reference to it.
    const WorldMapLayout layout = WorldMapLayout::Load(e);
    engine::Canvas& canvas = engine::CreateCanvas(e, kName, 10);
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    auto& map = root.AddComponent<WorldMapController>();
    map.worldMapCanvas = &canvas;
    // Every callback below captures this handle by value instead of the raw controller pointer,
    // which lets it notice that the controller has been destroyed.
    Self self(&map);

    // ---- the scrolling map ----
    engine::GameObject& view = PW::Part(e, "Scroll", root, {0, 0}, {1280, 720});
    view.AddComponent<engine::Image>().SetColor({0.1f, 0.12f, 0.08f, 1});
    // The mask cuts the content to the 1280 by 720 view; with the default layout the content is
    // 5120 wide, four views.
    view.AddComponent<engine::RectMask>();
    engine::GameObject& content = PW::Place(e, "Content", view, {0, 0}, {layout.contentWidth, 720});
    // The bottom-left pivot makes the content's origin the one that the layout's coordinates are
    // measured from.
    content.GetComponent<engine::RectTransform>()->SetPivot({0, 0});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetContent(content.GetComponent<engine::RectTransform>());
    // Clamped movement stops at the content's edges, so the player can't drag the map past the
    // first or last piece of scenery.
    scroll.SetMovementType(engine::ScrollMovement::Clamped);
    map.scroll = &scroll;
    std::vector<engine::GameObject*> holders;
    // The two calls must stay in this order: each appends its node holder, and holders[0] and
    // holders[1] are read right after as the contents of theme 0 and theme 1.
    engine::GameObject& theme0 = Theme(e, content, 0, layout, holders);
    engine::GameObject& theme1 = Theme(e, content, 1, layout, holders);
    map.btnMapContents0 = holders[0];
    map.btnMapContents1 = holders[1];
    // The sign is a child of the first theme's node holder, so it scrolls with the nodes and
    // disappears when that theme is hidden. It is added after the nodes and therefore follows them
    // in child order.
    engine::GameObject& start = PW::Place(e, "StartHere", *holders[0], layout.StartHere(), {160, 90});
    W::Picture(e, "Arrow", start, {0, -8}, {64, 64}, "WorldMap/start_here");
    W::Caption(e, "Text", start, {0, 30}, {200, 30}, Text("worldmap/start_here"), 22).SetColor(W::kGold);
    map.startHereGo = &start;

    // ---- left: the player's heroes and strength ----
    engine::GameObject& left = PW::Part(e, "Left", root, {-578, 20}, {100, 440});
    map.listMoveLeft.emplace_back(&left);
    // The four buttons stand 110 pixels apart, from 165 down to -165, and fill the 440 pixel
    // column evenly. At 92 pixels each they leave gaps of 18.
    SideButton(e, left, "ButtonHero", {0, 165}, "WorldMap/icon_hero", "worldmap/btn_heroes", self,
               [](WorldMapController& m) { m.OnClickBtnHeroScene(); }, BadgeType::HeroRoom);
    SideButton(e, left, "ButtonUpgrade", {0, 55}, "WorldMap/icon_upgrade", "worldmap/btn_upgrades", self,
               [](WorldMapController& m) { m.OnClickBtnUpgradeScene(); }, BadgeType::Upgrade);
    SideButton(e, left, "ButtonRune", {0, -55}, "WorldMap/icon_rune", "worldmap/btn_runes", self,
               [](WorldMapController& m) { m.OnClickBtnRune(); }, BadgeType::Rune);
    SideButton(e, left, "ButtonTrialHero", {0, -165}, "WorldMap/icon_trial", "worldmap/btn_trial", self,
               [](WorldMapController& m) { m.OnClickBtnTrialHero(); }, BadgeType::TrialHero);

    // ---- right: shop, quests and the online modes ----
    engine::GameObject& right = PW::Part(e, "Right", root, {578, 20}, {100, 440});
    map.listMoveRight.emplace_back(&right);
    SideButton(e, right, "ButtonShop", {0, 165}, "WorldMap/icon_shop", "worldmap/btn_shop", self,
               [](WorldMapController& m) { m.OnClickBtnShopScene(); }, BadgeType::Shop);
    SideButton(e, right, "ButtonQuest", {0, 55}, "WorldMap/icon_quest", "worldmap/btn_quests", self,
               [](WorldMapController& m) { m.OnClickBtnQuestScene(); }, BadgeType::Quest);
    engine::GameObject& tournament =
        W::PictureButtonObject(e, "ButtonTournament", right, {0, -55}, kSideButton, "WorldMap/icon_tournament",
                               Text("worldmap/btn_tournament"));
    auto& tournamentItem = tournament.AddComponent<WorldmapTournamentItemUI>();
    // This button is built without SideButton, so its listener makes the same handle check before
    // it reaches the controller.
    tournament.GetComponent<engine::Button>()->onClick().AddListener([self] {
      if (self) self->OnClickBtnTournament();
    });
    tournamentItem.lockGo = &W::Picture(e, "Lock", tournament, {30, 30}, {30, 30}, "WorldMap/lock").gameObject();
    // The caption is found by its child name, so this line depends on W::PictureButtonObject
    // calling that child "Caption".
    tournamentItem.tournamentNameGo = tournament.Find("Caption");
    map.tournamentItem = &tournamentItem;
    W::Badge(e, tournament, BadgeType::TournamentReward);
    map.eventBtnGo = &SideButton(e, right, "ButtonEvent", {0, -165}, "WorldMap/icon_event", "worldmap/btn_events",
                                 self, [](WorldMapController& m) { m.OnClickBtnEvent(); }, BadgeType::Event);
    // The event button starts hidden and stays so until it is activated through map.eventBtnGo.
    map.eventBtnGo->SetActive(false);

    // ---- top: the player, the daily gift, VIP and settings ----
    engine::GameObject& top = PW::Part(e, "Top", root, {0, 318}, {1280, 84});
    map.listMoveTop.emplace_back(&top);
    engine::GameObject& card = W::Frame(e, "UserInfo", top, {-470, 0}, {320, 70}, W::kPlate);
    auto& user = card.AddComponent<UserInfoUI>();
    engine::GameObject& badge = W::Frame(e, "Country", card, {-122, 0}, {60, 42}, {0.2f, 0.3f, 0.55f, 1});
    user.countryImg = badge.GetComponent<engine::Image>();
    user.countryLb = &W::Caption(e, "Code", badge, {0, 0}, {60, 42}, "", 20);
    user.nameLb = &W::Caption(e, "Name", card, {10, 0}, {180, 40}, "", 22);
    // The backup button calls the card's own component and not the controller, so it guards its
    // callback with a handle to that component.
    engine::Handle<UserInfoUI> userHandle(&user);
    W::PictureButton(e, "ButtonBackup", card, {128, 0}, {52, 52}, "WorldMap/icon_backup", "", [userHandle] {
      if (userHandle) userHandle->OnClickBtnBackupRestore();
    });
    SideButton(e, top, "ButtonRollup", {300, -4}, "WorldMap/icon_daily", "worldmap/btn_daily", self,
               [](WorldMapController& m) { m.OnClickBtnRollup(); }, BadgeType::DailyGift);
    SideButton(e, top, "ButtonVip", {410, -4}, "WorldMap/icon_vip", "worldmap/btn_vip", self,
               [](WorldMapController& m) { m.OnClickBtnVip(); }, BadgeType::Vip);
    SideButton(e, top, "ButtonSetting", {520, -4}, "WorldMap/icon_settings", "worldmap/btn_settings", self,
               [](WorldMapController& m) { m.OnClickBtnSetting(); });

    // ---- bottom: offers, themes, more ----
    engine::GameObject& bottom = PW::Part(e, "Bottom", root, {0, -300}, {1280, 110});
    map.listMoveBot.emplace_back(&bottom);
    // The number passed to OnClickBtnSalebundle tells the three offers apart: 0 beginner, 1
    // expert, 2 champion. It matches the suffix of each icon's path, so keep the two together when
    // adding an offer.
    map.beginnerPack = &SideButton(e, bottom, "ButtonBeginnerPack", {-575, 0}, "WorldMap/icon_pack_0",
                                   "worldmap/btn_beginner", self, [](WorldMapController& m) { m.OnClickBtnSalebundle(0); });
    map.expertPack = &SideButton(e, bottom, "ButtonExpertPack", {-475, 0}, "WorldMap/icon_pack_1",
                                 "worldmap/btn_expert", self, [](WorldMapController& m) { m.OnClickBtnSalebundle(1); });
    map.championBundle = &SideButton(e, bottom, "ButtonChampion", {-375, 0}, "WorldMap/icon_pack_2",
                                     "worldmap/btn_champion", self, [](WorldMapController& m) { m.OnClickBtnSalebundle(2); });
    map.investItem = &SideButton(e, bottom, "ButtonInvest", {-275, 0}, "WorldMap/icon_invest", "worldmap/btn_invest",
                                 self, [](WorldMapController& m) { m.OnClickBtnInvest(); }, BadgeType::Invest);
    map.adsItem = &SideButton(e, bottom, "ButtonRewardVideo", {375, 0}, "WorldMap/icon_video", "worldmap/btn_video",
                              self, [](WorldMapController& m) { m.OnClickBtnRewardVideo(); }, BadgeType::AdsRewardVideo);
    // The three sale offers start hidden, while the invest and video buttons beside them start
    // visible. The handles must be assigned before this loop, since it uses them without a null
    // check.
    for (engine::GameObject* offer : {map.beginnerPack.Get(), map.expertPack.Get(), map.championBundle.Get()})
      offer->SetActive(false);

    auto& themes = PW::Part(e, "Themes", bottom, {0, -4}, {380, 100}).AddComponent<WorldmapThemeController>();
    engine::GameObject* themeObjects[] = {&theme0, &theme1};
    // Each pass builds the button of theme t, centred at x = -95 or 95. At 176 pixels wide the two
    // leave a gap of 14 between them.
    for (int t = 0; t < 2; ++t) {
      engine::GameObject& button = PW::Part(e, "ButtonTheme_" + std::to_string(t), themes.gameObject(),
                                            {-95.0f + 190.0f * static_cast<float>(t), 0}, {176, 92});
      // The gold frame is 8 pixels larger than the button both ways, so it sticks out by 4 on
      // every side when selectedGo is shown.
      engine::Image& frame = W::Picture(e, "Selected", button, {0, 0}, {184, 100}, "");
      frame.SetColor(W::kGold);
      button.AddComponent<engine::Image>().SetColor(W::kPlate);
      button.AddComponent<engine::Button>();
      auto& select = button.AddComponent<WorldmapSelectThemeUI>();
      // The loop index becomes the enum value, so the order of WorldmapType must match
      // themeObjects and the numbered theme sprites and texts.
      select.worldmapType = static_cast<WorldmapType>(t);
      select.selectedGo = &frame.gameObject();
      select.worldmapGo.emplace_back(themeObjects[t]);
      engine::Image& picture = W::Picture(e, "Picture", button, {0, 8}, {168, 70}, "");
      picture.SetPreserveAspect(false);
      select.myImage = &picture;
      W::Caption(e, "Caption", button, {0, -34}, {176, 24}, Text(t == 0 ? "worldmap/theme_0" : "worldmap/theme_1"), 16);
      // btns, sprites and badges each grow by one entry per pass and so share the index t;
      // skipping a push for one theme would shift the later entries of that list.
      themes.btns.emplace_back(&select);
      themes.sprites.push_back(e.resources().LoadSprite("WorldMap/theme_" + std::to_string(t)));
      themes.badges.emplace_back(&W::Badge(e, button, BadgeType::None));
    }
    // Opening a theme also scrolls to its first map: 20 for Worldmap1, 0 for any other type. The
    // scroll goes through the controller, so it is skipped once that is gone.
    themes.onOpened = [self](WorldmapType type) {
      if (self) self->ScrollToMapId(type == WorldmapType::Worldmap1 ? 20 : 0);
    };
    map.themes = &themes;

    engine::GameObject& more = PW::Part(e, "More", bottom, {550, 0}, {110, 110});
    auto& other = more.AddComponent<WorldmapOtherItemUI>();
    engine::GameObject& open = W::PictureButton(e, "ButtonMore", more, {0, 0}, kSideButton, "WorldMap/icon_more",
                                                Text("worldmap/btn_more"))
                                   .gameObject();
    engine::Handle<WorldmapOtherItemUI> otherHandle(&other);
    // The listener is added after the button exists because the drop-down component, not the
    // controller, handles this tap.
    open.GetComponent<engine::Button>()->onClick().AddListener([otherHandle] {
      if (otherHandle) otherHandle->OnClickShowOther();
    });
    engine::GameObject& panel = W::Frame(e, "OtherPanel", more, {0, 190}, {104, 330}, W::kPanel);
    SideButton(e, panel, "ButtonEncyclopedia", {0, 105}, "WorldMap/icon_guide", "worldmap/btn_guide", self,
               [](WorldMapController& m) { m.OnClickBtnEncyclopediaScene(); }, BadgeType::Encyclopedia);
    SideButton(e, panel, "ButtonFacebook", {0, 0}, "WorldMap/icon_social", "worldmap/btn_social", self,
               [](WorldMapController& m) { m.OnClickBtnFacebook(); }, BadgeType::Facebook);
    SideButton(e, panel, "ButtonMine", {0, -105}, "WorldMap/icon_mine", "worldmap/btn_mine", self,
               [](WorldMapController& m) { m.OnClickMineBtn(); }, BadgeType::CrystalMine);
    // The component gets both the panel and the button that opens it, so it can switch either one.
    other.otherGo = &panel;
    other.btnDownGo = &open;
    map.otherItems = &other;
    engine::Handle<WorldmapOtherItemUI> closeOther(&other);
    // Each scroll movement is passed on to the drop-down, which lets it react while the map is
    // being dragged. The handle check matters because the listener sits on the scroll view, not on
    // the drop-down.
    scroll.onValueChanged().AddListener([closeOther](engine::Vec2 position) {
      if (closeOther) closeOther->OnScrollValueChanged(position);
    });
    // The rating panel is optional and built only if its hook is set; calling an empty hook would
    // fail. Both calls come last, when all the objects above already exist under root.
    if (WorldMap::WorldMapHooks::buildRatingPanel) WorldMap::WorldMapHooks::buildRatingPanel(root);
    WorldMap::WorldMapHooks::BuildHints(e, kName, root);
  });
}
