// The sheet tiles: Windows colour values on screen, and clicks.

#include "common/TileWidget.h"

#include <QSignalSpy>
#include <QTest>

class TestTileWidget : public QObject {
    Q_OBJECT

private slots:
    void colours_data() {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QColor>("expected");
        const QPalette palette;
        QTest::newRow("blue") << qint32(0x00FF0000) << QColor(0, 0, 255);
        QTest::newRow("red") << qint32(0x000000FF) << QColor(255, 0, 0);
        QTest::newRow("orange") << qint32(0x004080FF) << QColor(255, 128, 64);
        QTest::newRow("brown") << qint32(0x00004080) << QColor(128, 64, 0);
        QTest::newRow("button face") << settings::clBtnFace << palette.color(QPalette::Button);
        QTest::newRow("window text")
            << settings::clWindowText << palette.color(QPalette::WindowText);
    }

    void colours() {
        QFETCH(qint32, value);
        QFETCH(QColor, expected);
        QCOMPARE(TileWidget::toQColor(value), expected);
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
