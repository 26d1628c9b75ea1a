#pragma once

#include <QLineEdit>
#include <cstdint>

namespace tallomere {

// A one-line text box that sends its command to the parent when Enter is
// typed, instead of taking the key.
class CCommandEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit CCommandEdit(std::uint16_t command, QWidget* parent = nullptr)
      : QLineEdit(parent), command_(command) {}

  std::uint16_t Command() const { return command_; }
  void SetCommand(std::uint16_t command) { command_ = command; }

 signals:
  void commandPosted(std::uint16_t command);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::uint16_t command_;
};

}  // namespace tallomere
