/*
 * Builds the outside links from the values in SocialUtils::links and hands web links to the
 * engine's application. LoadLinks should run before the links are used, otherwise the built-in
 * values apply. Fan page and group each have an app form and a web form, chosen at the moment of
 * opening.
 */
#include "game/social/SocialUtils.h"

#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/NativeHelper.h"

namespace {

constexpr std::string_view kStorePrefix = "market://details?id=";

// Puts the id in place of the first {0}: a form ending in "page/{0}" with the id 42 ends in
// "page/42". A form without the marker comes back unchanged.
std::string WithId(const std::string& form, const std::string& id) {
  std::string text = form;
  size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, id);
  return text;
}

bool FacebookAppPresent() { return NativeHelper::Instance && NativeHelper::Instance->CheckFacebookIsPresent(); }

}  // namespace

bool SocialUtils::LoadLinks(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("[Social] No link settings at " + path);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  // Read into a separate value, so a failed read cannot leave links half replaced.
  std::optional<SocialLinks> read = engine::FromJsonText<SocialLinks>(text.str(), error);
  if (!read) {
    Log::Error("[Social] Cannot read " + path + ": " + error);
    return false;
  }
  links = *read;
  return true;
}

// Without a running engine the identifier is empty and the prefix stands alone.
std::string SocialUtils::STORE_LINK() {
  engine::Engine* e = GameEngine::TryGet();
  return std::string(kStorePrefix) + (e ? e->app().identifier : std::string());
}

std::string SocialUtils::MORE_GAME_LINK() { return std::string(kStorePrefix) + links.moreGameId; }
std::string SocialUtils::FACEBOOK_FANPAGE_URL() { return WithId(links.fanPageAppLink, links.fanPageId); }
std::string SocialUtils::FACEBOOK_GROUP_URL() { return WithId(links.groupAppLink, links.groupId); }
std::string SocialUtils::FACEBOOK_FANPAGE_WEB() { return WithId(links.fanPageWeb, links.fanPageId); }
std::string SocialUtils::FACEBOOK_GROUP_WEB() { return WithId(links.groupWeb, links.groupId); }

void SocialUtils::OpenFacebookFanpage() { Open(FacebookAppPresent() ? FACEBOOK_FANPAGE_URL() : FACEBOOK_FANPAGE_WEB()); }
void SocialUtils::OpenFacebookGroup() { Open(FacebookAppPresent() ? FACEBOOK_GROUP_URL() : FACEBOOK_GROUP_WEB()); }

void SocialUtils::Open(const std::string& link) {
  engine::Engine* e = GameEngine::TryGet();
  // The scheme is matched at the start of the link and in lower case only.
  bool web = link.starts_with("http://") || link.starts_with("https://");
  if (!web || !e) {
    Log::Warning("[Social] Link not openable here: " + link);
    return;
  }
  e->app().OpenURL(link);
}
