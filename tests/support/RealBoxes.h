#pragma once
// Real message boxes in a window test: while an object of this class lives,
// MessageBoxes shows the platform's boxes (and the workstation its question
// box), and a timer answers each one that comes up with the button of that
// caption, else the default one as Enter does, and keeps its text. The
// scripted mode comes back when the object goes. A test that looks at the
// window while a box stands over it gives the look to lookWhileShown.

#include "common/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <utility>

class RealBoxes {
public:
    explicit RealBoxes(QString button = {}) : m_button(std::move(button)) {
        MessageBoxes::setScripted(false);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start();
    }
    ~RealBoxes() { MessageBoxes::setScripted(true); }
    RealBoxes(const RealBoxes &) = delete;
    RealBoxes &operator=(const RealBoxes &) = delete;

    // The texts of the boxes answered so far, in order.
    const QStringList &texts() const { return m_texts; }
    // Runs `look` while each box is up, before it is answered.
    void lookWhileShown(std::function<void()> look) { m_look = std::move(look); }

private:
    void answer() {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool())
            return;
        dialog->setProperty("answered", true);
        if (m_look)
            m_look();
        QAbstractButton *chosen = nullptr;
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            m_texts << box->text();
            chosen = box->defaultButton();
        } else if (auto *label = dialog->findChild<QLabel *>()) {
            m_texts << label->text();
        }
        for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
            if (b->isVisible() && (m_button.isEmpty() ? !chosen : b->text() == m_button))
                chosen = b;
        if (chosen)
            chosen->click();
        else
            dialog->reject();
    }

    QString m_button;
    QStringList m_texts;
    std::function<void()> m_look;
    QTimer m_timer;
};
