// The chart option dialogs and the chart pictures through the real window:
// what a dialog shows, what its OK and Cancel do to the chart styles and the
// charts on screen, the settings file that keeps the change, and the pictures
// saved into the data folder. Colour and font dialogs answer from the test.

#include "common/ChartPanel.h"
#include "common/ColourFontDialogs.h"
#include "common/MessageBoxes.h"
#include "common/VclConv.h"
#include "contest/Records.h"
#include "contest/Vocabulary.h"
#include "formats/ResultFiles.h"
#include "settings/ProgramDir.h"
#include "stats/Selectors.h"
#include "support/NamedChild.h"
#include "support/PieLegend.h"
#include "support/TestFiles.h"
#include "text/Cp1251.h"
#include "workstation/MainForm.h"
#include "workstation/dialogs/ChartOptionsForm.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QFontInfo>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <functional>

using stats::ChartOptionsDialog;
using stats::ChartStyles;
using workstation::ChartOptionsForm;
using workstation::ColourSwatch;
using workstation::TMainForm;

Q_DECLARE_METATYPE(stats::ChartOptionsDialog)

namespace {

constexpr std::int32_t Teal = 0x00808000; // QColor(0, 128, 128)

QStringList texts() {
    QStringList out;
    for (const MessageBoxes::Shown &shown : MessageBoxes::shown())
        out << shown.text;
    return out;
}

template <class T> T *child(QObject &parent, const QString &name) {
    return namedChild<T>(&parent, name);
}

// Presses the button and, once the option dialog is up, lets `act` work on
// it; `act` ends it with OK or Cancel, and a dialog it leaves open is
// cancelled. False when no dialog came up.
bool onDialog(QPushButton *button, const std::function<void(ChartOptionsForm &)> &act) {
    bool shown = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<ChartOptionsForm *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer.stop();
        shown = true;
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    timer.start();
    button->click();
    return shown;
}

void press(ChartOptionsForm &dialog, const char *shape, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(child<ColourSwatch>(dialog, QLatin1StringView(shape)), button);
}

void ok(ChartOptionsForm &dialog) {
    child<QPushButton>(dialog, QStringLiteral("BitBtn1"))->click();
}

QString labelText(ChartOptionsForm &dialog, int tag) {
    return child<QLabel>(dialog, QStringLiteral("Label%1").arg(tag))->text();
}

} // namespace

class TestChartOptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialogs_data();
    void dialogs();
    void classesDialogAppliesAndRedraws();
    void okWithoutChange_data();
    void okWithoutChange();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void schoolsTitleStaysBold();
    void regionColours();
    void fontDialogWithColour();
    void settingsKeepTheChange_data();
    void settingsKeepTheChange();
    void classesPictures_data();
    void classesPictures();
    void schoolsPictureOfAPlace();
    void pagePictures_data();
    void pagePictures();
    void failedSaveRestoresTheLook_data();
    void failedSaveRestoresTheLook();
    void axisLabelsWhole_data();
    void axisLabelsWhole();
    void regionsLegendInWindow_data();
    void regionsLegendInWindow();
    void regionsFootWhole_data();
    void regionsFootWhole();
    void fontDialogKeys();
    void leastWindowSize();

private:
    // A started window whose program folder and data folder are fresh; the
    // program folder.
    QString startInProgramFolder();
    // The window goes (writing the settings) and starts again.
    void restart();
    void show(const char *page) {
        child<QTabWidget>(*m_form, QStringLiteral("PageControl1"))
            ->setCurrentWidget(child<QWidget>(*m_form, QLatin1StringView(page)));
    }
    QPushButton *button(const char *name) {
        return child<QPushButton>(*m_form, QLatin1StringView(name));
    }
    ChartPanel *chart(const char *name) {
        return child<ChartPanel>(*m_form, QLatin1StringView(name));
    }
    // The run's files with a shkola.dat of every region, region r with
    // pupilsOf(r) pupils, in the shown window of its default size.
    bool showRegionsOf(const std::function<int(int)> &pupilsOf) {
        contest::RecordList<contest::TShkola> shkola;
        int total = 0;
        for (int r = 1; r <= contest::RegionCount; ++r) {
            contest::TShkola *region = shkola.add();
            region->Code = QByteArray::number(r);
            region->Pupils[1] = region->PupilsTotal = pupilsOf(r);
            total += region->PupilsTotal;
        }
        contest::TShkola *all = shkola.add();
        all->Code = "00";
        all->Pupils[1] = all->PupilsTotal = total;
        if (!copyRunResults(m_dir->path()) ||
            !resultfiles::SaveShkolaFile(m_dir->path(), shkola).ok())
            return false;
        m_form->setDataFolder(m_dir->path());
        m_form->resize(1000, 720);
        m_form->show();
        return QTest::qWaitForWindowExposed(m_form.get());
    }
    void activate(const char *name, int index) {
        auto *box = child<QComboBox>(*m_form, QLatin1StringView(name));
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TMainForm> m_form;
    QList<QColor> m_coloursShown;
    QList<QColor> m_colourAnswers; // none left: Cancel
    bool m_confirmShown = false;   // the colour dialog confirms what it shows
};

void TestChartOptions::initTestCase() {
    MessageBoxes::setScripted(true);
}

