#pragma once
// The place-information dialog of the entry program: the code of the open
// place with its institution, locality and coordinator as nazvy.dat in the
// data folder gives them. Read only.

#include <QDialog>

class QLineEdit;
class QPushButton;
namespace formats {
struct NazvyEntry;
}

namespace answerentry {

class TNameForm : public QDialog {
    Q_OBJECT
public:
    explicit TNameForm(QWidget *parent = nullptr);
    void setEntry(const formats::NazvyEntry &entry);

private:
    QLineEdit *Edit1 = nullptr; // code
    QLineEdit *Edit2 = nullptr; // institution
    QLineEdit *Edit3 = nullptr; // locality
    QLineEdit *Edit4 = nullptr; // coordinator
    QPushButton *BitBtn2 = nullptr;
};

// Fills the dialog from nazvy.dat in dataDir for the given place code and shows
// it modally. A file that cannot be read is reported in an error box and the
// dialog is not shown.
void ShowPlaceInfo(const QString &code, const QString &dataDir, QWidget *parent = nullptr);

} // namespace answerentry
