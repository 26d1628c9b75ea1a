#include "app/shell/start_preloader.h"

#include <QFontDatabase>
#include <QTest>
#include <filesystem>
#include <string>

#include "testing/temp_program_folder.h"

namespace tallomere {

class StartPreloaderTest final : public QObject {
  Q_OBJECT

 private slots:
  // The pronunciation font is registered from a program folder whose name is
  // not UTF-8 (a Latin-1 é): it was not, so the pronunciations showed in
  // another font. (A process preloads once.)
  void RegistersThePronunciationFontFromAFolderOfAnyName() {
    testing::TempProgramFolder program;
    const std::filesystem::path dir = program.Path() + "caf\xe9";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::string(TALLOMERE_PRONUN_FONT), dir / "Pronun.ttf");
    StartPreloader preloader((dir / "Pronun.ttf").string());
    const int id = preloader.WaitForFonts();
    std::filesystem::remove_all(dir);  // Qt cannot name what is not UTF-8
    QVERIFY(id >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{"Pronun"});
  }
};

}  // namespace tallomere

QTEST_MAIN(tallomere::StartPreloaderTest)
#include "start_preloader_test.moc"