void TestChartOptions::init() {
    MessageBoxes::clear();
    m_coloursShown.clear();
    m_colourAnswers.clear();
    m_confirmShown = false;
    pickers::setColourDialog([this](const QColor &current, QWidget *) -> std::optional<QColor> {
        m_coloursShown << current;
        if (m_confirmShown)
            return current;
        if (m_colourAnswers.isEmpty())
            return std::nullopt;
        return m_colourAnswers.takeFirst();
    });
    pickers::setFontDialog([](const pickers::FontAndColour &, QWidget *) {
        return std::optional<pickers::FontAndColour>{
            {QFont(QStringLiteral("Courier New"), 12), QColor(255, 0, 0)}};
    });
    m_dir = std::make_unique<QTemporaryDir>();
    m_form = std::make_unique<TMainForm>();
    m_form->resize(900, 650);
}

void TestChartOptions::cleanup() {
    m_form.reset();
    m_dir.reset();
    programdir::setOverride(QString());
    pickers::setColourDialog({});
    pickers::setFontDialog({});
}

QString TestChartOptions::startInProgramFolder() {
    const QString program = m_dir->filePath(QStringLiteral("bin"));
    const QString data = m_dir->filePath(QStringLiteral("data"));
    if (!QDir().mkpath(program) || !QDir().mkpath(data) || !copyRunResults(data))
        qFatal("cannot make the folders");
    programdir::setOverride(program);
    restart();
    m_form->setDataFolder(data);
    return program;
}

void TestChartOptions::restart() {
    m_form.reset();
    m_form = std::make_unique<TMainForm>();
    m_form->FormCreate();
}

void TestChartOptions::dialogs_data() {
    QTest::addColumn<ChartOptionsDialog>("dialog");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("shapes");
    QTest::addColumn<bool>("marks");
    QTest::newRow("tasks") << ChartOptionsDialog::Tasks << "ZadachaOptForm" << QList<int>{1, 4}
                           << true;
    QTest::newRow("classes") << ChartOptionsDialog::Levels << "LevelOptForm"
                             << QList<int>{1, 2, 3, 4} << true;
    QTest::newRow("schools") << ChartOptionsDialog::Schools << "SchoolsOptForm"
                             << QList<int>{1, 2, 3, 5} << true;
    QList<int> regions;
    for (int r = 1; r <= 25; ++r)
        regions << r;
    QTest::newRow("regions") << ChartOptionsDialog::Regions << "PieOptForm" << regions << false;
}

// Each dialog's swatches with their labels on the same row, top to bottom.
void TestChartOptions::dialogs() {
    QFETCH(ChartOptionsDialog, dialog);
    QFETCH(QString, name);
    QFETCH(QList<int>, shapes);
    QFETCH(bool, marks);
    ChartStyles styles = ChartStyles::designed();
    bool checked = false;
    QWidget parent;
    QPushButton opener(&parent);
    QObject::connect(&opener, &QPushButton::clicked,
                     [&] { workstation::editChartOptions(dialog, styles, &parent); });
    QVERIFY(onDialog(&opener, [&](ChartOptionsForm &form) {
        checked = true;
        QCOMPARE(form.objectName(), name);
        QCOMPARE(form.windowTitle(), QStringLiteral("Параметри діаграми"));
        const QStringList captions = stats::swatchCaptions(dialog);
        int lastY = -1;
        for (qsizetype i = 0; i < shapes.size(); ++i) {
            auto *swatch = child<ColourSwatch>(form, QStringLiteral("Shape%1").arg(shapes[i]));
            auto *label = child<QLabel>(form, QStringLiteral("Label%1").arg(shapes[i]));
            QCOMPARE(swatch->property("Tag").toInt(), shapes[i]);
            QCOMPARE(label->text(), captions[i]);
            QCOMPARE(swatch->size(), QSize(33, 10));
            const int swatchY = swatch->mapTo(&form, swatch->rect().center()).y();
            const int labelY = label->mapTo(&form, label->rect().center()).y();
            QVERIFY2(qAbs(swatchY - labelY) <= 1, qPrintable(label->text()));
            QVERIFY(swatchY > lastY);
            lastY = swatchY;
        }
        QCOMPARE(form.findChildren<ColourSwatch *>().size(), shapes.size());
        QCOMPARE(form.findChild<QCheckBox *>(QStringLiteral("CheckBox1")) != nullptr, marks);
        QCOMPARE(child<QPushButton>(form, QStringLiteral("BitBtn3"))->text(),
                 QStringLiteral("   Змінити шрифт"));
    }));
    QVERIFY(checked);
    if (dialog == ChartOptionsDialog::Regions) {
        QCOMPARE(stats::swatchCaptions(dialog).first(), QStringLiteral("Крим"));
        QCOMPARE(stats::swatchCaptions(dialog)[12],
                 cp1251::decode(contest::regionNameOf(13)) + QStringLiteral(" область"));
    }
}

