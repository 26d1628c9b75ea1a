/*
 * Implements the main window's interface by storing the arguments of calls in public lists, which
 * a test reads afterwards. No window is opened and no other object is told. The two questions
 * about shown windows are answered from public flags that the test sets itself; the recording
 * calls leave those flags alone.
 */
#pragma once

#include <QPoint>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/controls/program_windows.h"

namespace tallomere::testing {

// Stands in for the main window in window tests: records what is asked of it.
class RecordingProgramWindows final : public IProgramWindows {
 public:
  // Both lists grow together, so entry i of wordEditorCallers belongs to entry i of wordEditors.
  // The caller is kept as a bare pointer, good for comparing even after the widget is gone.
  void OpenWordEditor(const std::string& spelling, std::uint32_t number, QWidget* caller) override {
    wordEditors.emplace_back(spelling, number);
    wordEditorCallers.push_back(caller);
  }
  void OpenVoiceRecorder(const std::string& spelling, QWidget*) override {
    recorderWords.push_back(spelling);
  }
  void OpenWordlistEditor(const std::string& diskPath) override { editedLists.push_back(diskPath); }
  // Adds one entry to each of three lists, so the same index in them describes one call.
  void LookUpWord(const std::string& word, const QPoint& point, int lineHeight) override {
    lookUps.push_back(word);
    lookUpPoints.push_back(point);
    lookUpLineHeights.push_back(lineHeight);
  }
  // Reports success each time, even when the same spelling is added twice.
  bool AddWordMemo(const std::string& spelling) override {
    memos.push_back(spelling);
    return true;
  }
  void WordChanged(std::uint32_t number) override { changed.push_back(number); }
  void StepStudyScreen() override { ++studySteps; }
  bool IsDictionaryShown() const override { return dictionaryShown; }
  bool IsVoiceRecorderShown() const override { return recorderShown; }
  void SetPrinting(bool on) override { printing.push_back(on); }
  void StudyWordShown(const std::string& spelling, QWidget*) override {
    studyWordsShown.push_back(spelling);
  }
  void ShowInDictionary(std::uint32_t number) override { dictionaryWords.push_back(number); }

  std::vector<std::pair<std::string, std::uint32_t>> wordEditors;
  std::vector<QWidget*> wordEditorCallers;
  std::vector<std::string> lookUps;
  std::vector<QPoint> lookUpPoints;
  std::vector<int> lookUpLineHeights;
  std::vector<std::string> memos;
  std::vector<std::string> recorderWords;
  std::vector<std::string> editedLists;
  std::vector<std::uint32_t> changed;
  std::vector<std::uint32_t> dictionaryWords;
  // The call has no arguments to keep, so a count is enough.
  int studySteps = 0;
  std::vector<std::string> studyWordsShown;
  bool dictionaryShown = false;
  bool recorderShown = false;
  std::vector<bool> printing;  // SetPrinting calls in order
};

}  // namespace tallomere::testing
