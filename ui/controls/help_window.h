#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace tallomere {

// The program's manual: HTML pages shown at their contents or at a numbered
// topic. The pages come from the "help" folder of the program folder when it
// has them, else from the copy built into the program.
class CHelpWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit CHelpWindow(QWidget* owner);

  void ShowContents();
  void ShowTopic(int topic);
  QUrl Source() const;
  QString PageTitle() const;

  // The page of a topic (0: the contents).
  static QUrl TopicUrl(int topic);

 private:
  void Open(const QUrl& url);
  QTextBrowser* browser_;
};

}  // namespace tallomere
