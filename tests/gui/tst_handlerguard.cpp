// An error leaving a user action ends that action with its error box; the
// program goes on and the next action runs.

#include "common/HandlerGuard.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <new>
#include <stdexcept>

// Checks that connectGuarded turns an exception thrown by a slot into one scripted error box and
// that later signals are still handled. Receiver's click throws std::bad_alloc once, which is
// shown as Out of memory. Its chosen throws HandlerError for index 1, which is shown with its own
// text. A lambda on a separate connection runs on every emission.
class Receiver : public QWidget {
public:
    int clicks = 0;
    int lastIndex = -1;
    // std::exchange returns true and clears the flag, so only the first click throws.
    bool failNext = true;
    void click() {
        if (std::exchange(failNext, false))
            throw std::bad_alloc();
        ++clicks;
    }
    void chosen(int index) {
        if (index == 1)
            throw HandlerError(QStringLiteral("Invalid numeric input"));
        lastIndex = index;
    }
};

class TestHandlerGuard : public QObject {
    Q_OBJECT
private slots:
    void init() {
        MessageBoxes::setScripted(true);
        MessageBoxes::clear();
    }
    void memberHandlerWithoutArguments();
    void handlerTakesTheSignalsArguments();
};

void TestHandlerGuard::memberHandlerWithoutArguments() {
    Receiver receiver;
    QPushButton button(&receiver);
    connectGuarded(&button, &QPushButton::clicked, &receiver, &Receiver::click);
    button.click();
    // The count stays 0 and a single Out of memory box appears.
    QCOMPARE(receiver.clicks, 0);
    QCOMPARE(MessageBoxes::shown().size(), 1);
    QCOMPARE(MessageBoxes::shown().first().text, QStringLiteral("Out of memory"));
    button.click();
    QCOMPARE(receiver.clicks, 1);
    // The second click runs normally and adds no box.
    QCOMPARE(MessageBoxes::shown().size(), 1);
}

void TestHandlerGuard::handlerTakesTheSignalsArguments() {
    Receiver receiver;
    QComboBox box(&receiver);
    box.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    connectGuarded(&box, &QComboBox::activated, &receiver, &Receiver::chosen);
    int lambdaCalls = 0;
    // This lambda takes none of activated's arguments and has its own connection, so it runs both
    // times even though chosen throws on the first.
    connectGuarded(&box, &QComboBox::activated, &receiver, [&] { ++lambdaCalls; });
    emit box.activated(1);
    QCOMPARE(MessageBoxes::shown().size(), 1);
    QCOMPARE(MessageBoxes::shown().first().text, QStringLiteral("Invalid numeric input"));
    emit box.activated(2);
    QCOMPARE(receiver.lastIndex, 2);
    QCOMPARE(lambdaCalls, 2);
}

QTEST_MAIN(TestHandlerGuard)
#include "tst_handlerguard.moc"
