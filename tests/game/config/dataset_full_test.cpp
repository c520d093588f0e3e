// The whole shipped data set through the real start-up load: every loader of
// the manifest, in order, with the release build limits. Nothing may complain.
#include <string>
#include <vector>

#include "ShippedDataFixture.h"

namespace {

// Every warning and error counts, but missing pictures: they are art, not
// tables, and the game ships none yet (it draws stand-ins).
class ShippedDataSetTest : public shipped::ShippedDataFixture {
 protected:
  ShippedDataSetTest() { recording_ = &all_; }
  ~ShippedDataSetTest() override { recording_ = nullptr; }

  std::vector<std::string> Complaints() const {
    std::vector<std::string> out;
    for (const std::string& line : all_)
      if (!line.starts_with("[Resources] missing picture")) out.push_back(line);
    return out;
  }

  std::vector<std::string> all_;
};

TEST_F(ShippedDataSetTest, StartUpLoadReadsEveryTableWithoutAComplaint) {
  EXPECT_TRUE(storage_.LoadData());
  EXPECT_TRUE(storage_.LoadErrors().empty()) << storage_.LoadErrors().front();
  const auto complaints = Complaints();
  EXPECT_TRUE(complaints.empty()) << complaints.size() << " complaints, the first: " << complaints.front();
  EXPECT_TRUE(Data::BaseData::Instance().IsReadyForBattle()) << Data::BaseData::Instance().NotReadyReason();
}

TEST_F(ShippedDataSetTest, ALoadRepeatedLikeALanguageChangeStaysClean) {
  ASSERT_TRUE(storage_.LoadData());
  EXPECT_TRUE(storage_.LoadData());
  const auto complaints = Complaints();
  EXPECT_TRUE(complaints.empty()) << complaints.size() << " complaints, the first: " << complaints.front();
  EXPECT_TRUE(Data::BaseData::Instance().IsReadyForBattle());
}

}  // namespace
