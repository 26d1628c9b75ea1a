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
  // Never destroyed: its printer is kept to the end of the run. A plug-in
  // that could not be loaded is tried again, and missed again out loud, at
  // the next print: a Print that did nothing without a word would look like
  // a print that went astray.
  static IPrintSupport* support = nullptr;
  if (!support) support = LoadPrintSupport();
  return support;
}

}  // namespace tallomere
