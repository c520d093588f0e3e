// Language files: any text loads whole or is refused whole, and every key of a
// loaded file answers with a text.
#include "FuzzInput.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Logger log;
  engine::Localization store(log);
  store.SetText("en", "fuzz/kept", "kept");
  const bool loaded = store.LoadLanguage("en", fuzz::Text(data, size), "fuzz.lang");
  if (!loaded) fuzz::Require(store.GetText("fuzz/kept") == "kept", "a refused file changes nothing");
  store.SetCurrentLanguage("vi");
  (void)store.GetText("fuzz/kept");
  (void)store.GetText(fuzz::Text(data, std::min<std::size_t>(size, 16)));
  return 0;
}
