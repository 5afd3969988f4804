// The pupils page driven through the real window, and the export buttons of
// the classes, schools and pupils pages: the list filled from result files,
// the filters, the counters, the status panel, the print button's state, and
// the files the exports write.

#include "common/MessageBoxes.h"
#include "contest/Records.h"
#include "formats/ResultFiles.h"
#include "stats/TextExports.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"
#include "text/Cp1251.h"
#include "text/Messages.h"
#include "text/TextWriter.h"
#include "workstation/MainForm.h"
#include "workstation/TextGridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using workstation::TMainForm;

namespace {

QString missing(const char *file) {
    return QStringLiteral("Відсутній файл %1!\n\rПотрібно провести повторну перевірку!")
        .arg(QLatin1StringView(file));
}

// Windows-1251 bytes of lines given in UTF-8, each ended by CR LF.
QByteArray lines(std::initializer_list<const char *> texts) {
    QByteArray out;
    for (const char *t : texts)
        out += cp1251::lit(t) + "\r\n";
    return out;
}

// shkola.dat of the two places of the pupils fixture, their regions and the
// contest.
QByteArray shkolaBytes() {
    contest::RecordList<contest::TShkola> list;
    for (const char *code : {"01001", "02001", "1", "2", "00"}) {
        contest::TShkola *r = list.add();
        r->Code = code;
        r->Pupils[1] = 2;
        r->ScoreSum[1] = 150;
    }
    return resultfiles::shkolaBytes(list);
}

} // namespace

class TestPupilsTab : public QObject, private WindowDriver {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listFiltersAndCounters();
    void placeChoice();
    void noPupilFile();
    void pupilsExport();
    void failedExportKeepsTheOldFile();
    void tableExports();
    void exportsWithoutDataFolder();

private:
    void fill(const QString &folder);
    void choosePlace(int index) {
        auto *box = child<QComboBox>("cbUchniMisce");
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    QString cell(int row, int column) {
        return child<QTableView>("StringGrid1")->model()->index(row, column).data().toString();
    }
    // The surnames of the listed rows ("" for an empty row, the title for a
    // group heading).
    QStringList names() {
        QAbstractItemModel *model = child<QTableView>("StringGrid1")->model();
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << (cell(r, 3).isEmpty() ? cell(r, 1) : cell(r, 3));
        return out;
    }
    QStringList counters() {
        return {child<QLabel>("Label18")->text(), child<QLabel>("Label19")->text(),
                child<QLabel>("Label21")->text()};
    }
};

void TestPupilsTab::init() {
    startWindow();
}

void TestPupilsTab::cleanup() {
    stopWindow();
}

// The pupils fixture, the places, and a directory entry for 01001 only.
void TestPupilsTab::fill(const QString &folder) {
    QVERIFY(writeFile(folder + QStringLiteral("/great.dat"),
                      fixtureBytes(QStringLiteral("pupils/great.dat"))));
    QVERIFY(writeFile(folder + QStringLiteral("/shkola.dat"), shkolaBytes()));
    m_form->setDataFolder(folder);
    // No answer key here: its message is not what these tests look at.
    MessageBoxes::clear();
    contest::TNazva *name = m_form->dataLists().NazvaList.add();
    name->Code = "01001";
    name->Name = cp1251::lit("Ліцей №7, м. Львів");
}

// With the designed limits (105 and 75): 120 in class 6 is excellent, 85 in
// 9ф good, the two scores of 30 carry "!".
void TestPupilsTab::listFiltersAndCounters() {
    fill(m_dir->path());
    show("tsUchni");
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("great1.dat"))));
    QCOMPARE(child<QLabel>("StatusBar4Panel1")->text(), QString());
    auto *grid = child<QTableView>("StringGrid1");
    QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    QCOMPARE(grid->columnWidth(3), 130);
    QCOMPARE(grid->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Сума балів"));
    QCOMPARE(names(), (QStringList{"Адаменко", "Бойко", "Вовк", "Гнатюк", "Дорош", "", "Ємець",
                                   "Жук", "Зінченко", "Іщенко"}));
    QCOMPARE((QStringList{cell(0, 0), cell(1, 0), cell(2, 0), cell(3, 6)}),
             (QStringList{"**", "!", "*", "30.25"}));
    QCOMPARE(counters(), (QStringList{"9", "1", "1"}));

    child<QCheckBox>("CheckBox5")->click();
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("great2.dat"))));
    QCOMPARE(names(), (QStringList{"Адаменко", "Вовк"}));
    QCOMPARE(counters(), (QStringList{"9", "1", "1"}));

    child<QCheckBox>("CheckBox12")->click();
    QCOMPARE(names(), (QStringList{"Вовк"}));
    QCOMPARE(counters(), (QStringList{"3", "0", "1"}));

    child<QCheckBox>("CheckBox5")->click();
    child<QCheckBox>("CheckBox4")->click();
    QCOMPARE(names(),
             (QStringList{"9Ф клас", "Вовк", "Жук", "", "10ф клас", "Іщенко", "", "11ф клас"}));
    QCOMPARE(counters(), (QStringList{"3", "0", "1"}));
    QCOMPARE(shownTexts(), QStringList());

    // The boxes keep their state when the page is loaded again.
    show("tsMain");
    m_form->setDataFolder(m_dir->path());
    show("tsUchni");
    QVERIFY(child<QCheckBox>("CheckBox4")->isChecked());
    QCOMPARE(names().first(), QStringLiteral("9Ф клас"));
}

