/*
 * Desktop behaviour of the device services. Accepted links, toasts and vibrations are recorded
 * whether or not anything visible happens, so callers can inspect them later. A link leaves the
 * process only when launchUrls is set, and then through a child process that OpenURL waits for.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"

// Passed on so the opener inherits this process's environment, including its desktop session
// variables.
extern char** environ;

namespace engine {
namespace {

bool IsWebLink(std::string_view url) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
  };
  std::string head = lower(url.substr(0, 8));
  bool scheme = head.starts_with("http://") || head.starts_with("https://");
  if (!scheme) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

bool Application::OpenURL(std::string_view url) {
  if (!IsWebLink(url)) {
    log_.Warning("[Application] refused to open a link that is not http or https");
    return false;
  }
  openedUrls_.emplace_back(url);
  if (!launchUrls) return true;
  // No shell: the link is one argument of the desktop opener.
  std::string link(url);
  // argv needs writable, null-terminated strings, which a string_view does not promise, hence the
  // local copies.
  char opener[] = "xdg-open";
  char* argv[] = {opener, link.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    log_.Warning("[Application] could not start xdg-open");
    return false;
  }
  // xdg-open hands the link over and exits at once; reap it.
  waitpid(pid, nullptr, 0);
  // The opener's exit status is not examined: true means it was started, not that a page appeared.
  return true;
}

void Application::Vibrate() {
  ++vibrations_;
  log_.Info("[Application] vibrate");
}

void Application::ShowToast(std::string_view text) {
  toasts_.emplace_back(text);
  log_.Info("[Application] toast: " + std::string(text));
}

}  // namespace engine
