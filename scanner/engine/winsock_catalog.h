#pragma once
// The Winsock2 catalogs in the local machine's registry: the names of the
// catalogs in use, the check of the protocol catalog's providers against
// the file-like targets, and the repair of the stored entry counts.

#include <cstddef>
#include <optional>
#include <string>

#include "common/spyware.h"
#include "platform/registry.h"

namespace sg {

class Scanner;

constexpr char kWinsockParametersKey[] =
    "System\\CurrentControlSet\\Services\\WinSock2\\Parameters";
constexpr char kDefaultProtocolCatalog[] = "Protocol_Catalog9";
constexpr char kDefaultNameSpaceCatalog[] = "NameSpace_Catalog5";
constexpr char kPackedCatalogItem[] = "PackedCatalogItem";
constexpr char kNumCatalogEntries[] = "Num_Catalog_Entries";
// The provider path sits at the start of an entry's description; reads stop
// here, however long the value is.
constexpr size_t kMaxPackedItemBytes = 1024;

// Catalog names from the parameters key (opened for reading only): a string
// value that is missing, of another type or empty gives the default.
std::string CurrentProtocolCatalog(Scanner& scanner);
std::string CurrentNameSpaceCatalog(Scanner& scanner);

// Parameters key + "\" + catalog, and that + "\Catalog_Entries".
std::string CatalogKeyPath(const std::string& catalog);
std::string CatalogEntriesPath(const std::string& catalog);

// The lower-cased provider path of an entry: the bytes of its
// PackedCatalogItem up to the first zero byte. nullopt unless the entry
// holds that value, binary and not empty. Reads at most
// kMaxPackedItemBytes of it.
std::optional<std::string> ProviderPath(platform::RegKey& entry);

// A file-like target (kind 0, or 3 and up) whose name occurs in the
// provider path. Targets without a name match no entry.
bool TargetNamesProvider(const spyware& target, const std::string& provider_path);

// Reports every entry of the current protocol catalog whose provider path
// names a file-like target, once per matching target. True when anything
// matched, ignored matches included.
bool CheckWinsockCatalog(Scanner& scanner);

// Sets each catalog's Num_Catalog_Entries to the number of its entries,
// writing only where a stored number differs. A catalog without an entries
// key, or without a stored number, is left alone.
void FixCatalogCounts(Scanner& scanner);

}  // namespace sg
