#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "base/user_interface.h"

namespace tallomere::testing {

// A user interface for tests: records every text shown, answers questions from a
// script, and presses a progress window's button at a chosen poll.
class ScriptedUserInterface final : public IUserInterface {
 public:
  struct Shown {
    std::string text;
    MessageIcon icon;
    bool question;
  };
  struct ProgressLog {
    std::string title;
    std::vector<std::string> texts;        // SetText calls in order
    std::vector<std::string> secondTexts;  // SetSecondText calls
    std::string buttonCaption;
    int low = 0;
    int high = 100;
    int position = 0;
    int polls = 0;
    bool closed = false;
  };

  ScriptedUserInterface();  // installs itself as the process-wide interface
  ~ScriptedUserInterface() override;

  // Answers for the following questions, in order; when they run out, the
  // default answer is given (Yes, or OK for OK/Cancel questions).
  void QueueAnswers(std::initializer_list<Answer> answers);
  void SetDefaultAnswer(bool affirmative) { affirmative_ = affirmative; }
  // The n-th poll (1-based, counted over all progress windows) reports a press.
  void PressProgressButtonAtPoll(int n) { pressAtPoll_ = n; }

  const std::vector<Shown>& Shown_() const { return shown_; }
  std::vector<std::string> Texts() const;  // every message and question text
  std::string LastText() const { return shown_.empty() ? std::string() : shown_.back().text; }
  void ClearTexts() { shown_.clear(); }
  const std::vector<ProgressLog>& Progress() const { return progress_; }
  int WaitCursorDepth() const { return waitDepth_; }

  void ShowMessage(std::string_view text, MessageIcon icon) override;
  Answer Ask(std::string_view text, Buttons buttons, MessageIcon icon) override;
  std::unique_ptr<IProgressWindow> OpenProgress(std::string_view title) override;
  void SetWaitCursor(bool on) override { waitDepth_ += on ? 1 : -1; }

 private:
  friend class ScriptedProgress;
  std::vector<Shown> shown_;
  std::deque<Answer> answers_;
  bool affirmative_ = true;
  std::vector<ProgressLog> progress_;
  int totalPolls_ = 0;
  int pressAtPoll_ = 0;
  int waitDepth_ = 0;
};

}  // namespace tallomere::testing
