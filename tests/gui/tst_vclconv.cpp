// Stored colours and fonts turned into Qt's for drawing, and back.

#include "common/VclConv.h"
#include "text/Cp1251.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

class TestVclConv : public QObject {
    Q_OBJECT
private slots:
    void colours_data();
    void colours();
    void systemColours();
    void fontForDrawing();
    void fontFromDialog();
};

// Windows colours keep red in the low byte, then green, then blue: 0x004080FF gives red 0xFF =
// 255, green 0x80 = 128 and blue 0x40 = 64.
void TestVclConv::colours_data() {
    QTest::addColumn<int>("windows");
    QTest::addColumn<QColor>("color");
    QTest::newRow("blue") << 0x00FF0000 << QColor(0, 0, 255);
    QTest::newRow("red") << 0x000000FF << QColor(255, 0, 0);
    QTest::newRow("orange") << 0x004080FF << QColor(255, 128, 64);
    QTest::newRow("brown") << 0x00004080 << QColor(128, 64, 0);
    QTest::newRow("pale green") << 0x00CFEFD3 << QColor(0xD3, 0xEF, 0xCF);
    QTest::newRow("black") << 0 << QColor(0, 0, 0);
}

void TestVclConv::colours() {
    QFETCH(int, windows);
    QFETCH(QColor, color);
    QCOMPARE(vcl::toQColor(windows), color);
    // Both directions are checked, so each plain colour in the table survives a round trip.
    QCOMPARE(vcl::fromQColor(color), windows);
}

void TestVclConv::systemColours() {
    // Negative values are looked up in the application palette when they are converted, so setting
    // the palette first decides what they give.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::WindowText, QColor(4, 5, 6));
    QApplication::setPalette(palette);
    QCOMPARE(vcl::toQColor(-16777201), QColor(1, 2, 3)); // button face
    QCOMPARE(vcl::toQColor(-16777208), QColor(4, 5, 6)); // window text
}

void TestVclConv::fontForDrawing() {
    const QFont f = vcl::toQFont(settings::designedPrintFont());
    QCOMPARE(f.family(), QStringLiteral("MS Sans Serif")); // kept though not installed
    QCOMPARE(f.pointSize(), 8);
    QVERIFY(!f.bold());

    settings::VclFont arial;
    QVERIFY(settings::StringToFont("0|-13|Arial|2|96|10|yyyy", arial).ok());
    const QFont a = vcl::toQFont(arial);
    QCOMPARE(a.pointSize(), 10);
    QVERIFY(a.bold() && a.italic() && a.underline() && a.strikeOut() && a.fixedPitch());
    // Unchanged in a dialog, the stored font comes back as it was.
    QCOMPARE(vcl::fromQFont(a, arial), arial);
    QCOMPARE(vcl::fromQFont(f, settings::designedPrintFont()), settings::designedPrintFont());
}

void TestVclConv::fontFromDialog() {
    settings::VclFont current;
    QVERIFY(settings::StringToFont("-16777208|-15|Arial|0|120|9|nnnn", current).ok());
    // A family with Cyrillic letters checks the name's encoding on the way back.
    QFont picked(QStringLiteral("Таймс"));
    picked.setPointSize(12);
    picked.setItalic(true);
    // QFont carries no colour, so the colour and the pixels per inch come from the stored font
    // passed beside it.
    const settings::VclFont f = vcl::fromQFont(picked, current);
    QCOMPARE(f.name, cp1251::lit("Таймс"));
    QCOMPARE(f.pixelsPerInch, 120); // the stored font's, not the screen's
    // 12 points at the stored 120 pixels per inch is 12 × 120 / 72 = 20 pixels, kept negative like
    // the stored -15 for 9 points.
    QCOMPARE(f.height, -20);
    QCOMPARE(f.size(), 12);
    QCOMPARE(f.color, -16777208);
    QVERIFY(f.italic && !f.bold);
}

QTEST_MAIN(TestVclConv)
#include "tst_vclconv.moc"
