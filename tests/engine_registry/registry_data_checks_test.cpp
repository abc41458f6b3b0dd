// The quick pass's checks of data: shared-DLL counts, browser extension and
// start-page values, Netscape start keys.
#include "registry_fixture.h"
#include "scanner/engine/registry_scan.h"

namespace sg::testing {
namespace {

constexpr char kSharedDlls[] = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
constexpr char kExtension[] =
    "Software\\Microsoft\\Internet Explorer\\Extensions\\{c95fe080-8f5d-11d2-a20b-00aa003c157a}";
constexpr char kStartPage[] = "Software\\Microsoft\\Internet Explorer\\Main";

class RegistryDataChecksTest : public RegistryFixture {};

TEST_F(RegistryDataChecksTest, SharedDllNameMatchesEveryFileLikeTargetOfThatName) {
  SetTargets({Target(kAdware, kFile, 0, "c:\\badco", "badhook.dll"),
              Target(kAdware, kRegKey, 1, "software\\badco", "badhook.dll"),
              Target(kAdware, kRegValue, 1, "software\\badco", "badhook.dll"),
              Target(kTracker, kModule, 0, "badhook.dll", "badhook.dll"),
              Target(kAdware, kFile, 0, "", "hook.dll"),
              Target(kAdware, kFile, 0, "", "")});
  const std::string dll = "C:\\Program Files\\BadCo\\BadHook.DLL";
  SetValue(RegRoot::LocalMachine, kSharedDlls, dll, RegValue::DWord(1));
  SetValue(RegRoot::LocalMachine, kSharedDlls, "C:\\Windows\\Good.dll", RegValue::DWord(3));
  SetValue(RegRoot::LocalMachine, kSharedDlls, "C:\\Windows\\", RegValue::DWord(1));

  ScanRegistry(scanner);

  const std::string line = std::string(" key:") + kSharedDlls + "\\" + dll;
  EXPECT_EQ(Log(), (std::vector<std::string>{"Adware" + line, "Tracker" + line}));
  EXPECT_EQ(FoundItems(),
            (std::vector<std::string>{
                Describe(Found(kAdware, kRegValue, 2, kActionDelete, kSharedDlls, dll)),
                Describe(Found(kTracker, kRegValue, 2, kActionDelete, kSharedDlls, dll))}));
  EXPECT_EQ(scanner.results.KeyHits, 2);
}

struct BrowserCase {
  RegValue value;
  bool matches;
};

// Each case is planted as its own value; the matching ones must be exactly
// the reported ones.
void ExpectBrowserMatches(const std::string& key, const std::string& category, uint8_t number,
                          const std::vector<BrowserCase>& cases) {
  ScanMachine m;
  std::vector<std::string> lines, items;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string name = "value" + std::to_string(i);
    m.SetValue(RegRoot::LocalMachine, key, name, cases[i].value);
    if (!cases[i].matches) continue;
    lines.push_back(category + " key:" + key + "\\" + name);
    items.push_back(Describe(Found(number, kRegValue, 2, kActionBlankValue, key, name)));
  }
  ScanRegistry(m.scanner);
  EXPECT_EQ(m.Log(), lines) << key;
  EXPECT_EQ(m.FoundItems(), items) << key;
}

TEST_F(RegistryDataChecksTest, StartPageValuesNamingWeb3000AreReportedForBlanking) {
  ExpectBrowserMatches(kStartPage, "Web3000", kWeb3000Category,
                       {
                           {RegValue::String("http://www.web3000.com/start"), true},
                           {RegValue::String("Web3000 Search"), true},
                           {RegValue::String("WEB3000.com"), true},
                           {RegValue::String("http://WEB3000.com"), false},
                           {RegValue::String("Web300"), false},
                           {RegValue::String("%web3000%", platform::RegType::ExpandString), true},
                           {RegValue::Binary("web3000"), false},
                           {RegValue::DWord(3000), false},
                           {RegValue::String("about:blank"), false},
                       });
}

TEST_F(RegistryDataChecksTest, ExtensionValuesNamingAlexaAreReportedForBlanking) {
  ExpectBrowserMatches(kExtension, "Alexa", kAlexaCategory,
                       {
                           {RegValue::String("c:\\alexa\\related.htm"), true},
                           {RegValue::String("ALEXA related"), true},
                           {RegValue::String("c:\\ALEXA\\related.htm"), false},
                           {RegValue::String("Alex"), false},
                           {RegValue::Binary("alexa"), false},
                       });
}

TEST_F(RegistryDataChecksTest, BrowserChecksUseTheFirstCategoryOfThatNameInAnyCase) {
  scanner.targets.CategoryNames = {"Adware", "WEB3000", "web3000"};
  SetValue(RegRoot::LocalMachine, kStartPage, "Start Page", RegValue::String("web3000"));
  ScanRegistry(scanner);
  EXPECT_EQ(Log(), (std::vector<std::string>{std::string("WEB3000 key:") + kStartPage +
                                             "\\Start Page"}));
  EXPECT_EQ(FoundItems(), (std::vector<std::string>{Describe(
                              Found(1, kRegValue, 2, kActionBlankValue, kStartPage, "Start Page"))}));
}

TEST_F(RegistryDataChecksTest, BrowserChecksWithoutTheirCategoryAreSkipped) {
  scanner.targets.CategoryNames = {"Adware"};
  SetTargets({Target(kAdware, kFile, 0, "", "x.dll")});
  SetValue(RegRoot::LocalMachine, kStartPage, "Start Page", RegValue::String("web3000"));
  SetValue(RegRoot::LocalMachine, kExtension, "Script", RegValue::String("alexa"));

  ScanRegistry(scanner);

  EXPECT_TRUE(Log().empty());
  EXPECT_TRUE(FoundItems().empty());
  EXPECT_EQ(scanner.results.KeyHits, 0);
}

struct NetscapeCase {
  const char* name;
  RegValue curver;
  RegValue clsid;
  bool curver_found;
  bool clsid_found;
};

TEST_F(RegistryDataChecksTest, NetscapeStartKeysMatchTheirWholeTextCaseSensitively) {
  const std::string curver = "Stub.NetscapeStart.1";
  const std::string clsid = "{EBBFE288-BDF0-11D2-BBE5-00609419F467}";
  const std::vector<NetscapeCase> cases = {
      {"both exact", RegValue::String(curver), RegValue::String(clsid), true, true},
      {"expandable strings", RegValue::String(curver, RegType::ExpandString),
       RegValue::String(clsid, RegType::ExpandString), true, true},
      {"other letter case", RegValue::String("stub.netscapestart.1"),
       RegValue::String("{ebbfe288-bdf0-11d2-bbe5-00609419f467}"), false, false},
      {"text around it", RegValue::String(curver + " "), RegValue::String("x" + clsid), false,
       false},
      {"first fails, second still runs", RegValue::Binary(curver), RegValue::String(clsid),
       false, true},
      {"number types", RegValue::DWord(1), RegValue::DWord(1), false, false},
  };
  for (const NetscapeCase& c : cases) {
    ScanMachine m;
    m.SetValue(RegRoot::ClassesRoot, "Netscape starting\\Curver", "", c.curver);
    m.SetValue(RegRoot::ClassesRoot, "Netscape starting\\CLSID", "", c.clsid);
    ScanRegistry(m.scanner);

    std::vector<std::string> lines, items;
    if (c.curver_found) {
      lines.push_back("Adware key:Netscape starting\\Curver\\" + curver);
      items.push_back(
          Describe(Found(0, kRegValue, 0, kActionBlankValue, "Netscape starting\\Curver")));
    }
    if (c.clsid_found) {
      lines.push_back("Adware key:Netscape starting\\CLSID\\" + clsid);
      items.push_back(
          Describe(Found(0, kRegValue, 0, kActionBlankValue, "Netscape starting\\CLSID")));
    }
    EXPECT_EQ(m.Log(), lines) << c.name;
    EXPECT_EQ(m.FoundItems(), items) << c.name;
  }
}

// A view whose counter display lets the abort button through, as a real
// window's repaint can.
class AbortAtCounters : public RecordingScanView {
 public:
  explicit AbortAtCounters(Scanner& scanner) : scanner_(scanner) {}
  void ShowCounters(const ScanResults& results) override {
    RecordingScanView::ShowCounters(results);
    scanner_.abort = true;
  }

 private:
  Scanner& scanner_;
};

TEST_F(RegistryDataChecksTest, AbortSeenAfterTheSharedDllCheckSkipsTheLaterChecks) {
  AbortAtCounters abort_view(scanner);
  scanner.view = &abort_view;
  SetTargets({Target(kAdware, kFile, 0, "", "badhook.dll")});
  SetValue(RegRoot::LocalMachine, kSharedDlls, "c:\\badhook.dll", RegValue::DWord(1));
  SetValue(RegRoot::LocalMachine, kExtension, "Script", RegValue::String("alexa"));
  SetValue(RegRoot::LocalMachine, kStartPage, "Start Page", RegValue::String("web3000"));
  SetValue(RegRoot::ClassesRoot, "Netscape starting\\Curver", "",
           RegValue::String("Stub.NetscapeStart.1"));

  ScanRegistry(scanner);

  EXPECT_EQ(Log(), (std::vector<std::string>{std::string("Adware key:") + kSharedDlls +
                                             "\\c:\\badhook.dll"}));
}

}  // namespace
}  // namespace sg::testing
