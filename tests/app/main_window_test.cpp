/*
 * Checks the main window through its public members: the layout it was built with, and what a
 * click does to the files in the current directory. The click is made in code with Click(), and
 * the window is not shown.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include "tests/support/outcome.h"
#include "tests/support/scratch_directory.h"

namespace {

using test_support::Outcome;

TEST(MainWindow, IsLaidOutAsStored) {
  const TForm1 form;
  EXPECT_EQ(form.Layout.Caption, "Form1");
  EXPECT_EQ((std::array{form.Layout.Left, form.Layout.Top, form.Layout.Width, form.Layout.Height}),
            (std::array{235, 179, 870, 640}));
  EXPECT_EQ(form.Layout.Color, clBtnFace);
  EXPECT_EQ(form.Layout.Font.Height, -11);
  const TButtonLayout& button = form.Button1.Layout;
  EXPECT_EQ(button.Caption, "Button1");
  EXPECT_EQ((std::array{button.Left, button.Top, button.Width, button.Height, button.TabOrder}),
            (std::array{224, 160, 75, 25, 0}));
}

// A click runs the extraction in the current directory, and its failure
// leaves the click for the application to show.
TEST(MainWindow, AClickOnButton1RunsTheExtraction) {
  test_support::ScratchDirectory directory;
  TForm1 form;
  EXPECT_EQ(test_support::RunCatching([&] { form.Button1.Click(); }),
            Outcome::Failure(2, "File not found"));

  test_support::WriteFileBytes("test.txt", "RAAAA--------aaaaa\nRBBBB--------bbbbb\n");
  EXPECT_EQ(test_support::RunCatching([&] { form.Button1.Click(); }), Outcome::Success());
  EXPECT_EQ(test_support::ReadFileBytes("out.txt"), "bbbbb\r\n");
}

}  // namespace
