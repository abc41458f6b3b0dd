// The catalog check and the count repair against the registry of a real
// Windows (Wine) machine. The tests switch the machine to catalogs of their
// own, so the prefix's own catalogs are never changed, and put back the
// catalog names and everything else they touched.
#include "platform/win32/win32_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/win32_platform.h"
#include "scanner/engine/scanner.h"
#include "scanner/engine/winsock_catalog.h"
#include "tests/engine_support/recording_scan_view.h"

namespace sg::testing {
namespace {

constexpr char kProtocolCatalog[] = "SgTest_Protocol_Catalog";
constexpr char kNameSpaceCatalog[] = "SgTest_NameSpace_Catalog";
constexpr char kWinsockKey[] = "System\\CurrentControlSet\\Services\\WinSock2";

struct RawValue {
  DWORD type = REG_NONE;
  std::string data;
};

bool KeyExists(const std::string& path) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  ::RegCloseKey(key);
  return true;
}

std::optional<RawValue> ReadRaw(const std::string& path, const std::string& name) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return std::nullopt;
  RawValue value;
  DWORD size = 0;
  LONG rc = ::RegQueryValueExA(key, name.c_str(), nullptr, &value.type, nullptr, &size);
  if (rc == ERROR_SUCCESS) {
    value.data.resize(size);
    rc = ::RegQueryValueExA(key, name.c_str(), nullptr, &value.type,
                            reinterpret_cast<BYTE*>(value.data.data()), &size);
    value.data.resize(size);
  }
  ::RegCloseKey(key);
  if (rc != ERROR_SUCCESS) return std::nullopt;
  return value;
}

void WriteRaw(const std::string& path, const std::string& name, DWORD type,
              const std::string& data) {
  HKEY key = nullptr;
  ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
            ERROR_SUCCESS)
      << path;
  const LONG rc = ::RegSetValueExA(key, name.c_str(), 0, type,
                                   reinterpret_cast<const BYTE*>(data.data()),
                                   static_cast<DWORD>(data.size()));
  ::RegCloseKey(key);
  ASSERT_EQ(rc, ERROR_SUCCESS) << path << " " << name;
}

void WriteCount(const std::string& catalog, DWORD count) {
  WriteRaw(CatalogKeyPath(catalog), kNumCatalogEntries, REG_DWORD,
           std::string(reinterpret_cast<const char*>(&count), sizeof count));
}

std::optional<DWORD> ReadCount(const std::string& catalog) {
  const auto value = ReadRaw(CatalogKeyPath(catalog), kNumCatalogEntries);
  if (!value || value->type != REG_DWORD || value->data.size() != sizeof(DWORD))
    return std::nullopt;
  DWORD count = 0;
  memcpy(&count, value->data.data(), sizeof count);
  return count;
}

void DeleteTree(const std::string& path) { ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, path.c_str()); }

void RestoreValue(const std::string& path, const std::string& name,
                  const std::optional<RawValue>& saved) {
  if (saved) {
    WriteRaw(path, name, saved->type, saved->data);
    return;
  }
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
    return;
  ::RegDeleteValueA(key, name.c_str());
  ::RegCloseKey(key);
}

class WinsockCatalogWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    winsock_existed_ = KeyExists(kWinsockKey);
    parameters_existed_ = KeyExists(kWinsockParametersKey);
    saved_protocol_ = ReadRaw(kWinsockParametersKey, "Current_Protocol_Catalog");
    saved_name_space_ = ReadRaw(kWinsockParametersKey, "Current_NameSpace_Catalog");
    DeleteTree(CatalogKeyPath(kProtocolCatalog));
    DeleteTree(CatalogKeyPath(kNameSpaceCatalog));
    const std::string protocol = std::string(kProtocolCatalog) + '\0';
    const std::string name_space = std::string(kNameSpaceCatalog) + '\0';
    WriteRaw(kWinsockParametersKey, "Current_Protocol_Catalog", REG_SZ, protocol);
    WriteRaw(kWinsockParametersKey, "Current_NameSpace_Catalog", REG_SZ, name_space);
    FillMessageTable(scanner.messages);
    scanner.targets.CategoryNames = {"Adware", "Tracker"};
  }

  void TearDown() override {
    DeleteTree(CatalogKeyPath(kProtocolCatalog));
    DeleteTree(CatalogKeyPath(kNameSpaceCatalog));
    if (!winsock_existed_) {
      DeleteTree(kWinsockKey);
    } else if (!parameters_existed_) {
      DeleteTree(kWinsockParametersKey);
    } else {
      RestoreValue(kWinsockParametersKey, "Current_Protocol_Catalog", saved_protocol_);
      RestoreValue(kWinsockParametersKey, "Current_NameSpace_Catalog", saved_name_space_);
    }
  }

  void AddEntry(const std::string& catalog, const std::string& entry, const std::string& item) {
    WriteRaw(CatalogEntriesPath(catalog) + "\\" + entry, kPackedCatalogItem, REG_BINARY, item);
  }

  void AddFileTarget(uint8_t category, const std::string& name) {
    spyware& target = scanner.targets.TargetTable[scanner.targets.TargetCount++];
    target.category = category;
    target.kind = kFile;
    target.text2 = name;
  }

  platform::Win32Platform win32;
  RecordingScanView view;
  Scanner scanner{win32.View(), view};

 private:
  bool winsock_existed_ = false;
  bool parameters_existed_ = false;
  std::optional<RawValue> saved_protocol_, saved_name_space_;
};

TEST_F(WinsockCatalogWin32Test, CatalogNamesAreReadFromTheParametersKey) {
  EXPECT_EQ(CurrentProtocolCatalog(scanner), kProtocolCatalog);
  EXPECT_EQ(CurrentNameSpaceCatalog(scanner), kNameSpaceCatalog);
}

TEST_F(WinsockCatalogWin32Test, EntriesNamingTargetsAreReportedFromTheRealRegistry) {
  AddFileTarget(0, "badlsp.dll");
  AddFileTarget(1, "early.dll");
  const std::string tail("\0\x01\x02\x00\xff", 5);
  AddEntry(kProtocolCatalog, "000000000001", "%SystemRoot%\\system32\\mswsock.dll" + tail);
  AddEntry(kProtocolCatalog, "000000000002", "C:\\BadCo\\BadLsp.dll" + tail);
  // Longer than the 1024 bytes read, and without a zero byte in them.
  const std::string head = "c:\\" + std::string(1011, 'a') + "\\early.dll";
  ASSERT_EQ(head.size(), 1024u);
  AddEntry(kProtocolCatalog, "000000000003", head + std::string(2000, 'b'));

  EXPECT_TRUE(CheckWinsockCatalog(scanner));

  const std::string prefix = std::string(" value:") + kWinsockParametersKey + "\\" +
                             kProtocolCatalog + "\\Catalog_Entries:PackedCatalogItem=";
  std::vector<std::string> lines = scanner.log.Entries();
  std::sort(lines.begin(), lines.end());  // Wine and Windows may list entries in any order
  EXPECT_EQ(lines, (std::vector<std::string>{"Adware" + prefix + "c:\\badco\\badlsp.dll",
                                             "Tracker" + prefix + head}));
  EXPECT_EQ(scanner.results.KeyHits, 2);
}

TEST_F(WinsockCatalogWin32Test, MissingCatalogAnswersFalse) {
  AddFileTarget(0, "badlsp.dll");
  EXPECT_FALSE(CheckWinsockCatalog(scanner));
}

TEST_F(WinsockCatalogWin32Test, CountsAreSetToTheEntriesPresentInBothCatalogs) {
  for (const char* entry : {"000000000001", "000000000002", "000000000003"})
    AddEntry(kProtocolCatalog, entry, std::string("c:\\x.dll\0", 9));
  WriteCount(kProtocolCatalog, 7);
  for (const char* entry : {"000000000001", "000000000002"})
    AddEntry(kNameSpaceCatalog, entry, std::string("c:\\y.dll\0", 9));
  WriteCount(kNameSpaceCatalog, 2);

  FixCatalogCounts(scanner);

  EXPECT_EQ(ReadCount(kProtocolCatalog), 3u);
  EXPECT_EQ(ReadCount(kNameSpaceCatalog), 2u);
}

}  // namespace
}  // namespace sg::testing
