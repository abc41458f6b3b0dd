#include <gtest/gtest.h>

#include "tests/monitor/monitor_fixture.h"

namespace sg::monitor::test {
namespace {

using platform::RegRoot;

class MonitorCookieTest : public MonitorTest {
 protected:
  void StartMonitor(bool remove_bad_cookies = true) {
    StoreSetting("KillBadCookies", remove_bad_cookies ? 1 : 0);
    WriteReference(WithFiller({}));
    Start();
    view.log.clear();
  }
  std::vector<std::string> Removed() const {
    std::vector<std::string> removed;
    for (const auto& line : view.Lines())
      if (line.rfind("Cookie removed:", 0) == 0) removed.push_back(line.substr(15));
    return removed;
  }
};

struct SweepCase {
  const char* name;
  const char* text;
  bool removed;
};

TEST_F(MonitorCookieTest, StartupSweepRemovesTrackingCookies) {
  const SweepCase cases[] = {
      {"user@web3000[1].txt", "", true},
      {"user@webhancer.txt", "", true},
      {"user@gator[2].txt", "", true},
      {"user@flycast[1].txt", "", true},
      {"user@sextracker[1].txt", "", true},
      {"user@sexlist[1].txt", "", true},
      {"user@cometsystems[1]txt", "", true},
      {"user@doubleclick[1].txt", "id=42", true},
      {"user@doubleclick[2].txt", "id=OPT_OUT", false},
      {"user@doubleclick[3].txt", "id=opt_out", false},
      {"user@gator.txt", "", false},  // the word is "gator[" with its bracket
      {"user@example[1].txt", "", false},
      {"user@web3000[1].dat", "", false},
  };
  for (const auto& c : cases) Cookie(c.name, c.text);
  StartMonitor();
  monitor->Timer2Timer();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CookieExists(c.name), !c.removed);
    const auto removed = Removed();
    EXPECT_EQ(std::count(removed.begin(), removed.end(), c.name), c.removed ? 1 : 0);
  }
  EXPECT_TRUE(view.flashing);
  EXPECT_FALSE(view.TimerOn(MonitorTimer::StartupSweep));
}

TEST_F(MonitorCookieTest, CookieThatCannotBeDeletedIsNotLoggedAsRemoved) {
  Cookie("user@gator[1].txt");
  Cookie("user@doubleclick[1].txt", "id=1");
  machine.files.SetInUse(std::string(kCookies) + "\\user@gator[1].txt", true);
  machine.files.SetInUse(std::string(kCookies) + "\\user@doubleclick[1].txt", true);
  StartMonitor();
  monitor->sweepcookies();
  EXPECT_TRUE(Removed().empty());
  EXPECT_TRUE(CookieExists("user@gator[1].txt"));
}

TEST_F(MonitorCookieTest, FolderNamedLikeACookieIsLeftAlone) {
  machine.files.CreateDirectory(std::string(kCookies) + "\\x@doubleclick[1].txt");
  machine.files.CreateDirectory(std::string(kCookies) + "\\x@gator[1].txt");
  StartMonitor();
  monitor->sweepcookies();
  EXPECT_TRUE(Removed().empty());
  EXPECT_TRUE(machine.files.DirectoryExists(std::string(kCookies) + "\\x@doubleclick[1].txt"));
}

TEST_F(MonitorCookieTest, RemovalIsOffWhileRemoveBadCookiesIsUnticked) {
  Cookie("user@gator[1].txt");
  StartMonitor(false);
  monitor->Timer2Timer();
  Cookie("user@webhancer[1].txt");
  monitor->watchFilesChanged({"user@webhancer[1].txt"}, {});
  EXPECT_TRUE(CookieExists("user@gator[1].txt"));
  EXPECT_TRUE(CookieExists("user@webhancer[1].txt"));
  EXPECT_TRUE(view.log.empty());
}

