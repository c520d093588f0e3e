// A purchase in a child process killed (SIGKILL) after the server's check,
// before the claim write, and after the claim write, before the store heard
// the acknowledgement: the next start grants it exactly once.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "StoreWorld.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "support/StoreWrites.h"

namespace {

// The store, ending the process when the game acknowledges a transaction.
class KilledAtAcknowledge final : public engine::StoreClient {
 public:
  explicit KilledAtAcknowledge(engine::StoreClient& inner) : inner_(inner) {}
  void QueryProducts(const std::vector<std::string>& ids, std::function<void(std::vector<engine::StoreProduct>)> done) override {
    inner_.QueryProducts(ids, std::move(done));
  }
  void Purchase(const std::string& product, const std::string& player,
                std::function<void(const engine::PurchaseAnswer&)> done) override {
    inner_.Purchase(product, player, std::move(done));
  }
  void SetTransactionListener(std::function<void(const engine::StoreTransaction&)> listener) override {
    inner_.SetTransactionListener(std::move(listener));
  }
  void DeliverOpenTransactions() override { inner_.DeliverOpenTransactions(); }
  void Acknowledge(const std::string&) override { ::raise(SIGKILL); }

 private:
  engine::StoreClient& inner_;
};

class StoreKillTest : public StoreWorld {
 protected:
  StoreKillTest() { Boot(); }
  ~StoreKillTest() override { PlayerPrefs::Bind(&store_); }

  std::filesystem::path File() const { return folder_.path() / "prefs.sqlite"; }

  // The purchase in a child over the profile file: killed before the store
  // write `killAtWrite` (0: never), or when it acknowledges.
  void BuyInChild(int killAtWrite, bool killAtAcknowledge) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      ::alarm(60);
      {
        engine::SqliteKeyValueStore file(File(), engine_.log());
        test_support::StoreWrites writes(file);
        writes.killAt = killAtWrite;
        PlayerPrefs::Bind(&writes);
        Data::BaseUser::ResetInstance();
        Load();
        User().UserInfoData().token_id = kPlayer;
        engine::LocalStore& inner = MakeStore();
        KilledAtAcknowledge killing(inner);
        if (killAtAcknowledge) StoreService::Platform = &killing;
        Buy("gems_pack_0");
        StoreService::Instance().Stop();
        StoreService::Platform = nullptr;
        PlayerPrefs::Bind(&store_);
      }
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed";
  }
  // The next start over the same files: the profile read back, the store made again.
  void Restart(engine::SqliteKeyValueStore& file) {
    PlayerPrefs::Bind(&file);
    Data::BaseUser::ResetInstance();
    Load();
    User().UserInfoData().token_id = kPlayer;
    MakeStore();
    Await([&] { return local_->Open().empty(); });
    Run(0.5);
  }
};

TEST_F(StoreKillTest, KilledAfterTheCheckOrAfterTheClaimWriteThePurchaseIsGrantedOnce) {
  struct Case {
    const char* name;
    int killAtWrite;
    bool killAtAcknowledge;
  };
  for (const Case c : {Case{"after the check, before the claim", 1, false}, Case{"after the claim", 0, true}}) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm", "store.json"})
      std::filesystem::remove(folder_.path() / name, ignored);
    float gems = 0;
    {
      engine::SqliteKeyValueStore file(File(), engine_.log());
      PlayerPrefs::Bind(&file);
      Data::BaseUser::ResetInstance();
      Load();
      gems = Money().Gem();
      User().SaveData();
      PlayerPrefs::Bind(&store_);
    }
    const std::size_t checked = server_.Store().Transactions().size();
    BuyInChild(c.killAtWrite, c.killAtAcknowledge);
    EXPECT_EQ(server_.Store().Transactions().size(), checked + 1);  // the server has seen it

    engine::SqliteKeyValueStore file(File(), engine_.log());
    Restart(file);
    EXPECT_FLOAT_EQ(Money().Gem(), gems + 60);
    EXPECT_TRUE(local_->Open().empty());
    // Yet another start changes nothing.
    Restart(file);
    EXPECT_FLOAT_EQ(Money().Gem(), gems + 60);
    EXPECT_FLOAT_EQ(Money().VipPoint(), 99);
    CloseNotices();
    StoreService::Instance().Stop();
    PlayerPrefs::Bind(&store_);
  }
}

}  // namespace
