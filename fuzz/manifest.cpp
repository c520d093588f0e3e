// The data manifest: any text configures the loaders or is refused whole.
#include "FuzzInput.h"
#include "game/config/loading/DataLoader.h"
#include "game/config/loading/DataStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DataStorage storage;
  if (!storage.Configure(fuzz::Text(data, size), "fuzz.json")) {
    fuzz::Require(storage.dataLoaders.empty(), "a refused manifest configures nothing");
  }
  return 0;
}
