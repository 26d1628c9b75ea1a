/*
 * Plays the user's part in tests. Messages, questions and progress calls go into logs held by the
 * ScriptedUserInterface, while answers come from a queue filled beforehand. Each progress window
 * is a small object that writes to its own log entry in the owner, so the log can still be read
 * after the window has closed.
 */
#include "testing/scripted_user_interface.h"

namespace tallomere::testing {

// Refers to its log by index, not by address, because opening another window may move the elements
// of progress_. The owner must outlive the window, whose destructor still writes to the log.
class ScriptedProgress final : public IProgressWindow {
 public:
  ScriptedProgress(ScriptedUserInterface& owner, size_t index) : owner_(owner), index_(index) {}
  ~ScriptedProgress() override { Log().closed = true; }

  void SetText(std::string_view text) override { Log().texts.emplace_back(text); }
  void SetSecondText(std::string_view text) override { Log().secondTexts.emplace_back(text); }
  void SetButtonCaption(std::string_view caption) override { Log().buttonCaption = caption; }
  // Setting a range also puts the position back to its low end.
  void SetRange(int low, int high) override {
    Log().low = low;
    Log().high = high;
    Log().position = low;
  }
  void SetStep(int step) override { step_ = step; }
  void SetPosition(int position) override { Log().position = position; }
  // The position is not held within the range: from 0 with a step of 10, eleven calls give 110.
  void Step() override { Log().position += step_; }
  bool Poll() override {
    ++Log().polls;
    // The equality makes the press a single event: with 3 set, only the third poll returns true.
    // The initial 0 is never matched, as the count is raised before the comparison.
    return ++owner_.totalPolls_ == owner_.pressAtPoll_;
  }

 private:
  ScriptedUserInterface::ProgressLog& Log() { return owner_.progress_[index_]; }
  ScriptedUserInterface& owner_;
  size_t index_;
  int step_ = 10;
};

ScriptedUserInterface::ScriptedUserInterface() { SetUserInterface(this); }

// Leaves no interface installed instead of bringing back an earlier one, so these objects should
// not be nested.
ScriptedUserInterface::~ScriptedUserInterface() { SetUserInterface(nullptr); }

void ScriptedUserInterface::QueueAnswers(std::initializer_list<Answer> answers) {
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

std::vector<std::string> ScriptedUserInterface::Texts() const {
  std::vector<std::string> texts;
  for (const auto& s : shown_) texts.push_back(s.text);
  return texts;
}

void ScriptedUserInterface::ShowMessage(std::string_view text, MessageIcon icon) {
  shown_.push_back({std::string(text), icon, false});
}

Answer ScriptedUserInterface::Ask(std::string_view text, Buttons buttons, MessageIcon icon) {
  shown_.push_back({std::string(text), icon, true});
  // A queued answer is returned as it is, without regard to the buttons offered; the script has to
  // suit the question.
  if (!answers_.empty()) {
    const Answer a = answers_.front();
    answers_.pop_front();
    return a;
  }
  if (buttons == Buttons::kOkCancel) return affirmative_ ? Answer::kOk : Answer::kCancel;
  return affirmative_ ? Answer::kYes : Answer::kNo;
}

std::unique_ptr<IProgressWindow> ScriptedUserInterface::OpenProgress(std::string_view title) {
  ProgressLog log;
  log.title = title.empty() ? std::string("Processing...") : std::string(title);
  progress_.push_back(std::move(log));
  return std::make_unique<ScriptedProgress>(*this, progress_.size() - 1);
}

}  // namespace tallomere::testing
