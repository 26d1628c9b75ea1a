#pragma once

#include <QCoreApplication>
#include <memory>

#include "app/shell/main_frame.h"
#include "base/command_ids.h"
#include "ui/study/print_view.h"

namespace tallomere::testing {

// Shows the main window on the document and enters the Study screen, its
// options dialog taken as answered with OK; the screen, or nullptr.
inline CPrintView* EnterStudy(CMainFrame& frame, CNorlDoc& doc) {
  frame.SetDocument(&doc);
  frame.RegisterScreen(
      cmd::kStudy,
      [](CNorlDoc& d, IProgramWindows& windows, QWidget* parent) -> std::unique_ptr<IScreen> {
        auto view = std::make_unique<CPrintView>(d, windows, parent);
        view->SetOptionsRunner([](StudyOptionsItems&) { return true; });
        return view;
      },
      nullptr);
  frame.resize(760, 560);
  frame.show();
  frame.OnCommand(cmd::kStudy);
  QCoreApplication::processEvents();
  return dynamic_cast<CPrintView*>(frame.Screen());
}

}  // namespace tallomere::testing
