/*
 * Runs the word test: it picks a question word from the desk's pools, draws three other choices,
 * loads the texts and judges the answer. NewQuestion and GenerateQuestion both go through
 * BuildQuestion, which calls ChooseQuestionWord, PickChoices and FillTexts in that order;
 * NewQuestion adds the screen state and events. Answers pass through AnswerCommand, and the first
 * one updates the study record. A list of asked words with per-word counts prevents early repeats
 * and serves going back and forth, so both must change together. BuildQuestion overwrites the
 * current question as it goes, so callers keep a copy to restore on failure.
 */
#include "quiz/quiz_session.h"

#include <algorithm>

#include "base/binary_file.h"
#include "base/code_page.h"
#include "base/messages.h"
#include "base/random_source.h"
#include "base/user_interface.h"
#include "dictionary/norl_voca.h"

namespace tallomere {

namespace {

// After this many single header reads in one question, the choice draws read
// the whole main header file once instead (a question that has to draw tens of
// thousands of candidates under the 80 % rule).
constexpr int kSingleFactReads = 256;

constexpr std::uint16_t kMeaningFlag = kContentFlags[2];
constexpr std::uint16_t kMeaning2Flag = kContentFlags[3];

bool IsChoiceStyle(TestStyle style) { return style != TestStyle::kTest3; }

// Letter case is ignored, but nothing is trimmed here, so extra spaces in the box count as a
// difference.
bool SameAnswer(std::string_view typed, std::string_view word) {
  return CodePageLowered(typed, CurrentCodePage()) == CodePageLowered(word, CurrentCodePage());
}

std::string InBraces(const std::string& pronunciation) {
  return pronunciation.empty() ? std::string() : "{" + pronunciation + "}";
}

constexpr unsigned kQuestionParts[4] = {kNoun, kVerb, kAdjective, kOtherPart};

// The part of speech a question's choices share: one of its word's parts
// (random mod their count), or "etc." for a word without one.
unsigned ChoosePartBit(std::uint16_t partBits) {
  unsigned k = 0;
  for (unsigned bit : kQuestionParts) k += (partBits & bit) ? 1 : 0;
  if (k == 0) return kEtcPartBit;
  // Only matching parts use up pick: for a word that is both noun and verb k is 2, so pick 0 gives
  // kNoun and pick 1 gives kVerb.
  unsigned pick = Random().Next() % k;
  for (unsigned bit : kQuestionParts)
    if ((partBits & bit) && pick-- == 0) return bit;
  return kEtcPartBit;
}

// Whether ChoosePartBit could have chosen the bit for a word of these parts.
bool IsPartOf(unsigned bit, std::uint16_t partBits) {
  bool any = false;
  for (unsigned part : kQuestionParts) any |= (partBits & part) != 0;
  return any ? (partBits & bit) != 0 : bit == kEtcPartBit;
}

}  // namespace

int OutcomeMessage(int code) {
  switch (code) {
    case outcome::kAllLearned:
      return msg::kAllWordsLearned;
    case outcome::kLowerReachedPositive:
      return msg::kNoQuestionForOptions;
    case outcome::kCheckedAllAsked:
    case outcome::kMasteredAllAsked:
      return msg::kCantCreateQuestion;
    case outcome::kNoCheckedWord:
      return msg::kNoCheckMarkedWord;
    case outcome::kNoMasteredWord:
      return msg::kNoMasterMarkedWord;
    case outcome::kNoZeroIndexWord:
      return msg::kNoStudyIndexZeroWord;
    case outcome::kZeroIndexAllAsked:
      return msg::kChangeMeaningDisplay;
    case outcome::kNoChoices:
      return msg::kCantCreateChoices;
    default:
      return 0;
  }
}

void ShowOutcome(int code) {
  if (const int id = OutcomeMessage(code)) ShowMessage(MessageText(id), MessageIcon::kExclamation);
}

// The table is read as inclusive upper bounds in rising order. With bounds starting 10, 30, a draw
// of 10 gives level 0 and 11 gives level 1; a draw above the first six bounds gives 6, so the last
// entry is not read.
int LevelOfDraw(const std::array<int, 7>& table, int r) {
  int level = 0;
  while (level < 6 && table[static_cast<std::size_t>(level)] < r) ++level;
  return level;
}

// One walk serves the whole program, so sessions share it; NextQuestionLevel(true) sets a new one
// for the All and Lower attributes.
QuestionWalk& ProgramQuestionWalk() {
  static QuestionWalk walk;
  return walk;
}

bool HasNeededMeaning(std::uint16_t contentFlags, MeaningDisplay display) {
  switch (display) {
    case MeaningDisplay::kMeaningOnly:
      return (contentFlags & kMeaningFlag) != 0;
    case MeaningDisplay::kSecondOnly:
      return (contentFlags & kMeaning2Flag) != 0;
    case MeaningDisplay::kBoth:
      break;
  }
  // With both meanings on display, either one is enough.
  return (contentFlags & (kMeaningFlag | kMeaning2Flag)) != 0;
}

QuizSession::QuizSession(StudyContext context, const QuizOptions& options)
    : context_(context), options_(options), inList_(kMaxWords, 0) {
  // A flat copy for drawing choices, taken once: later moves between the pools do not reach it,
  // and RemoveDeletedWord takes deleted words out.
  for (int p = 0; p < kStudyLevelCount; ++p)
    deskWords_.insert(deskWords_.end(), context_.desk.pools[static_cast<std::size_t>(p)].begin(),
                      context_.desk.pools[static_cast<std::size_t>(p)].end());
}

void QuizSession::ApplyOptions(const QuizOptions& options) {
  const QuizOptions old = options_;
  options_ = options;
  // The new options are already in place when Reset runs. A changed attribute only forgets the
  // asked words, and other changes keep the list and the question.
  if (options.style != old.style)
    Reset();
  else if (options.attribute != old.attribute)
    ListClear();
}

void QuizSession::Reset() {
  ListClear();
  pending_ = kNoWord;
  ClearQuestion();
  context_.desk.currentWord = kNoWord;
  context_.events.RefreshStatisticPanel(0, context_.desk);
}

// previousWord is left alone, so the next draw of choices can still avoid it.
void QuizSession::ClearQuestion() {
  question_.active = false;
  question_.displayed = false;
  question_.choicesShown = false;
  question_.exerciseShown = false;
  question_.indexBoxShown = false;
  question_.rightSign = -1;
  question_.wrongSign = -1;
}

// --- The question list.

bool QuizSession::InList(WordNumber number) const {
  return number < inList_.size() && inList_[number] > 0;
}

void QuizSession::ListAppend(WordNumber number) {
  list_.push_back(number);
  // The count must rise here and fall in every removal, or InList would go on rejecting a word
  // that has left the list.
  if (number < inList_.size()) ++inList_[number];
}

void QuizSession::ListPopFront() {
  const WordNumber number = list_.front();
  list_.pop_front();
  if (number < inList_.size()) --inList_[number];
  // Keeps the position on the same word: 3 becomes 2 when the oldest entry goes. From 0 it moves
  // to the new front, or to -1 when the list is now empty.
  if (listPosition_ > 0 || list_.empty()) --listPosition_;
  if (listPosition_ < 0 && !list_.empty()) listPosition_ = 0;
}

void QuizSession::ListClear() {
  for (WordNumber n : list_)
    if (n < inList_.size()) --inList_[n];
  list_.clear();
  listPosition_ = -1;
}

// --- Generation.

int QuizSession::CandidateCount() const {
  const auto& pools = context_.desk.pools;
  switch (options_.attribute) {
    case TestAttribute::kZeroOnly:
      // Pool 3 holds the words with study index 0: the seven level pools stand for -3 to +3.
      return static_cast<int>(pools[3].size());
    case TestAttribute::kCheckOnly:
      return static_cast<int>(pools[kCheckPool].size());
    case TestAttribute::kMasterOnly:
      return static_cast<int>(pools[kMasterPool].size());
    case TestAttribute::kAll:
    case TestAttribute::kLower:
      break;
  }
  std::size_t n = 0;
  for (int p = 0; p < kStudyLevelCount; ++p) n += pools[static_cast<std::size_t>(p)].size();
  return static_cast<int>(n);
}

// Gives the parts of speech and content flags of a word, with empty facts for kNoWord, a header
// that cannot be loaded or a free record. Empty facts never pass HasNeededMeaning, which is how
// free records drop out of the draws.
QuizSession::WordFacts QuizSession::Facts(WordNumber number) {
  const std::uint32_t first = StoreFirst(kMainStore);
  const std::uint32_t count = StoreCount(kMainStore);
  // The counter grows only while the table is empty: reads 1 to 256 go one by one, and number 257
  // loads the file.
  if (allFacts_.empty() && ++factReads_ > kSingleFactReads && count > 0) {
    // One read of the whole header file; the bits and flags of each record.
    std::vector<unsigned char> image(static_cast<std::size_t>(count) * kHeaderSize);
    BinaryFile& file = StoreHeaderFile(kMainStore);
    const std::int64_t got = file.Seek(0) == 0 ? file.Read(image.data(), image.size()) : -1;
    const std::size_t records = got > 0 ? static_cast<std::size_t>(got) / kHeaderSize : 0;
    allFacts_.assign(count, WordFacts{});
    for (std::size_t r = 0; r < records; ++r) {
      const unsigned char* h = image.data() + r * kHeaderSize;
      if (h[0] == 0) continue;  // a free record
      allFacts_[r].partBits =
          static_cast<std::uint16_t>(h[kPartBitsOffset] | (h[kPartBitsOffset + 1] << 8));
      allFacts_[r].contentFlags =
          static_cast<std::uint16_t>(h[kContentFlagsOffset] | (h[kContentFlagsOffset + 1] << 8));
    }
  }
  // The test against first comes before the subtraction, which would wrap around for a smaller
  // number.
  if (!allFacts_.empty() && number >= first && number - first < allFacts_.size())
    return allFacts_[number - first];
  CNorlVoca header;
  if (number == kNoWord || header.LoadHeader(number) != WordIo::kOk || header.spelling.empty())
    return {};
  return {header.partBits, header.contentFlags};
}

WordNumber QuizSession::RandomMainWord() {
  const std::uint32_t count = StoreCount(kMainStore);
  if (count == 0) return kNoWord;
  const std::uint32_t first = StoreFirst(kMainStore);
  const std::uint32_t range = count - 1;  // last - first; the last number is never drawn
  // With a single word the remainder below would divide by zero. Otherwise a first number of 100
  // and a count of 50 give 100 to 148.
  if (range == 0) return first;
  return first + Random().Next() % range;
}

// Serves WriteTestFiles: the question is built without being marked active or displayed, and the
// desk's current word and the statistic panel are not touched.
int QuizSession::GenerateQuestion() {
  const Question shown = question_;
  const int code = BuildQuestion();
  if (code < 0) question_ = shown;
  return code;
}

int QuizSession::BuildQuestion() {
  allFacts_.clear();
  factReads_ = 0;
  const int candidates = CandidateCount();
  // The list stays one short of the candidate count, so one candidate is left to ask: 5 candidates
  // allow 4 remembered words. With 0 or 1 candidates nothing is remembered, and a single word can
  // come up each time.
  cap_ = candidates > 1 ? static_cast<std::size_t>(candidates - 1) : 0;
  if (cap_ == 0)
    ListClear();
  else
    while (list_.size() > cap_) ListPopFront();

  const std::int64_t chosen = ChooseQuestionWord();
  // A 64-bit value holds both a word number and the negative outcome codes.
  if (chosen < 0) return static_cast<int>(chosen);
  Question& q = question_;
  q.word = static_cast<WordNumber>(chosen);
  q.record = ReadStudyRecord(context_.records, q.word);
  q.answered = false;
  q.rightSign = -1;
  q.wrongSign = -1;
  q.choices.fill(kNoWord);
  q.correct = IsChoiceStyle(options_.style) ? static_cast<int>(Random().Next() % 4) : 0;
  // Placed before the other choices are drawn, since PickChoice rejects whatever the array already
  // holds. Test3 keeps its word at position 0, where WordChanged finds it.
  q.choices[static_cast<std::size_t>(q.correct)] = q.word;

  if (IsChoiceStyle(options_.style)) {
    CNorlVoca header;
    header.LoadHeader(q.word);
    q.partBit = ChoosePartBit(header.partBits);
    if (const int code = PickChoices(); code < 0) return code;
  }
  FillTexts();
  return 0;
}

std::int64_t QuizSession::ChooseQuestionWord() {
  // A word set by Revisit is used once and neither joins the list again nor moves the counter.
  if (pending_ != kNoWord) {
    const WordNumber word = pending_;
    pending_ = kNoWord;
    return word;
  }
  const auto& pools = context_.desk.pools;
  int p = NextQuestionLevel(true);
  for (; p >= 0; p = NextQuestionLevel(false)) {
    if (pools[static_cast<std::size_t>(p)].empty()) continue;
    const std::int64_t picked = PickFromPool(p);
    if (picked >= 0) {
      ++counter_;
      return picked;
    }
    // Only kTryNextLevel lets the walk go on to another pool; once the levels run out, p itself is
    // the outcome code.
    if (picked != outcome::kTryNextLevel) return picked;
  }
  return p;
}

// Names the next pool to try, or a negative code when the walk is over. For All, the walk goes
// down from the drawn level to 0 and then up from just above it: a start at 4 visits 4, 3, 2, 1,
// 0, 5, 6 and ends with kAllLearned.
int QuizSession::NextQuestionLevel(bool first) {
  QuestionWalk& walk = ProgramQuestionWalk();
  int result = 0;
  switch (options_.attribute) {
    case TestAttribute::kZeroOnly:
      result = first ? 3 : outcome::kNoZeroIndexWord;
      break;
    case TestAttribute::kCheckOnly:
      result = first ? kCheckPool : outcome::kNoCheckedWord;
      break;
    case TestAttribute::kMasterOnly:
      result = first ? kMasterPool : outcome::kNoMasteredWord;
      break;
    case TestAttribute::kAll:
    case TestAttribute::kLower: {
      const bool lower = options_.attribute == TestAttribute::kLower;
      if (first) {
        // When the counter is a multiple of kCheckInterval, the word comes from the check pool if
        // it has any; the walk is set as well, so that the study levels follow when that pool
        // yields nothing.
        if (counter_ % kCheckInterval == 0 && !context_.desk.pools[kCheckPool].empty()) {
          walk = {3, 4, -1};
          result = kCheckPool;
          break;
        }
        const auto& table = lower ? kLowerLevelTable : kAllLevelTable;
        const int level = LevelOfDraw(table, static_cast<int>(Random().Next() % 100));
        walk = {level, level, -1};
        result = level;
        break;
      }
      const int n = walk.current + walk.direction;
      if (n < 0) {
        if (walk.start == 6) {
          result = outcome::kAllLearned;
        } else {
          walk.current = walk.start + 1;
          walk.direction = 1;
          result = walk.start + 1;
        }
      } else if (n <= 3 || walk.direction == -1) {
        walk.current = n;
        result = n;
      } else if (lower) {
        result = outcome::kLowerReachedPositive;
      } else if (n <= 6) {
        walk.current = n;
        result = n;
      } else {
        result = outcome::kAllLearned;
      }
      break;
    }
  }
  return result;
}

// Random draws look for a word that is not in the list and has a meaning to show. If
// kPoolDrawLimit draws fail, the first unlisted entry is taken even without that meaning, and
// FillTexts puts placeholder texts in.
std::int64_t QuizSession::PickFromPool(int pool) {
  const DeskPool& entries = context_.desk.pools[static_cast<std::size_t>(pool)];
  const std::size_t n = entries.size();
  WordNumber accepted = kNoWord;
  if (n > 0) {
    for (int t = 0; t < kPoolDrawLimit && accepted == kNoWord; ++t) {
      const WordNumber w = entries[Random().Next() % n];
      if (!InList(w) && HasNeededMeaning(Facts(w).contentFlags, options_.display)) accepted = w;
    }
    if (accepted == kNoWord)
      for (WordNumber w : entries)
        if (!InList(w)) {
          accepted = w;
          break;
        }
  }
  if (accepted == kNoWord) {
    switch (options_.attribute) {
      case TestAttribute::kZeroOnly:
        return outcome::kZeroIndexAllAsked;
      case TestAttribute::kCheckOnly:
        return outcome::kCheckedAllAsked;
      case TestAttribute::kMasterOnly:
        return outcome::kMasteredAllAsked;
      default:
        return outcome::kTryNextLevel;
    }
  }
  ListAppend(accepted);
  // Appending first and trimming after drops the oldest word, not the new one; with cap_ 0 the
  // list ends empty and the position is -1.
  if (list_.size() > cap_) ListPopFront();
  listPosition_ = static_cast<int>(list_.size()) - 1;
  return accepted;
}

int QuizSession::PickChoices() {
  Question& q = question_;
  // previousWord moves on to this question below, so the earlier word is kept in askedBefore for
  // choices redrawn later.
  q.askedBefore = q.previousWord;
  for (int pos = 0; pos < 4; ++pos)
    if (pos != q.correct && PickChoice(pos) < 0) return outcome::kNoChoices;
  q.previousWord = q.word;
  return 0;
}

bool QuizSession::IsFitChoice(WordNumber choice) {
  const WordFacts facts = Facts(choice);
  // Each word also counts as "etc." here, so a question with kEtcPartBit accepts every part of
  // speech, while a noun question needs a noun.
  return HasNeededMeaning(facts.contentFlags, options_.display) &&
         ((facts.partBits | kEtcPartBit) & question_.partBit) != 0;
}

// Tries candidates in three stages: random draws from the desk or the main store, then each desk
// word in turn, then random main store words up to the limit. Rejected candidates count as tries,
// which is what ends the loop. At 80 percent, a store of 50,001 words gives a range of 50,000 and
// a limit of 40,000.
int QuizSession::PickChoice(int pos) {
  Question& q = question_;
  const std::uint32_t count = StoreCount(kMainStore);
  const std::int64_t range = count > 0 ? count - 1 : 0;
  const std::int64_t limit = range * kChoiceGiveUpPercent / 100;
  const bool fromDesk = deskWords_.size() >= kMinDeskWordsForChoices && options_.choicesFromDesk;
  for (std::int64_t j = 0;; ++j) {
    WordNumber candidate;
    if (j < kRandomChoiceDraws) {
      candidate = fromDesk ? deskWords_[Random().Next() % deskWords_.size()] : RandomMainWord();
    } else if (static_cast<std::uint64_t>(j - kRandomChoiceDraws) < deskWords_.size()) {
      candidate = deskWords_[static_cast<std::size_t>(j - kRandomChoiceDraws)];
    } else {
      // Both bounds must be passed, so a small store still gets tries up to the floor.
      if (j > kChoiceGiveUpFloor && j + 1 > limit) return outcome::kNoChoices;
      candidate = RandomMainWord();
    }
    if (candidate == kNoWord || candidate == q.word || candidate == q.askedBefore) continue;
    // The other positions hold the question word and the choices drawn so
    // far; those not drawn yet hold no word.
    if (std::find(q.choices.begin(), q.choices.end(), candidate) != q.choices.end()) continue;
    if (!IsFitChoice(candidate)) continue;
    q.choices[static_cast<std::size_t>(pos)] = candidate;
    return 0;
  }
}

// Replaces only choices that no longer fit, in an unanswered question. An unfit choice is still in
// the array while its replacement is drawn, so it cannot be drawn again.
void QuizSession::RedrawUnfitChoices() {
  Question& q = question_;
  if (!IsChoiceStyle(options_.style) || !q.active || q.answered) return;
  // The facts read for the draw of the question may be the old ones.
  allFacts_.clear();
  factReads_ = 0;
  const std::uint16_t parts = Facts(q.word).partBits;
  // The shared part is kept while the edited word still has it, so fitting choices can stay.
  if (!IsPartOf(q.partBit, parts)) q.partBit = ChoosePartBit(parts);
  for (int pos = 0; pos < 4; ++pos)
    if (pos != q.correct && !IsFitChoice(q.choices[static_cast<std::size_t>(pos)]))
      PickChoice(pos);  // none found: the choice stays as it is
}

void QuizSession::FillTexts() {
  Question& q = question_;
  const MeaningDisplay display = options_.display;
  for (std::size_t pos = 0; pos < 4; ++pos) {
    q.choiceLine1[pos].clear();
    q.choiceLine2[pos].clear();
    q.choiceWord[pos].clear();
    if (!IsChoiceStyle(options_.style) || q.choices[pos] == kNoWord) continue;
    CNorlVoca entry;
    entry.Load(q.choices[pos]);
    if (options_.style == TestStyle::kTest1) {
      q.choiceLine1[pos] = entry.meaning;
      q.choiceLine2[pos] = entry.meaning2;
      // A placeholder appears only when the chosen display would have nothing to show; with both
      // meanings on display, one present meaning is enough to leave the other blank.
      const bool noMeaning = entry.meaning.empty();
      const bool noMeaning2 = entry.meaning2.empty();
      if ((display == MeaningDisplay::kBoth && noMeaning && noMeaning2) ||
          (display == MeaningDisplay::kMeaningOnly && noMeaning))
        q.choiceLine1[pos] = kEmptyMeaning;
      if ((display == MeaningDisplay::kBoth && noMeaning && noMeaning2) ||
          (display == MeaningDisplay::kSecondOnly && noMeaning2))
        q.choiceLine2[pos] = kEmptyMeaning2;
    } else {
      q.choiceLine1[pos] = entry.spelling;
      q.choiceLine2[pos] = InBraces(entry.pronunciation);
    }
    q.choiceWord[pos] = entry.spelling;
  }

  CNorlVoca entry;
  entry.Load(q.word);
  q.answerWord = entry.spelling;
  q.pronunciation = InBraces(entry.pronunciation);
  q.example.clear();
  q.example2.clear();
  q.reference.clear();
  // Test1 asks with the word and its origin. The other styles ask with the meanings, and
  // placeholders are set whatever the display is, as Visible and BuildTestBlocks leave out the
  // lines not wanted.
  if (options_.style == TestStyle::kTest1) {
    q.line1 = entry.spelling;
    q.line2 = entry.origin;
  } else {
    q.line1 = entry.meaning.empty() ? std::string(kEmptyMeaning) : entry.meaning;
    q.line2 = entry.meaning2.empty() ? std::string(kEmptyMeaning2) : entry.meaning2;
    if (options_.style == TestStyle::kTest3) {
      q.example = entry.example;
      q.example2 = entry.example2;
      q.reference = entry.reference;
    }
  }
}

// --- Commands.

NewQuestionResult QuizSession::NewQuestion() {
  Question& q = question_;
  q.exerciseShown = false;
  NewQuestionResult result;
  // With choices shown later, the first call on an open question just reveals them, and the next
  // call asks a new one.
  if (IsChoiceStyle(options_.style) && options_.choicesLater && q.active && !q.choicesShown) {
    q.choicesShown = true;
    result.outcome = NewQuestionOutcome::kChoicesShown;
    return result;
  }
  const Question shown = question_;
  int code = BuildQuestion();
  // Once generation has run, whatever it gave: every candidate at +3 is -11.
  if (options_.attribute == TestAttribute::kAll &&
      context_.desk.pools[6].size() >= static_cast<std::size_t>(CandidateCount()))
    code = outcome::kAllLearned;
  if (code < 0) {
    // The question shown before stays, answerable as it is shown.
    question_ = shown;
    ShowOutcome(code);
    result.code = code;
    return result;
  }
  q.displayed = true;
  q.active = true;
  q.choicesShown = !IsChoiceStyle(options_.style) || !options_.choicesLater;
  q.indexBoxShown = false;
  q.questionHidden = context_.soundOn && options_.voiceFirst &&
                     options_.style != TestStyle::kTest2 && hasVoice_ && hasVoice_(q.answerWord);
  context_.desk.currentWord = q.word;
  context_.events.RefreshStatisticPanel(StudyAttributeBits(q.record), context_.desk);
  result.outcome = NewQuestionOutcome::kAsked;
  result.playVoice =
      context_.soundOn && (options_.style == TestStyle::kTest1 ||
                           (options_.style == TestStyle::kTest3 && options_.voiceFirst));
  return result;
}

AnswerResult QuizSession::FirstAnswer(int button, std::string_view boxText) {
  Question& q = question_;
  AnswerResult result;
  bool right = false;
  if (options_.style == TestStyle::kTest3) {
    if (button != kAnswerButton) return result;
    q.answered = true;
    right = SameAnswer(boxText, q.answerWord);
    (right ? q.rightSign : q.wrongSign) = 0;
  } else {
    if (button != kGiveUpButton && (button < kFirstChoiceButton || button > kFirstChoiceButton + 3))
      return result;
    q.answered = true;
    const int b = button - kFirstChoiceButton;
    right = b == q.correct;
    // If the correct position is 2, pressing the choice at position 1 sets wrongSign 1 and
    // rightSign 2. Giving up sets neither, which Visible turns into the neutral sign, but it is
    // still recorded as wrong.
    if (right) {
      q.rightSign = b;
    } else if (b >= 0) {
      q.wrongSign = b;
      q.rightSign = q.correct;
    }
  }
  q.record = ApplyStudyAction(context_, q.word, right ? StudyAction::kCorrect : StudyAction::kWrong,
                              &result.recordKept);
  q.exerciseShown = IsChoiceStyle(options_.style) && options_.exerciseBox;
  q.indexBoxShown = true;
  if (context_.soundOn) context_.events.PlaySound(right ? kCorrectSound : kWrongSound);
  result.revealed = q.questionHidden;
  q.questionHidden = false;
  result.playVoice = context_.soundOn;
  result.outcome = right ? AnswerOutcome::kRight : AnswerOutcome::kWrong;
  result.word = q.word;
  return result;
}

// The first command on an open question is its answer; later ones move on, open the editor or look
// a word up, depending on where they came from.
AnswerResult QuizSession::AnswerCommand(int button, const CommandOrigin& origin,
                                        std::string_view boxText) {
  origin_ = origin;
  Question& q = question_;
  AnswerResult result;
  if (!q.active) return result;
  if (!q.answered) return FirstAnswer(button, boxText);
  if (origin.fromEnter) {
    // After the answer, Enter moves on only with Shift or once the word has been typed correctly.
    if (origin.shift || SameAnswer(boxText, q.answerWord)) {
      result.outcome = AnswerOutcome::kNewQuestion;
      result.next = NewQuestion();
    } else {
      result.outcome = AnswerOutcome::kKeepFocus;
    }
    return result;
  }
  const int b = button - kFirstChoiceButton;
  const bool choice = IsChoiceStyle(options_.style) && b >= 0 && b <= 3;
  // A choice whose word was deleted has nothing to open.
  if (choice && q.choices[static_cast<std::size_t>(b)] == kNoWord) return result;
  if (origin.doubleClick) {
    result.outcome = AnswerOutcome::kOpenEditor;
    result.word = choice ? q.choices[static_cast<std::size_t>(b)] : q.word;
    return result;
  }
  if (IsChoiceStyle(options_.style)) selectedChoice_ = static_cast<std::int16_t>(b);
  result.outcome = AnswerOutcome::kShowInDictionary;
  result.word = choice ? q.choices[static_cast<std::size_t>(b)] : q.word;
  return result;
}

AnswerResult QuizSession::Click(int button, bool doubleClick, bool shift,
                                std::string_view boxText) {
  return AnswerCommand(button, CommandOrigin{doubleClick || shift, false, false}, boxText);
}

AnswerResult QuizSession::Enter(int button, bool shift, std::string_view boxText) {
  return AnswerCommand(button, CommandOrigin{false, true, shift}, boxText);
}

AnswerResult QuizSession::Key(int digit) {
  // Digit 0 gives up and 1 to 4 pick a choice; while the choices are hidden, digits do nothing.
  if (!IsChoiceStyle(options_.style) || !question_.active || !question_.choicesShown || digit < 0 ||
      digit > 4)
    return {};
  return AnswerCommand(kGiveUpButton + digit, CommandOrigin{}, {});
}

AnswerResult QuizSession::Space(std::string_view boxText) {
  if (options_.style != TestStyle::kTest3 || !question_.active || !question_.answered) return {};
  // Repeats the way the last command came in: after Enter, Space acts as Enter, and after a click
  // it looks the word up. Dropping doubleClick keeps it from opening the editor.
  CommandOrigin origin = origin_;
  origin.doubleClick = false;
  return AnswerCommand(kAnswerButton, origin, boxText);
}

bool QuizSession::CanGoPrevious() const { return !list_.empty() && listPosition_ > 0; }

bool QuizSession::CanGoNext() const {
  return !list_.empty() && listPosition_ < static_cast<int>(list_.size()) - 1;
}

// Asks a listed word again through pending_, with newly drawn choices. It returns true even when
// the question could not be built; the outcome is in result.
bool QuizSession::Revisit(int position, NewQuestionResult* result) {
  const Question shown = question_;
  const int shownPosition = listPosition_;
  const std::size_t listSize = list_.size();
  listPosition_ = position;
  pending_ = list_[static_cast<std::size_t>(position)];
  // NewQuestion would otherwise take an open question with hidden choices and only reveal them.
  question_.active = false;
  question_.choicesShown = false;
  const NewQuestionResult asked = NewQuestion();
  if (asked.outcome == NewQuestionOutcome::kFailed) {
    // The question shown stays as it was, answerable, and so does its place in
    // the list (less the oldest entries the generation trimmed).
    question_ = shown;
    // A word taken from pending_ is not appended, so the list can only have shrunk: position 3
    // with 2 entries trimmed becomes 1.
    const int trimmed = static_cast<int>(listSize - list_.size());
    listPosition_ = list_.empty() ? -1 : std::max(shownPosition - trimmed, 0);
  }
  if (result) *result = asked;
  return true;
}

bool QuizSession::PreviousQuestion(NewQuestionResult* result) {
  return CanGoPrevious() && Revisit(listPosition_ - 1, result);
}

bool QuizSession::NextQuestion(NewQuestionResult* result) {
  return CanGoNext() && Revisit(listPosition_ + 1, result);
}

bool QuizSession::ToggleCheck() {
  if (!question_.active) return true;
  bool failed = false;
  question_.record = ApplyStudyAction(context_, question_.word, StudyAction::kToggleCheck, &failed);
  question_.indexBoxShown = true;
  return !failed;
}

bool QuizSession::ToggleMaster() {
  if (!question_.active) return true;
  bool failed = false;
  question_.record =
      ApplyStudyAction(context_, question_.word, StudyAction::kToggleMaster, &failed);
  question_.indexBoxShown = true;
  return !failed;
}

std::string QuizSession::StudyIndexText() const {
  const StudyRecord& r = question_.record;
  // The master mark replaces the number; otherwise index -2 with a check mark gives "-2i".
  if (r.masterMark) return "m";
  return std::to_string(StudyIndex(r)) + (r.checkMark ? "i" : "");
}

TestVisibility QuizSession::Visible() const {
  const Question& q = question_;
  TestVisibility v;
  if (!q.displayed) return v;
  const bool showLine1 = options_.display != MeaningDisplay::kSecondOnly;
  const bool showLine2 = options_.display != MeaningDisplay::kMeaningOnly;
  switch (options_.style) {
    case TestStyle::kTest1:
      v.clickHere = q.questionHidden;
      v.line1 = !q.questionHidden;
      v.pronunciation = !q.questionHidden && !q.pronunciation.empty();
      v.line2 = !q.questionHidden && !q.line2.empty();
      for (std::size_t k = 0; k < 4 && q.choicesShown; ++k) {
        v.choiceButton[k] = true;
        v.choiceLine1[k] = showLine1 && !q.choiceLine1[k].empty();
        v.choiceLine2[k] = showLine2 && !q.choiceLine2[k].empty();
        v.choiceWordHolder[k] = q.answered;
      }
      break;
    case TestStyle::kTest2:
      v.line1 = showLine1 && !q.line1.empty();
      v.line2 = showLine2 && !q.line2.empty();
      for (std::size_t k = 0; k < 4 && q.choicesShown; ++k) {
        v.choiceButton[k] = true;
        v.choiceLine1[k] = true;
        v.choiceLine2[k] = !q.choiceLine2[k].empty();
      }
      break;
    case TestStyle::kTest3:
      v.clickHere = q.questionHidden;
      v.line1 = !q.questionHidden && showLine1 && !q.line1.empty();
      v.line2 = !q.questionHidden && showLine2 && !q.line2.empty();
      v.answerBox = true;
      v.answerTexts = q.answered;
      v.pronunciation = q.answered && !q.pronunciation.empty();
      break;
  }
  v.exerciseBox = q.exerciseShown;
  if (q.answered) {
    v.rightSign = q.rightSign;
    v.wrongSign = q.wrongSign;
    // Only a given-up choice question has neither sign; Test3 sets one of them to 0 with every
    // answer.
    if (q.rightSign < 0 && q.wrongSign < 0) v.neutralSign = q.correct;
  }
  v.studyIndexBox = q.indexBoxShown;
  return v;
}

void QuizSession::RemoveDeletedWord(WordNumber number) {
  // The word leaves the desk copy and the list first, because the redraw below draws from
  // deskWords_.
  deskWords_.erase(std::remove(deskWords_.begin(), deskWords_.end(), number), deskWords_.end());
  const auto newEnd = std::remove(list_.begin(), list_.end(), number);
  const auto removed = static_cast<std::uint16_t>(list_.end() - newEnd);
  list_.erase(newEnd, list_.end());
  if (number < inList_.size())
    inList_[number] = static_cast<std::uint16_t>(inList_[number] - removed);
  if (listPosition_ >= static_cast<int>(list_.size()))
    listPosition_ = static_cast<int>(list_.size()) - 1;
  if (pending_ == number) pending_ = kNoWord;
  // An answer or a mark would go to the freed number, which the next new word
  // takes with it.
  if (question_.word == number) {
    ClearQuestion();
  } else if (question_.displayed && std::find(question_.choices.begin(), question_.choices.end(),
                                              number) != question_.choices.end()) {
    RedrawUnfitChoices();
    // A choice still there (an answered question, or no word to take its
    // place) names no word any more.
    std::replace(question_.choices.begin(), question_.choices.end(), number, kNoWord);
    FillTexts();
  }
}

bool QuizSession::WordChanged(WordNumber number) {
  Question& q = question_;
  // kNoWord is ruled out because empty positions hold it and the search would find one.
  if (!q.displayed || number == kNoWord ||
      std::find(q.choices.begin(), q.choices.end(), number) == q.choices.end())
    return false;
  RedrawUnfitChoices();
  // A spelling corrected in the word editor is the one the answer is
  // checked against.
  FillTexts();
  if (q.active && q.word == number) q.record = ReadStudyRecord(context_.records, number);
  return true;
}

// Changes only the text to show; answerWord keeps its spelling.
std::string QuizSession::DisplayedWord(const std::string& spelling) const {
  return options_.uppercase ? CodePageUppered(spelling, CurrentCodePage()) : spelling;
}

}  // namespace tallomere
