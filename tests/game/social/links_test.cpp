/*
 * Checks which address each social link resolves to and whether it is opened or only logged. The
 * fixture loads the link settings from the data folder and installs an Android helper whose list
 * of installed packages decides between an app link and a web page. Addresses the local
 * application cannot open leave the opened list unchanged and write a log line, so the tests read
 * both.
 */
#include <fstream>

#include "SocialFixture.h"
#include "game/foundation/platform/NativeHelper.h"
#include "game/social/SocialUtils.h"

namespace {

class LinksTest : public SocialFixture {
 protected:
  LinksTest() {
    // The links are static and shared by the whole test program, so they are saved before loading
    // and put back in the destructor.
    saved_ = SocialUtils::links;
    EXPECT_TRUE(SocialUtils::LoadLinks(std::string(TD_DATA_DIR) + "/config/social-links.json"));
    helper_.androidHelper = std::make_unique<AndroidHelper>(engine().app());
    NativeHelper::Instance = &helper_;
  }
  ~LinksTest() override {
    NativeHelper::Instance = nullptr;
    SocialUtils::links = saved_;
  }
  const std::vector<std::string>& Opened() { return engine().app().openedUrls(); }

  NativeHelper helper_;
  SocialLinks saved_;
};

TEST_F(LinksTest, StoreAndShareLinksAreTheRunningGamesOwnPage) {
  // The store link is built from the application's identifier at the time of the call, so setting
  // it here is enough to change both the store and the share link.
  engine().app().identifier = "com.example.lanes";
  EXPECT_EQ(SocialUtils::STORE_LINK(), "market://details?id=com.example.lanes");
  EXPECT_EQ(SocialUtils::SHARE_LINK(), SocialUtils::STORE_LINK());
  EXPECT_EQ(SocialUtils::MORE_GAME_LINK(), "market://details?id=" + SocialUtils::links.moreGameId);
  SocialUtils::OpenStoreLink();
  SocialUtils::OpenMoreGamesLink();
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(CountLines("Link not openable here: market://details?id=com.example.lanes"), 1);
}

TEST_F(LinksTest, PageAndGroupUseTheAppLinkOnlyWhenTheAppIsInstalled) {
  const std::string page = SocialUtils::FACEBOOK_FANPAGE_ID(), group = SocialUtils::FACEBOOK_GROUP_ID();
  EXPECT_EQ(SocialUtils::FACEBOOK_FANPAGE_URL(), "fb://page/" + page);
  EXPECT_EQ(SocialUtils::FACEBOOK_GROUP_URL(), "fb://group/" + group);
  SocialUtils::OpenFacebookFanpage();
  SocialUtils::OpenFacebookGroup();
  EXPECT_EQ(Opened(), (std::vector<std::string>{"https://www.facebook.com/" + page,
                                                "https://www.facebook.com/groups/" + group}));
  helper_.androidHelper->installedPackages = {std::string(SocialUtils::FACEBOOK_PACKAGE_NAME_ANDROID)};
  SocialUtils::OpenFacebookGroup();
  EXPECT_EQ(Opened().size(), 2u);
  EXPECT_EQ(CountLines("Link not openable here: fb://group/" + group), 1);
}

TEST_F(LinksTest, BrokenLinkSettingsKeepTheCurrentValues) {
  // The file is valid JSON, but groupId is a number where text is needed. The temporary stream
  // closes at the end of the statement, so the content is on disk before LoadLinks reads it.
  std::ofstream(folder / "links.json") << "{\"groupId\": 5}";
  const std::string before = SocialUtils::FACEBOOK_GROUP_ID();
  EXPECT_FALSE(SocialUtils::LoadLinks((folder / "links.json").string()));
  EXPECT_EQ(SocialUtils::FACEBOOK_GROUP_ID(), before);
  EXPECT_EQ(CountLines("[Social] Cannot read"), 1);
}

}  // namespace