// A colour, the marks and the font changed in the classes dialog reach both
// classes charts when OK closes it.
void TestChartOptions::classesDialogAppliesAndRedraws() {
    QVERIFY(copyRunResults(m_dir->path()));
    m_form->setDataFolder(m_dir->path());
    show("tsLevels");
    const ChartStyles before = m_form->chartStyles();
    m_colourAnswers = {QColor(0, 128, 128), QColor(0, 128, 128)};
    QVERIFY(onDialog(button("BitBtn15"), [&](ChartOptionsForm &form) {
        // The swatch shows its series' colour and reacts to any mouse button.
        press(form, "Shape2", Qt::RightButton);
        QCOMPARE(m_coloursShown, QList<QColor>{vcl::toQColor(before.BarSeries2.color)});
        press(form, "Shape4");
        auto *marks = child<QCheckBox>(form, QStringLiteral("CheckBox1"));
        QVERIFY(marks->isChecked());
        marks->click();
        child<QPushButton>(form, QStringLiteral("BitBtn3"))->click();
        // The sample labels show the new font at once.
        const QLabel *label = child<QLabel>(form, QStringLiteral("Label1"));
        QCOMPARE(label->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // Nothing reaches the chart before OK.
        QCOMPARE(m_form->chartStyles(), before);
        ok(form);
    }));
    const ChartStyles &after = m_form->chartStyles();
    QCOMPARE(after.BarSeries2.color, Teal);
    QCOMPARE(after.Chart[3].color, Teal);
    QCOMPARE(after.Chart[4].color, Teal);
    QCOMPARE(after.BarSeries1.color, before.BarSeries1.color);
    for (const stats::SeriesStyle &s : {after.BarSeries1, after.BarSeries2, after.Series5})
        QVERIFY(!s.marks);
    QCOMPARE(after.Chart[4].legendFont.name, QByteArray("Courier New"));
    QCOMPARE(after.Chart[4].legendFont.size(), 12);
    QCOMPARE(after.Chart[4].legendFont.color, 0x000000FF);
    QCOMPARE(after.Chart[3].bottomAxisFont, after.Chart[4].legendFont);

    // The charts were drawn anew.
    const stats::ChartState &participants = chart("Chart3")->state();
    const stats::ChartState &averages = chart("Chart4")->state();
    QCOMPARE(participants.background, Teal);
    QCOMPARE(averages.background, Teal);
    QCOMPARE(averages.series.value(0).color, Teal);
    QVERIFY(!averages.series.value(0).marks);
    QCOMPARE(participants.leftAxisFont.name, QByteArray("Courier New"));
}

// OK on a dialog left as it was, or with a swatch whose colour dialog was
// confirmed unchanged, changes only the follow-up targets: a system colour
// stays a system colour.
void TestChartOptions::okWithoutChange_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("opener");
    QTest::addColumn<ChartOptionsDialog>("dialog");
    QTest::addColumn<QByteArray>("shape");
    QTest::newRow("classes") << QByteArray("tsLevels") << QByteArray("BitBtn15")
                             << ChartOptionsDialog::Levels << QByteArray();
    QTest::newRow("classes, background confirmed")
        << QByteArray("tsLevels") << QByteArray("BitBtn15") << ChartOptionsDialog::Levels
        << QByteArray("Shape4");
    QTest::newRow("schools") << QByteArray("tsSchools") << QByteArray("BitBtn12")
                             << ChartOptionsDialog::Schools << QByteArray();
    QTest::newRow("schools, background confirmed")
        << QByteArray("tsSchools") << QByteArray("BitBtn12") << ChartOptionsDialog::Schools
        << QByteArray("Shape5");
}

void TestChartOptions::okWithoutChange() {
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, opener);
    QFETCH(ChartOptionsDialog, dialog);
    QFETCH(QByteArray, shape);
    show(page.constData());
    ChartStyles expected = m_form->chartStyles();
    QVERIFY(expected.Chart[3].color < 0 && expected.Chart[1].color < 0); // button face
    stats::applyChartOptions(dialog, stats::presetChartOptions(dialog, expected), expected);
    QVERIFY(onDialog(button(opener.constData()), [&](ChartOptionsForm &form) {
        if (!shape.isEmpty()) {
            m_confirmShown = true;
            press(form, shape.constData());
            QCOMPARE(m_coloursShown.size(), 1);
        }
        ok(form);
    }));
    QCOMPARE(m_form->chartStyles(), expected);
}

// Cancel and the close box change nothing, whatever was changed inside; a
// cancelled colour or font dialog leaves the swatch or the sample as it was.
void TestChartOptions::cancelChangesNothing_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
}

void TestChartOptions::cancelChangesNothing() {
    QFETCH(bool, closeBox);
    show("tsSchools");
    const ChartStyles before = m_form->chartStyles();
    const stats::ChartState shown = chart("Chart1")->state();
    QVERIFY(onDialog(button("BitBtn12"), [&](ChartOptionsForm &form) {
        auto *shape = child<ColourSwatch>(form, QStringLiteral("Shape1"));
        const std::int32_t preset = shape->colour();
        press(form, "Shape1"); // cancelled: no answer queued
        QCOMPARE(shape->colour(), preset);
        m_colourAnswers = {QColor(0, 128, 128)};
        press(form, "Shape1");
        QCOMPARE(shape->colour(), Teal);

        pickers::setFontDialog([](const pickers::FontAndColour &, QWidget *) {
            return std::optional<pickers::FontAndColour>();
        });
        const QFont sample = child<QLabel>(form, QStringLiteral("Label1"))->font();
        child<QPushButton>(form, QStringLiteral("BitBtn3"))->click();
        QCOMPARE(child<QLabel>(form, QStringLiteral("Label1"))->font(), sample);
        child<QCheckBox>(form, QStringLiteral("CheckBox1"))->click();
        if (closeBox)
            form.close();
        else
            child<QPushButton>(form, QStringLiteral("BitBtn2"))->click();
    }));
    QCOMPARE(m_form->chartStyles(), before);
    QCOMPARE(chart("Chart1")->state(), shown);
}

void TestChartOptions::schoolsTitleStaysBold() {
    show("tsSchools");
    // As it is, then with a regular font chosen.
    for (const bool newFont : {false, true}) {
        QVERIFY(onDialog(button("BitBtn12"), [&](ChartOptionsForm &form) {
            if (newFont)
                child<QPushButton>(form, QStringLiteral("BitBtn3"))->click();
            ok(form);
        }));
        const ChartStyles &styles = m_form->chartStyles();
        settings::VclFont title = styles.Chart[1].legendFont;
        QVERIFY(!title.bold);
        title.bold = true;
        QCOMPARE(styles.Chart[1].titleFont, title);
        QCOMPARE(chart("Chart1")->state().titleFont, title);
    }
    QCOMPARE(m_form->chartStyles().Chart[1].titleFont.name, QByteArray("Courier New"));
}

