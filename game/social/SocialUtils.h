// The game's outside links: its own store page (also the link a share posts),
// another game of the maker, and the maker's fan page and group, as the social
// network's app links when its app is installed, else as web addresses. The
// maker's ids and the link forms come from data/config/social-links.json.
// Links open through the engine's application, which opens only http and
// https: any other link is logged as not openable here.
#pragma once

#include <string>
#include <string_view>

struct SocialLinks {
  std::string fanPageId = "104200000000001";
  std::string groupId = "204200000000002";
  std::string moreGameId = "com.lanedefence.moregames";
  std::string appleGameId;
  std::string appleChinaGameId;
  std::string iosAppScheme = "fb://";
  std::string fanPageAppLink = "fb://page/{0}";
  std::string groupAppLink = "fb://group/{0}";
  std::string fanPageWeb = "https://www.facebook.com/{0}";
  std::string groupWeb = "https://www.facebook.com/groups/{0}";

  template <class Fields> void JsonFields(Fields& f) {
    f.Field("fanPageId", fanPageId); f.Field("groupId", groupId); f.Field("moreGameId", moreGameId);
    f.Field("appleGameId", appleGameId); f.Field("appleChinaGameId", appleChinaGameId);
    f.Field("iosAppScheme", iosAppScheme); f.Field("fanPageAppLink", fanPageAppLink);
    f.Field("groupAppLink", groupAppLink); f.Field("fanPageWeb", fanPageWeb); f.Field("groupWeb", groupWeb);
  }
};

class SocialUtils {
 public:
  static constexpr std::string_view FACEBOOK_PACKAGE_NAME_ANDROID = "com.facebook.katana";
  static inline SocialLinks links;

  // Reads the maker's values; a missing or broken file is logged and keeps the current ones.
  static bool LoadLinks(const std::string& path);

  static std::string FACEBOOK_PACKAGE_NAME_IOS() { return links.iosAppScheme; }
  static const std::string& FACEBOOK_FANPAGE_ID() { return links.fanPageId; }
  static const std::string& FACEBOOK_GROUP_ID() { return links.groupId; }
  static const std::string& APPLE_GAME_ID() { return links.appleGameId; }
  static const std::string& APPLE_CHINA_GAME_ID() { return links.appleChinaGameId; }

  // "market://details?id=" and the running game's application identifier.
  static std::string STORE_LINK();
  static std::string SHARE_LINK() { return STORE_LINK(); }
  static std::string MORE_GAME_LINK();
  static std::string FACEBOOK_FANPAGE_URL();
  static std::string FACEBOOK_GROUP_URL();
  static std::string FACEBOOK_FANPAGE_WEB();
  static std::string FACEBOOK_GROUP_WEB();

  static void OpenStoreLink() { Open(STORE_LINK()); }
  static void OpenMoreGamesLink() { Open(MORE_GAME_LINK()); }
  static void OpenFacebookFanpage();
  static void OpenFacebookGroup();

  // Opens an http or https link; logs any other as not openable here.
  static void Open(const std::string& link);
};
