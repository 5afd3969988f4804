#pragma once
// Drives the workstation's window in the window tests: a fresh window over a
// temporary data folder, widgets found by object name, pages shown and list
// items chosen as the user would, and the texts the message boxes showed.

#include "NamedChild.h"
#include "common/MessageBoxes.h"
#include "workstation/MainForm.h"

#include <QComboBox>
#include <QLocale>
#include <QStringList>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

// The texts of the message boxes shown so far, in order.
inline QStringList shownTexts() {
    QStringList out;
    for (const MessageBoxes::Shown &shown : MessageBoxes::shown())
        out << shown.text;
    return out;
}

inline QStringList comboItems(const QComboBox *box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

class WindowDriver {
protected:
    // Call from the test's init() and cleanup().
    void startWindow() {
        QLocale::setDefault(QLocale::c());
        MessageBoxes::setScripted(true);
        MessageBoxes::clear();
        m_dir = std::make_unique<QTemporaryDir>();
        m_form = std::make_unique<workstation::TMainForm>();
    }
    void stopWindow() {
        m_form.reset();
        m_dir.reset();
    }

    template <class T> T *child(const QString &name) { return namedChild<T>(m_form.get(), name); }
    // Brings a page to the front, as a click on its tab does.
    void show(const char *page) {
        child<QTabWidget>(QStringLiteral("PageControl1"))
            ->setCurrentWidget(child<QWidget>(QLatin1StringView(page)));
    }
    // The page's loaded flag: 0 stale, 1 loaded.
    int tag(const char *page) {
        return child<QWidget>(QLatin1StringView(page))->property("Tag").toInt();
    }
    // Chooses an item as the user does: the list's own signal, not a setter's.
    void activate(QComboBox *box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    void activate(const char *name, int index) {
        activate(child<QComboBox>(QLatin1StringView(name)), index);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<workstation::TMainForm> m_form;
};