// The regions dialog: labels by region number; a region's colour changed on
// OK recolours its slice at once, the font goes to the legend and the foot;
// the colour is not kept over a restart.
void TestChartOptions::regionColours() {
    startInProgramFolder();
    show("tsOblasti");
    const ChartStyles before = m_form->chartStyles();
    const QString region2 = cp1251::decode(contest::regionNameOf(2));
    auto sliceColour = [&] {
        for (const stats::PieSlice &slice : chart("Chart5")->state().slices)
            if (slice.label.startsWith(region2))
                return slice.color;
        qFatal("no slice of region 2");
    };
    QCOMPARE(sliceColour(), before.RegionColour[2]);

    m_colourAnswers = {QColor(0, 128, 128)};
    QVERIFY(onDialog(button("BitBtn22"), [&](ChartOptionsForm &form) {
        QCOMPARE(labelText(form, 1), QStringLiteral("Крим"));
        QCOMPARE(labelText(form, 2), region2 + QStringLiteral(" область"));
        QCOMPARE(labelText(form, 13),
                 cp1251::decode(contest::regionNameOf(13)) + QStringLiteral(" область"));
        press(form, "Shape2");
        QCOMPARE(m_coloursShown, QList<QColor>{vcl::toQColor(before.RegionColour[2])});
        child<QPushButton>(form, QStringLiteral("BitBtn3"))->click();
        QCOMPARE(m_form->chartStyles(), before);
        ok(form);
    }));
    const ChartStyles &styles = m_form->chartStyles();
    QCOMPARE(sliceColour(), Teal);
    QCOMPARE(styles.RegionColour[1], before.RegionColour[1]);
    QCOMPARE(styles.Chart[5].legendFont.name, QByteArray("Courier New"));
    QCOMPARE(styles.Chart[5].footFont, styles.Chart[5].legendFont);
    QCOMPARE(chart("Chart5")->state().legendFont, styles.Chart[5].legendFont);

    // The font is kept, the region colour is not.
    restart();
    show("tsOblasti");
    QCOMPARE(m_form->chartStyles().RegionColour, ChartStyles::designed().RegionColour);
    QCOMPARE(sliceColour(), before.RegionColour[2]);
    QCOMPARE(m_form->chartStyles().Chart[5].legendFont.name, QByteArray("Courier New"));
}

// The platform's font chooser gets a colour button that asks the colour dialog.
void TestChartOptions::fontDialogWithColour() {
    QFont font(QStringLiteral("Courier New"), 9);
    pickers::FontColourDialog dialog({font, QColor(0, 0, 255)});
    QCOMPARE(dialog.chosen().colour, QColor(0, 0, 255));
    QCOMPARE(dialog.chosen().font.pointSize(), 9);
    dialog.chooseColour(); // cancelled
    QCOMPARE(dialog.chosen().colour, QColor(0, 0, 255));
    m_colourAnswers = {QColor(0, 128, 128)};
    child<QPushButton>(dialog, QStringLiteral("btFontColour"))->click();
    QCOMPARE(m_coloursShown, (QList<QColor>{QColor(0, 0, 255), QColor(0, 0, 255)}));
    QCOMPARE(dialog.chosen().colour, QColor(0, 128, 128));

    // The stored font keeps what the dialog did not change.
    pickers::setFontDialog([](const pickers::FontAndColour &shown, QWidget *) {
        return std::optional<pickers::FontAndColour>(shown);
    });
    settings::VclFont stored;
    stored.name = QByteArray("Not Installed Here");
    stored.color = -16777208;
    stored.pitch = 1;
    stored.pixelsPerInch = 120;
    stored.setSize(10);
    QCOMPARE(pickers::chooseFont(stored), std::optional<settings::VclFont>(stored));
}

// A colour changed through a dialog is in SolvarStat.ini when the window has
// gone, and on the chart at the next start.
void TestChartOptions::settingsKeepTheChange_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("opener");
    QTest::addColumn<QByteArray>("shape");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("chart");
    QTest::newRow("classes") << QByteArray("tsLevels") << QByteArray("BitBtn15")
                             << QByteArray("Shape1") << QByteArray("BarSeries1_SeriesColor=8421376")
                             << QByteArray("Chart3");
    QTest::newRow("schools") << QByteArray("tsSchools") << QByteArray("BitBtn12")
                             << QByteArray("Shape3") << QByteArray("Series4_SeriesColor=8421376")
                             << QByteArray("Chart1");
    QTest::newRow("tasks") << QByteArray("tsZadachi") << QByteArray("BitBtn20")
                           << QByteArray("Shape1") << QByteArray("BarSeries3_SeriesColor=8421376")
                           << QByteArray("Chart2");
    QTest::newRow("scores") << QByteArray("tsBaly") << QByteArray("BitBtn4") << QByteArray("Shape1")
                            << QByteArray("BarSeries4_SeriesColor=8421376") << QByteArray("Chart6");
}

void TestChartOptions::settingsKeepTheChange() {
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, opener);
    QFETCH(QByteArray, shape);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, chart);
    const QString program = startInProgramFolder();
    show(page.constData());
    m_colourAnswers = {QColor(0, 128, 128)};
    QVERIFY(onDialog(button(opener.constData()), [&](ChartOptionsForm &form) {
        press(form, shape.constData());
        ok(form);
    }));
    m_form.reset();
    const QByteArray ini = fileBytes(program + QStringLiteral("/SolvarStat.ini"));
    QVERIFY2(ini.contains(line + "\r\n"), ini.constData());
    restart();
    show(page.constData());
    const stats::ChartState &state = this->chart(chart.constData())->state();
    const qsizetype series = shape == "Shape1" ? 0 : 2;
    QCOMPARE(state.series.value(series).color, Teal);
}

