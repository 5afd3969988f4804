#pragma once
// The registration tab's edits, one row per text column of the register
// (db::ApplicationRow::Text): the edit's object name, the caption of the label
// beside it, the display name its messages quote, and the group it stands in.
// The page builds its edits, labels and keyboard order from this table, and
// the save names its fields through it.

#include "db/ApplicationsDb.h"

#include <QString>
#include <array>
#include <limits>
#include <optional>

namespace registration {

// The groups of the tab, in the order the keyboard visits them.
enum class EditGroup { Address, Coordinator, Payment };

struct EditColumn {
    db::ApplicationRow::Text column;
    const char *editName;    // "eNameOfSchool"
    const char *caption;     // the label beside the edit (UTF-8)
    const char *displayName; // the help keyword, quoted by messages (UTF-8)
    EditGroup group;
};

constexpr int EditCount = 17;
// The 17 edits in keyboard order: the address (name, postal code, district,
// locality, street, phone, fax, e-mail), the coordinator (surname, first name,
// patronymic, work, home and mobile phone), then to pay, paid and debt. The
// tab empties them in this order too, so the debt goes after the amounts.
const std::array<EditColumn, EditCount> &editColumns();
// The row of one register column.
const EditColumn &editColumn(db::ApplicationRow::Text column);

QString captionOf(const EditColumn &edit);
QString displayNameOf(const EditColumn &edit);

// The register holds texts of any length: an edit must not cut what it shows
// (a line edit cuts at 32,767 characters unless told more).
constexpr int RegisterTextLimit = std::numeric_limits<int>::max();

// The fields a save can stop at.
enum class Field { None, CodeOfPlace, NameOfSchool, Surname, FirstName, PostIndex };
// The register column of a field; none for the place number (it is no text
// column) and for None.
std::optional<db::ApplicationRow::Text> columnOf(Field field);
// The name the messages quote ("Код місця проведення", "Назва закладу", ...).
QString displayName(Field field);

} // namespace registration
