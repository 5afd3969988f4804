#pragma once
// The search dialog "Пошук" of the entry program: surname, first name and
// pupil code, each an editable drop-down list holding that search history.
// The texts are taken exactly as typed: the lists neither complete nor insert
// what is typed. Every time the dialog comes up its texts are empty.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;

namespace answerentry {

class TSearchForm : public QDialog {
    Q_OBJECT
public:
    explicit TSearchForm(QWidget *parent = nullptr);

    void setHistories(const QStringList &codes, const QStringList &surnames,
                      const QStringList &firstNames);
    QString pupilCode() const;
    QString surname() const;
    QString firstName() const;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void FormActivate();

private:
    QComboBox *ComboBox1 = nullptr; // pupil code
    QComboBox *ComboBox2 = nullptr; // surname
    QComboBox *ComboBox3 = nullptr; // first name
    QPushButton *BitBtn1 = nullptr; // OK
    QPushButton *BitBtn2 = nullptr; // Cancel
};

} // namespace answerentry
