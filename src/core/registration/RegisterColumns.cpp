/*
 * Maps the tab's register columns and save-stop fields to their edit data. editColumns() holds one
 * static table, built on the first call, and every other lookup reads through it. editColumn()
 * searches that table by column, and captionOf() and displayNameOf() decode its UTF-8 texts.
 * displayName() turns a Field into the name messages quote, by way of columnOf() and the table.
 */
#include "registration/RegisterColumns.h"

namespace registration {

using db::ApplicationRow;

const std::array<EditColumn, EditCount> &editColumns() {
    // A function-local static, built once on the first call and returned by reference, so a caller
    // may keep the reference for the rest of the program.
    static const std::array<EditColumn, EditCount> edits{{
        {ApplicationRow::NameOfSchool, "eNameOfSchool", "Назва закладу", "Назва закладу",
         EditGroup::Address},
        {ApplicationRow::PostIndex, "ePostIndex", "Індекс", "Індекс", EditGroup::Address},
        {ApplicationRow::District, "eDistrict", "Район", "Район", EditGroup::Address},
        {ApplicationRow::Town, "eTown", "Населений пункт", "Населений пункт", EditGroup::Address},
        {ApplicationRow::Street, "eStreet", "Вулиця, будинок", "Вулиця, будинок",
         EditGroup::Address},
        {ApplicationRow::Tel, "eTel", "Тел", "Телефон", EditGroup::Address},
        {ApplicationRow::Fax, "eFax", "Факс", "Факс", EditGroup::Address},
        {ApplicationRow::Email, "eEmail", "Email", "E-mail", EditGroup::Address},
        {ApplicationRow::Surname, "eSurname", "Прізвище", "Прізвище", EditGroup::Coordinator},
        {ApplicationRow::FirstName, "eFirstName", "Ім'я", "Ім'я", EditGroup::Coordinator},
        {ApplicationRow::MidName, "eMidName", "По батькові", "По батькові", EditGroup::Coordinator},
        {ApplicationRow::WorkPhone, "eWorkPhone", "Тел.роб", "Телефон робочий",
         EditGroup::Coordinator},
        {ApplicationRow::HomePhone, "eHomePhone", "Тел.дом", "Телефон домашній",
         EditGroup::Coordinator},
        {ApplicationRow::MobilePhone, "eMobilePhone", "Тел.моб", "Мобільний телефон",
         EditGroup::Coordinator},
        {ApplicationRow::Pay, "ePay", "До оплати", "До оплати", EditGroup::Payment},
        {ApplicationRow::Paid, "ePaid", "Оплачено", "Оплачено", EditGroup::Payment},
        {ApplicationRow::Debt, "eDebt", "Борг", "Борг", EditGroup::Payment},
    }};
    return edits;
}

// A linear search over the 17 rows. The column must be one of them: leaving the loop reaches
// Q_UNREACHABLE, whose behaviour is undefined in builds without assertions.
const EditColumn &editColumn(ApplicationRow::Text column) {
    for (const EditColumn &edit : editColumns())
        if (edit.column == column)
            return edit;
    Q_UNREACHABLE();
}

QString captionOf(const EditColumn &edit) {
    return QString::fromUtf8(edit.caption);
}

QString displayNameOf(const EditColumn &edit) {
    return QString::fromUtf8(edit.displayName);
}

std::optional<ApplicationRow::Text> columnOf(Field field) {
    switch (field) {
    case Field::NameOfSchool:
        return ApplicationRow::NameOfSchool;
    case Field::Surname:
        return ApplicationRow::Surname;
    case Field::FirstName:
        return ApplicationRow::FirstName;
    case Field::PostIndex:
        return ApplicationRow::PostIndex;
    // CodeOfPlace and None have no text column, so both fall through to nullopt.
    case Field::CodeOfPlace:
    case Field::None:
        break;
    }
    return std::nullopt;
}

// The place number has no edit row to take its name from, so its name is written here. None yields
// an empty string through the nullopt branch.
QString displayName(Field field) {
    if (field == Field::CodeOfPlace)
        return QStringLiteral("Код місця проведення");
    const std::optional<ApplicationRow::Text> column = columnOf(field);
    return column ? displayNameOf(editColumn(*column)) : QString();
}

} // namespace registration
