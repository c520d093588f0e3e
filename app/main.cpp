// The game's executable. Until the screens exist it boots headless and
// prints the boot log.
#include <cstdio>
#include <cstring>

#include "engine/core/Engine.h"

int main(int argc, char** argv) {
  bool headless = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--headless") == 0) headless = true;
  (void)headless;

  engine::EngineConfig config;
  config.dataRoot = TD_DATA_DIR;
  engine::Engine engine(config);
  engine.log().SetEcho(true);
  engine.log().Info("[Boot] engine started, data at " + config.dataRoot.string());
  for (int frame = 0; frame < 3; ++frame) engine.RunFrame();
  engine.log().Info("[Boot] done");
  return 0;
}