TEST_F(MonitorCookieTest, NewTrackingCookieIsDeletedAndUnrelatedOneKept) {
  StartMonitor();
  Cookie("user@gator[3].txt");
  Cookie("user@news[1].txt");
  Cookie("user@doubleclick[4].txt", "OPT_OUT");  // a new one is deleted whatever it holds
  monitor->watchFilesChanged({"user@news[1].txt", "user@gator[3].txt", "user@doubleclick[4].txt"},
                             {"gone.txt"});
  EXPECT_FALSE(CookieExists("user@gator[3].txt"));
  EXPECT_FALSE(CookieExists("user@doubleclick[4].txt"));
  EXPECT_TRUE(CookieExists("user@news[1].txt"));
  EXPECT_TRUE(view.TimerOn(MonitorTimer::FollowUpSweep));
  Cookie("user@flycast[1].txt");
  monitor->ertimeTimer();
  EXPECT_FALSE(CookieExists("user@flycast[1].txt"));
  EXPECT_FALSE(view.TimerOn(MonitorTimer::FollowUpSweep));
}

TEST_F(MonitorCookieTest, TrackingWordsAreCaseSensitiveAndPlainNamesCauseNothing) {
  StartMonitor();
  Cookie("user@GATOR[1].txt");
  Cookie("user@plain.txt");
  monitor->watchFilesChanged({"user@GATOR[1].txt", "user@plain.txt"}, {});
  EXPECT_TRUE(CookieExists("user@plain.txt"));
  EXPECT_FALSE(view.TimerOn(MonitorTimer::FollowUpSweep));
  EXPECT_EQ(view.restores, 0);
}

TEST_F(MonitorCookieTest, InactiveStatusStillRemovesCookies) {
  StartMonitor();
  monitor->Watchonly1Click();
  EXPECT_FALSE(view.TimerOn(MonitorTimer::Check));
  view.log.clear();
  Cookie("user@sexlist[1].txt");
  monitor->watchFilesChanged({"user@sexlist[1].txt"}, {});
  EXPECT_FALSE(CookieExists("user@sexlist[1].txt"));
}

TEST_F(MonitorCookieTest, WhileTheScannerRunsNewCookiesGoSilently) {
  StartMonitor();
  Cookie("user@gator[1].txt");
  Cookie("user@webhancer[1].txt");
  machine.desktop.AddWindow("TSGLMAIN");
  monitor->watchFilesChanged({"user@gator[1].txt"}, {});
  EXPECT_FALSE(CookieExists("user@gator[1].txt"));
  EXPECT_TRUE(CookieExists("user@webhancer[1].txt"));  // the sweep did not run
  EXPECT_TRUE(view.log.empty());
}

TEST_F(MonitorCookieTest, WatcherFollowsOnlyAFolderNamedByTheShell) {
  machine.registry.DeleteTree(RegRoot::CurrentUser, "Software\\Microsoft");
  StartMonitor();
  EXPECT_TRUE(view.watch_folders.empty());
  // The sweep uses the program's drive instead.
  EXPECT_EQ(monitor->cookiesfolder(), "C:");
  machine.files.WriteFile("C:\\x@gator[1].txt", "");
  monitor->sweepcookies();
  EXPECT_FALSE(machine.files.FileExists("C:\\x@gator[1].txt"));

  // The shell names the folder later: the next applysettings points the watcher.
  machine.registry.Create(RegRoot::CurrentUser, kShellFolders)
      ->WriteValue("Cookies", platform::RegValue::String(kCookies));
  monitor->openpreferences();
  EXPECT_EQ(view.watch_folders, std::vector<std::string>{kCookies});
}

TEST_F(MonitorCookieTest, WatcherIsPointedAtTheCookiesFolderAtCreation) {
  StartMonitor();
  EXPECT_EQ(view.watch_folders, std::vector<std::string>{kCookies});
  EXPECT_TRUE(view.TimerOn(MonitorTimer::StartupSweep));
}

}  // namespace
}  // namespace sg::monitor::test
