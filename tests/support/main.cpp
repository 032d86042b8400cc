#include "support/harness.h"

namespace vek::test {
namespace {

// Every test starts with a clear status, and fails on a report that no recorder expects.
class CleanSlate : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    vekSetErrStatus(VEK_STATUS_NO_ERROR);
    vekSetErrMode(VEK_ErrModeLeaf);
    vekRedirectError(FailOnReport);
  }
};

}  // namespace
}  // namespace vek::test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new vek::test::CleanSlate);
  return RUN_ALL_TESTS();
}
