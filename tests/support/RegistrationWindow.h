#pragma once
// Drives the workstation's registration tab in the window tests: a program
// folder of its own with a register made from the schema, the window started
// over it, widgets found by object name, and buttons and combo choices worked
// as the user works them. The message boxes and the question box are scripted;
// the tests run in the Ukrainian locale.

#include "common/MessageBoxes.h"
#include "db/ApplicationsDb.h"
#include "settings/ProgramDir.h"
#include "support/NamedChild.h"
#include "support/Register.h"
#include "workstation/MainForm.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class RegistrationWindow {
protected:
    // From initTestCase and cleanupTestCase.
    static void pinLocale() {
        QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
        MessageBoxes::setScripted(true);
    }
    static void unpinLocale() { QLocale::setDefault(QLocale::c()); }

    // From init: an empty program folder with an empty register. False when
    // the register could not be made.
    bool prepareFolder() {
        MessageBoxes::clear();
        m_dir = std::make_unique<QTemporaryDir>();
        programdir::setOverride(m_dir->path());
        return makeRegister(registerPath());
    }
    // From cleanup.
    void closeWindow() {
        m_form.reset();
        programdir::setOverride(QString());
        m_dir.reset();
    }

    QString registerPath() const {
        return QDir(m_dir->path()).filePath(db::ApplicationsDb::fileName());
    }

    // The window started and shown, the boxes of its start forgotten.
    void start() {
        m_form = std::make_unique<workstation::TMainForm>();
        m_form->FormCreate();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        MessageBoxes::clear();
    }

    template <class T> T *child(const char *name) {
        return namedChild<T>(m_form.get(), QLatin1StringView(name));
    }
    QLineEdit *edit(const char *name) { return child<QLineEdit>(name); }
    void click(const char *button) { child<QPushButton>(button)->click(); }
    // A choice in a combo box, as the user makes it.
    void activate(const char *combo, int index) {
        auto *box = child<QComboBox>(combo);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<workstation::TMainForm> m_form;
};
