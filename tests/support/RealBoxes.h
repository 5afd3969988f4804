#pragma once
// Real message boxes in a window test: while an object of this class lives,
// MessageBoxes shows the platform's boxes, and a timer answers each one that
// comes up (with the button named, else the default one, as Enter does) and
// keeps its text. The scripted mode comes back when the object goes.

#include "common/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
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

private:
    void answer() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        m_texts << box->text();
        QAbstractButton *chosen = box->defaultButton();
        for (QAbstractButton *b : box->buttons())
            if (!m_button.isEmpty() && b->text() == m_button)
                chosen = b;
        if (!chosen && !box->buttons().isEmpty())
            chosen = box->buttons().first();
        chosen->click();
    }

    QString m_button;
    QStringList m_texts;
    QTimer m_timer;
};
