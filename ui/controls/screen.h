#pragma once

#include <cstdint>

class QWidget;

namespace tallomere {

// One of the main window's screens (Desk & Bookstand, Study, Test). The main
// window routes the commands it does not handle itself to the screen shown.
class IScreen {
 public:
  virtual ~IScreen() = default;
  virtual std::uint16_t ScreenCommand() const = 0;  // cmd::kDesk, kStudy or kTest
  virtual QWidget* Widget() = 0;
  // True when the screen handled the command.
  virtual bool OnCommand(std::uint16_t command) = 0;
  virtual bool IsCommandEnabled(std::uint16_t command) const = 0;
  // Whether the screen's menu shows the command ticked (a mark the current
  // word has).
  virtual bool IsCommandChecked(std::uint16_t /*command*/) const { return false; }
  // The screen is being left (switch or close).
  virtual void LeaveScreen() {}
  // The screen's current word for the dictionary window; none on the Desk.
  virtual bool HasCurrentWord() const { return false; }
  virtual std::uint32_t CurrentWord() const { return 0xFFFFFFFF; }
  // The display fonts changed: the screen remakes its fonts and lays out again.
  virtual void FontsChanged() {}
  // A word's record, study record or voice changed elsewhere.
  virtual void WordChanged(std::uint32_t /*number*/) {}
};

}  // namespace tallomere
