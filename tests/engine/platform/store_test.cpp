// The store stand-in: its answers, the open transactions it keeps across a
// restart until acknowledged, a broken file set aside, signed receipts and
// price texts.
#include <fstream>

#include "PlatformFixture.h"
#include "engine/crypto/Crypto.h"
#include "engine/platform/Store.h"

namespace engine {
namespace {

// The log, the answer queue and the folder outlive a single store, so a second Make() in one test
// acts as a restart over the same store.json.
class StoreStandInTest : public PlatformFixture {
 protected:
  static StoreSettings Settings() {
    StoreSettings s;
    s.prices = {{"gems_pack_0", 0.99}, {"invest_plan_30", 4.99}};
    return s;
  }
  std::unique_ptr<LocalStore> Make() {
    return std::make_unique<LocalStore>(log, answers, folder / "store.json", Settings(), "key-1");
  }
  // The callback writes into a local variable by reference, so the pump has to run before the
  // return. If no answer came within the store's own delay, the caller would get a default-built
  // PurchaseAnswer.
  PurchaseAnswer Buy(LocalStore& store, const std::string& product) {
    PurchaseAnswer got;
    store.Purchase(product, "player-1", [&](const PurchaseAnswer& a) { got = a; });
    answers.Pump(store.answerDelay);
    return got;
  }
};

TEST_F(StoreStandInTest, EachAnswerAsScriptedAndSuccessStaysOpenAcrossARestartUntilAcknowledged) {
  auto store = Make();
  struct Case {
    PurchaseState scripted;
    bool opens;
  };
  for (const Case c : {Case{PurchaseState::Cancelled, false}, Case{PurchaseState::Failed, false},
                       Case{PurchaseState::Success, true}}) {
    store->answer = c.scripted;
    // Counted anew for each case, so the check holds whatever order the cases are listed in.
    const std::size_t before = store->Open().size();
    const PurchaseAnswer answer = Buy(*store, "gems_pack_0");
    EXPECT_EQ(answer.state, c.scripted);
    EXPECT_EQ(store->Open().size(), before + (c.opens ? 1 : 0));
  }
  // Success is scripted again so that the failure below comes from the product missing in
  // Settings() and not from the script.
  store->answer = PurchaseState::Success;
  EXPECT_EQ(Buy(*store, "no_such_product").state, PurchaseState::Failed);

  // A copy is needed, because this store is replaced below while its id and receipt are still
  // compared later.
  const StoreTransaction open = store->Open().at(0);
  EXPECT_EQ(open.playerId, "player-1");
  // Make() runs before the assignment destroys the old store, so a file written only in the
  // destructor would come too late for a store that reads it while being built.
  store = Make();  // a new start
  std::vector<StoreTransaction> delivered;
  // The listener belongs to the store object, so the new store needs its own before it delivers.
  store->SetTransactionListener([&](const StoreTransaction& t) { delivered.push_back(t); });
  store->DeliverOpenTransactions();
  answers.PumpAll(1);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].transactionId, open.transactionId);
  EXPECT_EQ(delivered[0].receipt, open.receipt);
  store->Acknowledge(open.transactionId);
  // A third store shows that the acknowledgement reached the file and not just the memory of the
  // second one.
  store = Make();
  EXPECT_TRUE(store->Open().empty());
  // Ids never repeat after a restart.
  EXPECT_NE(Buy(*store, "gems_pack_0").transaction.transactionId, open.transactionId);
}

TEST_F(StoreStandInTest, APendingPurchaseEndsThroughTheListener) {
  auto store = Make();
  store->answer = PurchaseState::Pending;
  std::vector<StoreTransaction> delivered;
  store->SetTransactionListener([&](const StoreTransaction& t) { delivered.push_back(t); });
  const PurchaseAnswer answer = Buy(*store, "invest_plan_30");
  EXPECT_EQ(answer.state, PurchaseState::Pending);
  // A pending answer already names its transaction but has no receipt yet. The receipt arrives
  // with the listener's call, and the equal id ties the two together.
  EXPECT_TRUE(answer.transaction.receipt.empty());
  EXPECT_TRUE(delivered.empty());
  answers.PumpAll(10);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].transactionId, answer.transaction.transactionId);
  EXPECT_FALSE(delivered[0].receipt.empty());
}

TEST_F(StoreStandInTest, ABrokenFileIsSetAsideAndTheStoreStartsEmpty) {
  // The unnamed stream closes at the end of this statement, so the cut-off JSON is on disk before
  // Make() runs.
  std::ofstream(folder / "store.json") << "{\"open\": [ {\"transaction\": ";
  auto store = Make();
  EXPECT_TRUE(store->Open().empty());
  EXPECT_TRUE(std::filesystem::exists(folder / "store.json.broken"));
  EXPECT_EQ(Buy(*store, "gems_pack_0").state, PurchaseState::Success);
}

TEST_F(StoreStandInTest, AReceiptIsItsTransactionSignedWithTheKey) {
  // The fourth field is left empty, and the signed text below holds the other four.
  const StoreTransaction t{"local-1", "gems_pack_0", "player-1", {}, 1700000000};
  const std::string receipt = SignStoreReceipt(t, "key-1");
  // Base64 has no dot in its alphabet, so the first dot ends the payload and the signature follows
  // it.
  const std::size_t dot = receipt.find('.');
  ASSERT_NE(dot, std::string::npos);
  // The signature covers the Base64 text as it stands, not the JSON inside it.
  EXPECT_EQ(receipt.substr(dot + 1), HmacSha256Hex(AsBytes("key-1"), AsBytes(receipt.substr(0, dot))));
  EXPECT_EQ(AsText(*Base64Decode(receipt.substr(0, dot))),
            R"({"transaction":"local-1","product":"gems_pack_0","player":"player-1","time":1700000000})");
  EXPECT_NE(SignStoreReceipt(t, "key-2"), receipt);
  // RFC 4231 test case 2.
  EXPECT_EQ(HmacSha256Hex(AsBytes("Jefe"), AsBytes("what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST_F(StoreStandInTest, PricesReadInTheStoresCurrency) {
  EXPECT_EQ(FormatStorePrice(0.99, "USD"), "$0.99");
  EXPECT_EQ(FormatStorePrice(4.99, "EUR"), "4,99 €");
  // A whole 349 shows no decimals here while a whole 2 in CHF shows two, so the value alone does
  // not decide the format.
  EXPECT_EQ(FormatStorePrice(349, "RUB"), "349 ₽");
  EXPECT_EQ(FormatStorePrice(2, "CHF"), "2.00 CHF");
  auto store = Make();
  store->currency = "EUR";
  std::vector<StoreProduct> products;
  // An id without a price is left out of the answer and does not fail the query. The currency
  // changes how 0.99 is written, not the amount.
  store->QueryProducts({"gems_pack_0", "unknown"}, [&](std::vector<StoreProduct> p) { products = std::move(p); });
  answers.PumpAll(1);
  ASSERT_EQ(products.size(), 1u);
  EXPECT_EQ(products[0].priceText, "0,99 €");
}

}  // namespace
}  // namespace engine
