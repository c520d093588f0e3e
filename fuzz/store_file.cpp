// The store stand-in's file of open transactions: any content is read into
// complete transactions or set aside, and the store still sells.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "engine/core/Log.h"
#include "engine/platform/Store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Made once per process and shared by the runs. mkdtemp replaces the X's inside pattern itself,
  // so pattern then names the new folder; if that fails, /tmp is used.
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "td-fuzz-store-XXXXXX").string();
    return std::filesystem::path(::mkdtemp(pattern.data()) ? pattern : "/tmp");
  }();
  const std::filesystem::path file = folder / "store.json";
  std::error_code ignored;
  std::filesystem::remove(folder / "store.json.broken", ignored);
  // The stream is a temporary, destroyed at the end of this statement, so the content is flushed
  // and closed before LocalStore gets the path.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::Logger log;
  engine::AnswerQueue answers;
  engine::StoreSettings settings;
  settings.prices = {{"p", 1}};
  engine::LocalStore store(log, answers, file, settings, "key");
  for (const auto& t : store.Open())
    if (t.transactionId.empty() || t.productId.empty()) std::abort();
  // The input may itself hold open transactions, so the sale is measured as a difference: 2 open
  // before must be 3 after.
  const std::size_t before = store.Open().size();
  store.Purchase("p", "player", {});
  if (store.Open().size() != before + 1) std::abort();
  return 0;
}
