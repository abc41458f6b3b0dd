#include "scanner/engine/registry_scan.h"

#include "scanner/engine/registry_scan_steps.h"
#include "scanner/engine/scanner.h"
#include "scanner/engine/winsock_catalog.h"

namespace sg {

namespace {
constexpr int kDeepScanningMessage = 1050;
}  // namespace

void ScanRegistry(Scanner& scanner) {
  if (!ScanRegistryTargets(scanner)) return;
  scanner.view->ShowCounters(scanner.results);
  CheckSharedDlls(scanner);
  if (scanner.abort) return;
  CheckBrowserExtension(scanner);
  if (scanner.abort) return;
  CheckStartPage(scanner);
  if (scanner.abort) return;
  CheckNetscapeStart(scanner);
  if (scanner.abort) return;
  scanner.winsock_damaged = CheckWinsockCatalog(scanner);
}

void DeepScanRegistry(Scanner& scanner) {
  scanner.view->SetOperation(scanner.Text(kDeepScanningMessage));
  CheckModuleUsage(scanner);
  CheckClassServers(scanner);
  FixCatalogCounts(scanner);
}

}  // namespace sg