void TestPupilsTab::placeChoice() {
    fill(m_dir->path());
    show("tsUchni");
    auto *box = child<QComboBox>("cbUchniMisce");
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemText(0), QStringLiteral("Всі учасники разом"));
    auto *print = child<QPushButton>("btUchniPrint");
    auto *panel = child<QLabel>("StatusBar4Panel0");
    QVERIFY(!print->isEnabled());
    QCOMPARE(panel->text(), QString());

    choosePlace(1);
    QVERIFY(print->isEnabled());
    QCOMPARE(panel->text(), QStringLiteral("Ліцей №7, м. Львів"));
    QCOMPARE(names(), (QStringList{"Адаменко", "Бойко", "Вовк", "Гнатюк", "Дорош"}));
    QCOMPARE(counters(), (QStringList{"5", "1", "1"}));

    // A place the directory does not know: the panel is emptied.
    choosePlace(2);
    QVERIFY(print->isEnabled());
    QCOMPARE(panel->text(), QString());
    choosePlace(1);
    choosePlace(0);
    QVERIFY(!print->isEnabled());
    QCOMPARE(panel->text(), QString());
    QCOMPARE(counters().first(), QStringLiteral("9"));
}

void TestPupilsTab::noPupilFile() {
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("shkola.dat")), shkolaBytes()));
    m_form->setDataFolder(m_dir->path());
    MessageBoxes::clear();
    show("tsUchni");
    QCOMPARE(shownTexts(), QStringList{missing("great.dat")});
    QCOMPARE(child<QTableView>("StringGrid1")->model()->rowCount(), 1);
    QCOMPARE(names(), QStringList{QString()});
    QCOMPARE(counters(), (QStringList{"0", "0", "0"}));
    // The sorted file is left empty: no second message.
    MessageBoxes::clear();
    child<QCheckBox>("CheckBox4")->click();
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(child<QTableView>("StringGrid1")->model()->rowCount(), 19);
}

void TestPupilsTab::pupilsExport() {
    fill(m_dir->path());
    show("tsUchni");
    choosePlace(2);
    child<QCheckBox>("CheckBox5")->click();
    child<QPushButton>("BitBtn27")->click();
    QCOMPARE(shownTexts(), QStringList());
    // Nobody of 02001 is a winner under the designed limits.
    QCOMPARE(fileBytes(m_dir->filePath(QStringLiteral("02001.txt"))), lines({"             "}));

    child<QCheckBox>("CheckBox5")->click();
    choosePlace(0);
    child<QCheckBox>("CheckBox12")->click();
    child<QPushButton>("BitBtn27")->click();
    QCOMPARE(fileBytes(m_dir->filePath(QStringLiteral("uchni.txt"))),
             lines({"Вовк Петро    01001    9ф    85", "             ",
                    "Жук Роман    02001    9ф    29.75", "Іщенко Тарас    02001    10ф    30"}));
    QCOMPARE(shownTexts(), QStringList());
}

void TestPupilsTab::failedExportKeepsTheOldFile() {
    fill(m_dir->path());
    show("tsUchni");
    const QString path = m_dir->filePath(QStringLiteral("uchni.txt"));
    const QByteArray old = "the list of another year\r\n";
    QVERIFY(writeFile(path, old));
    {
        const WriteFault fault;
        child<QPushButton>("BitBtn27")->click();
    }
    QCOMPARE(shownTexts().size(), 1);
    QCOMPARE(MessageBoxes::shown().first().kind, MessageBoxes::Kind::Error);
    QCOMPARE(fileBytes(path), old);
}

// The classes and schools exports write the tables the pages show.
void TestPupilsTab::tableExports() {
    fill(m_dir->path());
    show("tsLevels");
    child<QPushButton>("BitBtn23")->click();
    child<QCheckBox>("CheckBox9")->click();
    child<QPushButton>("BitBtn26")->click();
    QCOMPARE(fileBytes(m_dir->filePath(QStringLiteral("klasy.txt"))),
             lines({"1.  1  Крим  2  75    ", "2.  2  Вінницька область  2  75    "}));

    show("tsSchools");
    child<QPushButton>("BitBtn29")->click();
    child<QPushButton>("BitBtn32")->click();
    QCOMPARE(fileBytes(m_dir->filePath(QStringLiteral("shkoly.txt"))),
             lines({"01001  Ліцей №7   м. Львів  2  ", "     Відмінних результатів    0  ",
                    "     Добрих результатів    0  ", "02001      2  ",
                    "     Відмінних результатів    0  ", "     Добрих результатів    0  "}));
    QCOMPARE(shownTexts(), QStringList());
}

// No data folder: nothing is written anywhere, not even into the working
// directory, and the errors say so.
void TestPupilsTab::exportsWithoutDataFolder() {
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    show("tsLevels");
    child<QPushButton>("BitBtn23")->click();
    child<QPushButton>("BitBtn26")->click();
    show("tsSchools");
    child<QPushButton>("BitBtn29")->click();
    child<QPushButton>("BitBtn32")->click();
    show("tsUchni");
    child<QPushButton>("BitBtn27")->click();
    QDir::setCurrent(cwd);
    QCOMPARE(shownTexts(),
             (QStringList{missing("shkola.dat"), msg::fileNotFound(), msg::fileNotFound(),
                          missing("great.dat"), msg::fileNotFound()}));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TestPupilsTab)
#include "tst_pupilstab.moc"