// Both classes charts as pictures of their size on screen, an older picture
// replaced; the charts look as before.
void TestChartOptions::classesPictures_data() {
    QTest::addColumn<int>("subTab"); // the sub-tab shown when the button is clicked
    QTest::newRow("participants shown") << 0;
    QTest::newRow("averages shown") << 1;
}

// Both pictures have the chart's size on screen and its content, whichever
// sub-tab of a fresh window was opened: each is the picture of the chart
// shown on its own sub-tab.
void TestChartOptions::classesPictures() {
    QFETCH(int, subTab);
    QVERIFY(copyRunResults(m_dir->path()));
    m_form->setDataFolder(m_dir->path());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    show("tsLevels");
    auto *subTabs = child<QTabWidget>(*m_form, QStringLiteral("PageControl2"));
    subTabs->setCurrentIndex(subTab);
    const QString participants = m_dir->filePath(QStringLiteral("00_k.bmp"));
    QVERIFY(writeFile(participants, "an older picture"));
    const QSize onScreen = subTabs->currentWidget()->size();
    QVERIFY(onScreen.width() > 300);
    const QImage before = subTabs->currentWidget()->grab().toImage();
    button("BitBtn13")->click();
    QCOMPARE(texts(), QStringList());
    QCOMPARE(subTabs->currentWidget()->grab().toImage(), before);
    const QStringList files{QStringLiteral("00_k.bmp"), QStringLiteral("00_b.bmp")};
    QList<QImage> pictures;
    for (const QString &file : files) {
        pictures.append(QImage(m_dir->filePath(file), "BMP"));
        QVERIFY2(!pictures.last().isNull(), qPrintable(file));
        QCOMPARE(pictures.last().size(), onScreen);
        QCOMPARE(pictures.last().pixelColor(0, 0), QColor(Qt::white)); // no bevel
    }
    // The other chart, saved once shown on its own sub-tab, gives the same picture.
    const int other = 1 - subTab;
    subTabs->setCurrentIndex(other);
    button("BitBtn13")->click();
    QCOMPARE(QImage(m_dir->filePath(files[other]), "BMP"), pictures[other]);
}

void TestChartOptions::schoolsPictureOfAPlace() {
    QVERIFY(copyRunResults(m_dir->path()));
    m_form->setDataFolder(m_dir->path());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    show("tsSchools");
    activate("cbSchoolsObl", 1);
    activate("cbSchoolsMisce", 1);
    const QString code = child<QComboBox>(*m_form, QStringLiteral("cbSchoolsMisce"))->currentText();
    QCOMPARE(code.size(), 5);
    button("BitBtn10")->click();
    QCOMPARE(texts(), QStringList());
    QCOMPARE(QImage(m_dir->filePath(code + QStringLiteral("_s.bmp")), "BMP").size(),
             chart("Chart1")->size());

    // "Вся область": the region's number.
    activate("cbSchoolsMisce", 0);
    button("BitBtn10")->click();
    const QString region = QString::fromLatin1(contest::ZeroPad2(code.left(2).toInt()));
    QVERIFY(QFile::exists(m_dir->filePath(region + QStringLiteral("_s.bmp"))));
}

// Every chart page's picture button, with the names its selection gives; a
// second save replaces the first, the chart looks as before.
void TestChartOptions::pagePictures_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("chart");
    QTest::addColumn<QList<QByteArrayList>>("choices"); // combo box, index
    QTest::addColumn<QString>("file");
    using Choices = QList<QByteArrayList>;
    QTest::newRow("regions") << QByteArray("tsOblasti") << QByteArray("BitBtn2")
                             << QByteArray("Chart5") << Choices{} << "oblasti.bmp";
    QTest::newRow("answers") << QByteArray("tsVidpovid") << QByteArray("BitBtn14")
                             << QByteArray("Chart7") << Choices{{"cbVidpovidiObl", "1"}}
                             << "vidpovidi.bmp";
    QTest::newRow("scores") << QByteArray("tsBaly") << QByteArray("BitBtn19")
                            << QByteArray("Chart6") << Choices{{"cbBalyKlas", "2"}} << "baly.bmp";
    QTest::newRow("tasks, all regions, class 6")
        << QByteArray("tsZadachi") << QByteArray("BitBtn3") << QByteArray("Chart2")
        << Choices{{"cbZadachiKlas", "1"}} << "00_6_z.bmp";
    QTest::newRow("tasks, whole region 2")
        << QByteArray("tsZadachi") << QByteArray("BitBtn3") << QByteArray("Chart2")
        << Choices{{"cbZadachiObl", "2"}} << "02_z.bmp";
    QTest::newRow("tasks, place, class 9ф")
        << QByteArray("tsZadachi") << QByteArray("BitBtn3") << QByteArray("Chart2")
        << Choices{{"cbZadachiObl", "1"}, {"cbZadachiMisce", "1"}, {"cbZadachiKlas", "7"}}
        << QStringLiteral("01005_9ф_z.bmp");
}

