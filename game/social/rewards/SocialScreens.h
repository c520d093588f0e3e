// Installs the social rewards, rating and comment screens: registers
// "FacebookScene" and "CommentLikeScene", answers the start-up chain's
// rating step, and gives the rating service to the hero room's and the
// video gifts' hooks and its panels to the world map and the video screen.
//
//   SocialScreens::Installed socialScreens(engine);  // undone when it goes
#pragma once

namespace engine {
class Engine;
}

namespace SocialScreens {

void Install(engine::Engine& engine);
void Uninstall();

struct Installed {
  explicit Installed(engine::Engine& engine) { Install(engine); }
  ~Installed() { Uninstall(); }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;
};

}  // namespace SocialScreens
