// Qt's own texts follow the user's language, the system's captions do not:
// under the Ukrainian locale the print dialog, the print font's dialog and a
// button box speak Ukrainian while a real message box keeps its English title
// and buttons; under the C locale all of them are English.

#include "common/MessageBoxes.h"
#include "common/PrintFontDialog.h"
#include "common/QtTranslations.h"
#include "settings/FontText.h"
#include "support/ModalDriver.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFontDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

class TestQtTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void texts_data();
    void texts();
};

void TestQtTranslations::initTestCase() {
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       QStringLiteral("/qtbase_uk.qm")))
        QFAIL("Qt's translations missing: run scripts/setup.sh");
}

void TestQtTranslations::cleanupTestCase() {
    installQtTranslations(QLocale::c());
}

void TestQtTranslations::texts_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("printTitle");
    QTest::addColumn<QString>("fontTitle");
    QTest::addColumn<QStringList>("buttonBox"); // Ok, Cancel, Yes, No
    QTest::newRow("Ukrainian") << QStringLiteral("uk_UA") << true << QStringLiteral("Друк")
                               << QStringLiteral("Виберіть шрифт")
                               << QStringList{"OK", "Скасувати", "Т&ак", "&Ні"};
    QTest::newRow("C") << QStringLiteral("C") << false << QStringLiteral("Print")
                       << QStringLiteral("Select Font")
                       << QStringList{"OK", "Cancel", "&Yes", "&No"};
}

void TestQtTranslations::texts() {
    QFETCH(QString, locale);
    QFETCH(bool, found);
    QCOMPARE(installQtTranslations(QLocale(locale)), found);

    // Qt's dialogs and standard buttons.
    QPrinter printer;
    QPrintDialog print(&printer);
    QTEST(print.windowTitle(), "printTitle");
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No);
    QStringList standard;
    for (auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Yes,
                       QDialogButtonBox::No})
        standard << box.button(which)->text();
    QTEST(standard, "buttonBox");
    // The print font's dialog, shown for real and cancelled.
    QString fontTitle;
    whenModal<QFontDialog>([&](QFontDialog *dialog) {
        fontTitle = dialog->windowTitle();
        dialog->reject();
    });
    QVERIFY(!printfont::choose(settings::designedPrintFont()));
    QTEST(fontTitle, "fontTitle");

    // A real message box keeps the system's English title and buttons.
    MessageBoxes::setScripted(false);
    QString title;
    QStringList buttons;
    whenModal<QMessageBox>([&](QMessageBox *shown) {
        title = shown->windowTitle();
        for (QAbstractButton *b : shown->buttons())
            buttons << b->text();
        shown->escapeButton()->click();
    });
    MessageBoxes::show(
        MessageBoxes::Kind::Confirm, QStringLiteral("Такої папки не існує. Створити?"),
        MessageBoxes::Yes | MessageBoxes::No | MessageBoxes::Ok | MessageBoxes::Cancel);
    MessageBoxes::setScripted(true);
    QCOMPARE(title, QStringLiteral("Confirm"));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"&No", "&Yes", "Cancel", "OK"}));
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