void TestChartOptions::pagePictures() {
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, chart);
    QFETCH(QList<QByteArrayList>, choices);
    QFETCH(QString, file);
    QVERIFY(copyRunResults(m_dir->path()));
    m_form->setDataFolder(m_dir->path());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    show(page.constData());
    for (const QByteArrayList &choice : choices)
        activate(choice[0].constData(), choice[1].toInt());
    ChartPanel *panel = this->chart(chart.constData());
    const QImage before = panel->grab().toImage();
    for (int round = 0; round < 2; ++round) {
        this->button(button.constData())->click();
        QCOMPARE(texts(), QStringList());
        QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.bmp")}), QStringList{file});
        const QImage picture(m_dir->filePath(file), "BMP");
        QCOMPARE(picture.size(), panel->size());
        QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(panel->grab().toImage(), before);
    }
}

// A picture that cannot be written: the error box, no file, the chart looks
// as before, and the averages chart is not saved after a failed participants
// chart.
void TestChartOptions::failedSaveRestoresTheLook_data() {
    QTest::addColumn<bool>("noFolder");
    QTest::newRow("folder gone") << false;
    QTest::newRow("no data folder") << true;
}

void TestChartOptions::failedSaveRestoresTheLook() {
    QFETCH(bool, noFolder);
    const QString gone = m_dir->filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkpath(gone));
    QVERIFY(copyRunResults(gone));
    m_form->setDataFolder(gone);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    show("tsLevels");
    if (noFolder)
        m_form->setDataFolder(QString());
    QVERIFY(QDir(gone).removeRecursively());
    ChartPanel *participants = chart("Chart3");
    const stats::ChartState state = participants->state();
    const QImage before = participants->grab().toImage();

    button("BitBtn13")->click();
    const QString reason = QString::fromLocal8Bit(strerror(ENOENT));
    const QString name = noFolder ? QStringLiteral("00_k.bmp")
                                  : QDir::toNativeSeparators(gone + QStringLiteral("/00_k.bmp"));
    QCOMPARE(texts(),
             QStringList{QStringLiteral("Cannot create file \"%1\". %2").arg(name, reason)});
    QCOMPARE(MessageBoxes::shown().first().kind, MessageBoxes::Kind::Error);
    QCOMPARE(participants->state(), state);
    QCOMPARE(participants->frameStyle(), QFrame::Panel | QFrame::Raised);
    QCOMPARE(participants->grab().toImage(), before);
    QVERIFY(!QFile::exists(QStringLiteral("00_k.bmp")));
}

// The labels under the bars of every bar chart (task numbers, score limits,
// class names) in an axis font up to 14 points are drawn whole in the window
// of the default size and of the least size, and so in the picture.
void TestChartOptions::axisLabelsWhole_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QByteArray>("chart");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("leastSize");
    QTest::addColumn<QStringList>("labels");
    QStringList tasks, limits;
    for (int t = 1; t <= 30; ++t)
        tasks << QString::number(t);
    for (int b = 0; b <= 15; ++b)
        limits << QString::number(10 * b);
    const QStringList classes = stats::classItems(false);
    QStringList schools = classes;
    schools[6] = QStringLiteral("9Ф клас");
    schools << QStringLiteral("Разом");
    for (int points : {12, 14}) {
        for (bool least : {false, true}) {
            const char *size = least ? "least size" : "default size";
            QTest::addRow("tasks, %d points, %s", points, size)
                << QByteArray("tsZadachi") << QByteArray("BitBtn20") << QByteArray("BitBtn3")
                << QByteArray("Chart2") << points << least << tasks;
            QTest::addRow("scores, %d points, %s", points, size)
                << QByteArray("tsBaly") << QByteArray("BitBtn4") << QByteArray("BitBtn19")
                << QByteArray("Chart6") << points << least << limits;
            QTest::addRow("schools, %d points, %s", points, size)
                << QByteArray("tsSchools") << QByteArray("BitBtn12") << QByteArray("BitBtn10")
                << QByteArray("Chart1") << points << least << schools;
            QTest::addRow("classes, participants, %d points, %s", points, size)
                << QByteArray("tsLevels") << QByteArray("BitBtn15") << QByteArray("BitBtn13")
                << QByteArray("Chart3") << points << least << classes;
            QTest::addRow("classes, averages, %d points, %s", points, size)
                << QByteArray("tsLevels") << QByteArray("BitBtn15") << QByteArray("BitBtn13")
                << QByteArray("Chart4") << points << least << classes;
        }
    }
}

