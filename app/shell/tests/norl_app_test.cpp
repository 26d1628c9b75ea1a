#include "app/shell/norl_app.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/shell/main_frame.h"
#include "base/language.h"
#include "ui/wordlists/wordlist_editor.h"

// The whole program on a fresh program folder: the application object is the
// program's own, so this test runs without a test framework's application.
int main(int argc, char** argv) {
  QTemporaryDir folder;
  if (!folder.isValid()) return 1;
  const std::string home = folder.path().toStdString() + "/home";
  qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toUtf8());
  qputenv("TMPDIR", folder.path().toUtf8());
  std::vector<std::string> given = {argc > 0 ? argv[0] : "norl_app_test", "--home", home,
                                    "--no-starter"};
  std::vector<char*> args;
  for (std::string& arg : given) args.push_back(arg.data());
  int count = static_cast<int>(args.size());

  // A termination signal that comes while a language switch asks to save the
  // changed wordlist ends the program once the question is answered: the
  // program started again on the new language and kept running.
  std::vector<std::string> restart;
  {
    tallomere::CNorlApp app(count, args.data());
    int exitCode = 0;
    if (!app.Start(exitCode)) {
      std::cerr << "the start ended with " << exitCode << '\n';
      return 1;
    }
    tallomere::CMainFrame* frame = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<tallomere::CMainFrame*>(window)) frame = f;
    if (!frame) return 1;
    const std::string wordlist = home + "/English/Fruit.wlf";
    std::ofstream(wordlist) << "apple\r\n";
    frame->OpenWordlistEditor(wordlist);
    if (!frame->WordlistEditor()) return 1;
    frame->WordlistEditor()->InsertWord("pear");
    QTimer::singleShot(0, frame, [frame] { emit frame->languageChosen(tallomere::kKorean); });
    bool signalled = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!question) return;
      if (!signalled) {
        signalled = true;
        std::raise(SIGTERM);
      } else if (QAbstractButton* yes = question->button(QMessageBox::Yes)) {
        yes->click();
      }
    });
    answer.start(50);
    app.exec();
    app.Exit();
    restart = app.RestartArguments();
    if (!signalled) {
      std::cerr << "no question was asked\n";
      return 1;
    }
  }
  if (!restart.empty()) {
    std::cerr << "a termination signal during a language switch started the program again\n";
    return 1;
  }
  return 0;
}
