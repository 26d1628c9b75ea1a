#include "ui/controls/print_support.h"

#include "base/shared_library.h"
#include "base/string_table.h"

namespace tallomere {

namespace {

IPrintSupport* LoadPrintSupport() {
  auto make = reinterpret_cast<MakePrintSupportFunction>(
      LoadPluginFunction(kPrintPluginFile, kPrintPluginFactory, msg::kPrintingPartMissing));
  return make ? make() : nullptr;
}

}  // namespace

IPrintSupport* PrintSupport() {
  // Never destroyed: its printer is kept to the end of the run.
  static IPrintSupport* const support = LoadPrintSupport();
  return support;
}

}  // namespace tallomere