void TestChartOptions::axisLabelsWhole() {
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, options);
    QFETCH(QByteArray, picture);
    QFETCH(QByteArray, chart);
    QFETCH(int, points);
    QFETCH(bool, leastSize);
    QFETCH(QStringList, labels);
    pickers::setFontDialog([points](const pickers::FontAndColour &shown, QWidget *) {
        return std::optional<pickers::FontAndColour>{
            {QFont(QStringLiteral("Arial"), points), shown.colour}};
    });
    QVERIFY(copyRunResults(m_dir->path()));
    m_form->setDataFolder(m_dir->path());
    m_form->resize(1000, 720);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    if (leastSize) {
        m_form->resize(300, 200);
        QTest::qWait(20);
        QCOMPARE(m_form->size(), m_form->minimumSize());
    }
    show(page.constData());
    QVERIFY(onDialog(button(options.constData()), [](ChartOptionsForm &dialog) {
        child<QPushButton>(dialog, QStringLiteral("BitBtn3"))->click();
        ok(dialog);
    }));
    ChartPanel *panel = this->chart(chart.constData());
    QCOMPARE(panel->state().bottomAxisFont.size(), points);
    // A chart on a tab of its page (the averages of the classes) is brought
    // to the front.
    for (QWidget *w = panel->parentWidget(); w; w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w); tabs && tabs->indexOf(panel) >= 0)
            tabs->setCurrentWidget(panel);

    // What the bottom axis shows: its labels' texts, left to right, a label
    // of more than one line read as one line; the legend below is no label.
    const auto shown = [&] {
        QChart *qchart = panel->findChild<QChartView *>()->chart();
        const QRectF legend =
            qchart->legend()->isVisible() ? qchart->legend()->sceneBoundingRect() : QRectF();
        QList<QGraphicsTextItem *> items;
        for (QGraphicsItem *item : qchart->scene()->items())
            if (auto *text = dynamic_cast<QGraphicsTextItem *>(item);
                text && text->isVisible() && text->scenePos().y() > qchart->plotArea().bottom() &&
                !legend.contains(text->sceneBoundingRect().center()))
                items << text;
        std::sort(items.begin(), items.end(), [](QGraphicsItem *a, QGraphicsItem *b) {
            return a->scenePos().x() < b->scenePos().x();
        });
        QStringList out;
        QRectF previous;
        for (QGraphicsTextItem *item : items) {
            out << item->toPlainText().replace(QChar::LineSeparator, u' ').replace(u'\n', u' ');
            // Each apart from its neighbour and inside the chart (the text,
            // without the margin of its document).
            const qreal m = item->document()->documentMargin();
            const QRectF box = item->sceneBoundingRect().adjusted(m, m, -m, -m);
            if (box.intersects(previous) || !qchart->rect().contains(box))
                out << QStringLiteral("(not apart)");
            previous = box;
        }
        return out;
    };
    QTest::qWait(20);
    QCOMPARE(shown(), labels);
    button(picture.constData())->click();
    QCOMPARE(texts(), QStringList());
    QCOMPARE(shown(), labels);
}

// The regions pie of all 25 regions in the window of the default size: each
// region, and the rest when small regions are merged, has its whole legend
// entry apart from the others, on screen and in oblasti.bmp.
void TestChartOptions::regionsLegendInWindow_data() {
    QTest::addColumn<QString>("threshold"); // empty: no merging
    QTest::addColumn<int>("entries");
    QTest::newRow("every region") << QString() << 25;
    QTest::newRow("regions under 110 merged, the rest listed") << u"110"_qs << 17;
}

void TestChartOptions::regionsLegendInWindow() {
    QFETCH(QString, threshold);
    QFETCH(int, entries);
    QVERIFY(showRegionsOf([](int r) { return 100 + r; }));
    show("tsOblasti");
    if (!threshold.isEmpty()) {
        child<QCheckBox>(*m_form, QStringLiteral("CheckBox1"))->click();
        QTest::keyClicks(child<QLineEdit>(*m_form, QStringLiteral("Edit2")), threshold);
        child<QCheckBox>(*m_form, QStringLiteral("CheckBox3"))->click();
    }
    ChartPanel *panel = chart("Chart5");
    QCOMPARE(panel->state().slices.size(), entries);
    button("BitBtn2")->click();
    QCOMPARE(texts(), QStringList());
    const QImage picture(m_dir->filePath(QStringLiteral("oblasti.bmp")), "BMP");
    QCOMPARE(picture.size(), panel->size());

    QCOMPARE(pieLegendFault(*panel, picture), QString());
    if (!threshold.isEmpty())
        QCOMPARE(panel->state().slices.last().label, QStringLiteral("Решта областей"));
}

// The list of the regions merged into "Решта областей" under the pie, in a
// pie font up to 14 points and in the window of the least size: every line
// whole inside the chart, on screen and in oblasti.bmp. The list is one line
// of 104 characters (a line is closed only once it passes 70).
void TestChartOptions::regionsFootWhole_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("leastSize");
    QTest::newRow("12 points, default size") << 12 << false;
    QTest::newRow("14 points, default size") << 14 << false;
    QTest::newRow("14 points, least size") << 14 << true;
}

void TestChartOptions::regionsFootWhole() {
    QFETCH(int, points);
    QFETCH(bool, leastSize);
    pickers::setFontDialog([points](const pickers::FontAndColour &shown, QWidget *) {
        return std::optional<pickers::FontAndColour>{
            {QFont(QStringLiteral("Arial"), points), shown.colour}};
    });
    // Вінницька, Донецька and Івано-Франківська under the threshold.
    QVERIFY(showRegionsOf([](int r) { return r == 2 || r == 5 || r == 9 ? 20000 : 90000; }));
    if (leastSize) {
        m_form->resize(300, 200);
        QTest::qWait(20);
        QCOMPARE(m_form->size(), m_form->minimumSize());
    }
    show("tsOblasti");
    QVERIFY(onDialog(button("BitBtn22"), [](ChartOptionsForm &dialog) {
        child<QPushButton>(dialog, QStringLiteral("BitBtn3"))->click();
        ok(dialog);
    }));
    child<QCheckBox>(*m_form, QStringLiteral("CheckBox1"))->click();
    QTest::keyClicks(child<QLineEdit>(*m_form, QStringLiteral("Edit2")), u"50000"_qs);
    child<QCheckBox>(*m_form, QStringLiteral("CheckBox3"))->click();
    ChartPanel *panel = chart("Chart5");
    QCOMPARE(panel->state().footFont.size(), points);
    QCOMPARE(panel->state().foot,
             QStringList{QStringLiteral("Решта областей:  Вінницька область (20000), Донецька "
                                        "область (20000), Івано-Франківська область (20000)")});
    QTest::qWait(20);
    button("BitBtn2")->click();
    QCOMPARE(texts(), QStringList());
    const QImage picture(m_dir->filePath(QStringLiteral("oblasti.bmp")), "BMP");
    QCOMPARE(picture.size(), panel->size());

    auto *foot = child<QLabel>(*panel, QStringLiteral("Foot"));
    QVERIFY(foot->isVisible());
    const QRect box(foot->mapTo(panel, QPoint(0, 0)), foot->size());
    QVERIFY2(panel->rect().contains(box), qPrintable(QStringLiteral("the list leaves the chart")));
    // The text as the label lays it out in its room.
    const QRect room = foot->contentsRect();
    const int flags = int(foot->alignment()) | (foot->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = foot->fontMetrics().boundingRect(room, flags, foot->text());
    QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
             qPrintable(QStringLiteral("the list needs %1x%2 in %3x%4")
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(room.width())
                            .arg(room.height())));
    // The picture shows the list: dark text in the label's place.
    int dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            dark += qGray(picture.pixel(x, y)) < 128;
    QVERIFY(dark > 100);
}

