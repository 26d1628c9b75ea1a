/*
 * Takes a word entered by hand through trimming, the length check, the duplicate lookup and the
 * word-start rule, and registers it only when it passes them all. Each check that refuses shows
 * its own message first, so a caller only has to act on the result.
 */
#include "dictionary/new_word.h"

#include "base/messages.h"
#include "base/user_interface.h"
#include "dictionary/dictionary_index.h"
#include "dictionary/maintenance.h"

namespace tallomere {

std::string TrimmedSpelling(std::string_view spelling) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = spelling.find_first_not_of(kBlanks);
  // A spelling of blanks alone becomes empty, which CheckSpellingLength then refuses.
  if (first == std::string_view::npos) return {};
  const auto last = spelling.find_last_not_of(kBlanks);
  return std::string(spelling.substr(first, last - first + 1));
}

bool CheckSpellingLength(std::string_view spelling) {
  if (!spelling.empty() && spelling.size() <= kMaxSpellingLength) return true;
  ShowMessage(MessageText(msg::kSpellingNotProper), MessageIcon::kExclamation);
  return false;
}

NewWordResult AddNewWord(CNorlVoca& record) {
  record.spelling = TrimmedSpelling(record.spelling);
  if (!CheckSpellingLength(record.spelling)) return NewWordResult::kSpellingNotProper;
  if (FindWord(record.spelling) >= 0) {
    ShowMessage(MessageText(msg::kSpellingAlreadyRegistered), MessageIcon::kExclamation);
    return NewWordResult::kAlreadyRegistered;
  }
  if (!IsWordStart(record.spelling)) {
    ShowMessage(MessageText(msg::kSpellingCannotBeRegistered), MessageIcon::kExclamation);
    return NewWordResult::kNotWordStart;
  }
  // RegisterWord flushes nothing, so the finishing call must follow; it is skipped when no number
  // was given.
  return RegisterWord(record) >= 0 && FinishDictionaryOperation() ? NewWordResult::kRegistered
                                                                  : NewWordResult::kNotRegistered;
}

}  // namespace tallomere
