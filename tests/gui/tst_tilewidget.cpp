// The sheet tiles: Windows colour values on screen, and clicks.

#include "common/TileWidget.h"

#include <QSignalSpy>
#include <QTest>

class TestTileWidget : public QObject {
    Q_OBJECT

private slots:
    // What a look puts on the screen: the background inside the frame and the
    // caption in the font colour (the values themselves are the colour
    // conversion's, tested with it).
    void colours_data() {
        QTest::addColumn<qint32>("color");
        QTest::addColumn<qint32>("fontColor");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        const QPalette palette;
        QTest::newRow("chosen answer")
            << settings::clBlue << settings::clWhite << QColor(0, 0, 255) << QColor(255, 255, 255);
        QTest::newRow("band") << qint32(0x004080FF) << settings::clWhite << QColor(255, 128, 64)
                              << QColor(255, 255, 255);
        QTest::newRow("not chosen") << settings::clBtnFace << settings::clBlack
                                    << palette.color(QPalette::Button) << QColor(0, 0, 0);
        QTest::newRow("designed look")
            << settings::clBtnFace << settings::clWindowText << palette.color(QPalette::Button)
            << palette.color(QPalette::WindowText);
    }

    void colours() {
        QFETCH(qint32, color);
        QFETCH(qint32, fontColor);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        TileWidget tile(QStringLiteral("W"), 1);
        QFont font = tile.font();
        font.setPixelSize(40);
        font.setBold(true);
        tile.setFont(font);
        tile.resize(80, 60);
        // The designed look is the one a new tile has.
        if (color != settings::clBtnFace || fontColor != settings::clWindowText)
            tile.setLook(color, fontColor);
        const QImage image = tile.grab().toImage();
        // Inside the frame, whose light and dark lines are the palette's.
        const QRect inside = tile.contentsRect().adjusted(2, 2, -2, -2);
        QCOMPARE(image.pixelColor(inside.topLeft()), background);
        int textPixels = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                textPixels += image.pixelColor(x, y) == text;
        QVERIFY2(textPixels > 20, qPrintable(QString::number(textPixels)));
    }

    void clicks() {
        QWidget parent;
        TileWidget tile(QStringLiteral("9ф"), 93, &parent);
        tile.setObjectName(QStringLiteral("pKlas9c"));
        tile.setGeometry(0, 0, 28, 28);
        parent.show();
        QSignalSpy spy(&tile, &TileWidget::clicked);

        QTest::mouseClick(&tile, Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        auto *clicked = spy[0][0].value<TileWidget *>();
        QCOMPARE(clicked, &tile);
        QCOMPARE(clicked->tag(), 93);
        QCOMPARE(clicked->caption(), QStringLiteral("9ф"));

        // A press that ends outside the tile is no click; nor is the right button.
        QTest::mousePress(&tile, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&tile, Qt::LeftButton, {}, QPoint(40, 40));
        QTest::mouseClick(&tile, Qt::RightButton);
        QCOMPARE(spy.size(), 1);

        // A disabled panel takes no clicks for its tiles.
        parent.setEnabled(false);
        QTest::mouseClick(&tile, Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
    }
};

QTEST_MAIN(TestTileWidget)
#include "tst_tilewidget.moc"