// In the platform's font dialog "Шрифт" over a chart option dialog, Escape
// cancels the font dialog and Enter confirms it, wherever the focus is in
// it; the option dialog stays open either way.
void TestChartOptions::fontDialogKeys() {
    pickers::setFontDialog({});
    QVERIFY(copyRunResults(m_dir->path()));
    m_form->setDataFolder(m_dir->path());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    show("tsZadachi");
    const settings::VclFont before = m_form->chartStyles().Chart[2].legendFont;

    // Waits for the font dialog over `options` and works on it.
    const auto onFontDialog = [](ChartOptionsForm &options,
                                 const std::function<void(QDialog &)> &act) {
        bool shown = false;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog == &options)
                return;
            timer.stop();
            shown = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Шрифт"));
            act(*dialog);
            if (dialog->isVisible()) {
                dialog->reject();
                QFAIL("the font dialog stayed open");
            }
        });
        timer.start();
        child<QPushButton>(options, QStringLiteral("BitBtn3"))->click();
        return shown;
    };
    const auto sampleFont = [](ChartOptionsForm &options) {
        return child<QWidget>(options, QStringLiteral("Panel2"))->font();
    };
    // The size field of the font chooser (the field that takes numbers),
    // once a family of this system is chosen (a size alone for a family not
    // installed changes nothing).
    const auto sizeEdit = [](QDialog &dialog) {
        auto *chooser = dialog.findChild<QFontDialog *>();
        chooser->setCurrentFont(QFont(QFontInfo(QApplication::font()).family(), 8));
        QLineEdit *edit = nullptr;
        for (QLineEdit *e : chooser->findChildren<QLineEdit *>())
            if (e->validator())
                edit = e;
        return edit;
    };

    QVERIFY(onDialog(button("BitBtn20"), [&](ChartOptionsForm &options) {
        const QFont sample = sampleFont(options);
        // Escape, after a size was chosen: the sample stays as it was.
        QVERIFY(onFontDialog(options, [&](QDialog &fonts) {
            QLineEdit *size = sizeEdit(fonts);
            QVERIFY(size && size->isVisible());
            size->selectAll();
            QTest::keyClicks(size, "13");
            QTest::keyClick(size, Qt::Key_Escape);
        }));
        QVERIFY(options.isVisible());
        QCOMPARE(sampleFont(options), sample);
        // Enter: the chosen font is the sample's.
        QVERIFY(onFontDialog(options, [&](QDialog &fonts) {
            QLineEdit *size = sizeEdit(fonts);
            size->selectAll();
            QTest::keyClicks(size, "13");
            QTest::keyClick(size, Qt::Key_Return);
        }));
        QVERIFY(options.isVisible());
        QCOMPARE(sampleFont(options).pointSize(), 13);
        child<QPushButton>(options, QStringLiteral("BitBtn2"))->click();
    }));
    QCOMPARE(m_form->chartStyles().Chart[2].legendFont, before);
}

// At its least size the window shows every control of every page whole and
// apart from the others.
void TestChartOptions::leastWindowSize() {
    QVERIFY(copyRunResults(m_dir->path()));
    m_form->setDataFolder(m_dir->path());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->resize(300, 200);
    QTest::qWait(20);
    QCOMPARE(m_form->size(), m_form->minimumSize());
    auto *pages = child<QTabWidget>(*m_form, QStringLiteral("PageControl1"));
    QStringList faults;
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QTest::qWait(20);
        const QString page = pages->widget(i)->objectName();
        const QList<QWidget *> widgets = pages->widget(i)->findChildren<QWidget *>();
        for (QWidget *w : widgets) {
            if (!w->isVisible() || w->isWindow())
                continue;
            const auto nameOf = [&](QWidget *x) {
                return QString::fromLatin1(x->metaObject()->className()) + u' ' + x->objectName() +
                       u' ' + QString::number(x->x()) + u',' + QString::number(x->y()) + u' ' +
                       QString::number(x->width()) + u'x' + QString::number(x->height());
            };
            // Within a layout: no smaller than it can be.
            const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
            if (w->parentWidget()->layout() && w->parentWidget()->layout()->indexOf(w) >= 0 &&
                (w->width() < std::min(least.width(), w->maximumWidth()) ||
                 w->height() < std::min(least.height(), w->maximumHeight())))
                faults << page + QStringLiteral(": squeezed ") + nameOf(w);
            for (QObject *o : w->parentWidget()->children()) {
                auto *sibling = qobject_cast<QWidget *>(o);
                if (!sibling || sibling >= w || !sibling->isVisible() || sibling->isWindow())
                    continue;
                if (sibling->geometry().intersects(w->geometry()))
                    faults << page + QStringLiteral(": ") + nameOf(w) + QStringLiteral(" on ") +
                                  nameOf(sibling);
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestChartOptions)
#include "tst_chartoptions.moc"
