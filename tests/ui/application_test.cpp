#include "ui/application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "textfile/in_out_error.h"

namespace {

// An application whose boxes are recorded instead of shown.
class ApplicationFailureHandler : public testing::Test {
 protected:
  ApplicationFailureHandler() {
    application_.Title = "keychanges";
    application_.ShowBox = [this](const TMessageBox& box) { shown_.push_back(box); };
  }

  TApplication application_;
  std::vector<TMessageBox> shown_;
};

TEST_F(ApplicationFailureHandler, ShowsAnInOutErrorInOneStopBox) {
  application_.Dispatch([] { throw EInOutError(2); });
  EXPECT_EQ(shown_, (std::vector<TMessageBox>{{"File not found.", "keychanges"}}));
}

TEST_F(ApplicationFailureHandler, EventsGoOnAfterAFailure) {
  application_.Dispatch([] { throw EInOutError(32); });
  bool ran = false;
  application_.Dispatch([&] { ran = true; });
  EXPECT_TRUE(ran);
  ASSERT_EQ(shown_.size(), 1u) << "a handler that succeeds shows nothing";
  EXPECT_EQ(shown_[0].Text, "I/O error 32.");
}

TEST_F(ApplicationFailureHandler, ShowsAnyOtherFailureToo) {
  application_.Dispatch([] { throw std::runtime_error("out of luck"); });
  application_.Dispatch([] { throw 42; });
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[0].Text, "out of luck.");
  EXPECT_EQ(shown_[1].Text, "Unexpected failure.") << "a failure that carries no text";
}

// Dispatch lets nothing out (a failure leaving it would end the program):
// a box that cannot be shown is tried once, and the next event is handled.
TEST_F(ApplicationFailureHandler, AFailingBoxDoesNotEndTheProgram) {
  int boxes_tried = 0;
  application_.ShowBox = [&](const TMessageBox&) {
    ++boxes_tried;
    throw std::runtime_error("no box");
  };
  application_.Dispatch([] { throw EInOutError(5); });
  EXPECT_EQ(boxes_tried, 1);
  bool ran = false;
  application_.Dispatch([&] { ran = true; });
  EXPECT_TRUE(ran) << "events go on after the box failed";
}

}  // namespace
