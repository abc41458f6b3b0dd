#include "platform/fake/fake_desktop.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/fake_platform.h"

namespace sg::platform {
namespace {

TEST(FakeDesktop, FormatsTimesWithTheSetPicturesAndOffset) {
  FakeDesktop desktop;
  const DateTime t{2001, 3, 5, 14, 22, 33};
  EXPECT_EQ(desktop.FormatShortDate(t) + " " + desktop.FormatLongTime(t), "05.03.2001 14:22:33");

  desktop.SetShortDatePicture("M/d/yyyy");
  desktop.SetLongTimePicture("h:mm:ss tt");
  EXPECT_EQ(desktop.FormatShortDate(t) + " " + desktop.FormatLongTime(t), "3/5/2001 2:22:33 PM");

  desktop.SetUtcOffsetMinutes(-90);
  EXPECT_EQ(desktop.ToLocal(ToFileTime(DateTime{2001, 3, 5, 0, 30, 0})),
            (DateTime{2001, 3, 4, 23, 0, 0}));
  EXPECT_EQ(desktop.ToUtc(DateTime{2001, 3, 4, 23, 0, 0}),
            ToFileTime(DateTime{2001, 3, 5, 0, 30, 0}));
}

TEST(FakeDesktop, RecordsMessagesShellCallsAndSounds) {
  FakeDesktop desktop;
  desktop.AddWindow("Tspwform");
  EXPECT_TRUE(desktop.WindowExists("TSPWFORM"));
  EXPECT_FALSE(desktop.WindowExists("TSGLMAIN"));

  EXPECT_TRUE(desktop.SendToWindow("tspwform", 1792, 1, 2));
  EXPECT_FALSE(desktop.SendToWindow("TSGLMAIN", 1357, 0, 0));
  EXPECT_EQ(desktop.SentMessages(), (std::vector<SentMessage>{{"tspwform", 1792, 1, 2, true},
                                                              {"TSGLMAIN", 1357, 0, 0, false}}));

  desktop.SetShellOpenResult(false);
  EXPECT_FALSE(desktop.ShellOpen("C:\\p\\spyglean.exe", " /auto", "C:\\p"));
  EXPECT_EQ(desktop.ShellCalls(),
            (std::vector<ShellCall>{{"C:\\p\\spyglean.exe", " /auto", "C:\\p"}}));

  desktop.PlaySoundAsync("alarm.wav");
  EXPECT_EQ(desktop.SoundsPlayed(), std::vector<std::string>{"alarm.wav"});
}

TEST(ScratchPlatform, GivesEachInstanceItsOwnDriveAndRemovesIt) {
  std::filesystem::path first_root;
  {
    ScratchPlatform first;
    ScratchPlatform second;
    first_root = first.HostRoot();
    EXPECT_NE(first_root, second.HostRoot());
    Platform view = first.View();
    EXPECT_TRUE(view.files.DirectoryExists(view.files.SystemFolder()));
    EXPECT_TRUE(view.files.DirectoryExists(view.files.TempFolder()));
    EXPECT_TRUE(view.files.WriteFile("C:\\x.txt", "x"));
    EXPECT_FALSE(second.files.FileExists("C:\\x.txt"));
  }
  EXPECT_FALSE(std::filesystem::exists(first_root));
}

}  // namespace
}  // namespace sg::platform
