/*
 * Builds the texts of the statistics selectors from the record lists, and turns a selection into
 * the exact record code that other code then looks up. Region entries come from the region
 * aggregate codes of the participant list and place entries from the codes whose first two digits
 * give the region. selectionKey yields the same code forms that isRegionCode and placeItems
 * accept, so findRecord can match a code exactly. Texts from files are decoded from Windows-1251
 * and place codes from Latin-1.
 */
#include "Selectors.h"

#include "contest/Vocabulary.h"
#include "text/Cp1251.h"

using contest::RecordList;

namespace stats {

QString allRegionsText() {
    return QStringLiteral("Всі області разом");
}

QString wholeRegionText() {
    return QStringLiteral("Вся область");
}

QString allClassesText() {
    return QStringLiteral("Всі класи разом");
}

QString placeLabelText() {
    return QStringLiteral("Код місця проведення:");
}

QStringList classItems(bool allClassesFirst) {
    QStringList items;
    if (allClassesFirst)
        items.append(allClassesText());
    for (int c = 1; c <= contest::ClassCount; ++c)
        items.append(cp1251::decode(contest::classCaption(c)));
    return items;
}

bool isRegionCode(QByteArrayView code) {
    // A code that is empty, longer than two characters or starts with '0' is refused before any
    // parsing. So "00" (all regions), "05" and five-digit place codes never count as a region, and
    // n cannot overflow.
    if (code.isEmpty() || code.size() > 2 || code[0] == '0')
        return false;
    int n = 0;
    for (char ch : code) {
        if (ch < '0' || ch > '9')
            return false;
        n = n * 10 + (ch - '0');
    }
    // "12" gives n = 1 * 10 + 2 = 12, which is accepted only when it lies within 1..RegionCount.
    return n >= 1 && n <= contest::RegionCount;
}

QStringList regionItems(const RecordList<contest::TShkola> &shkola) {
    QStringList items{allRegionsText()};
    // Item i (from 1) is the i-th region aggregate in list order, which is region i only when the
    // list holds the aggregates in that order.
    for (const auto &record : shkola)
        if (isRegionCode(record->Code.view()))
            items.append(cp1251::decode(contest::regionNameOf(record->Code.bytes().toInt())));
    return items;
}

namespace {

// The region number of a place code's first two characters, -1 when they are
// not two digits.
int regionOfPlace(QByteArrayView code) {
    // "12345" gives 12 and "ab123" gives -1. A result of -1 never equals a region, because region
    // 0 is handled before this is called.
    if (code.size() < 2 || code[0] < '0' || code[0] > '9' || code[1] < '0' || code[1] > '9')
        return -1;
    return (code[0] - '0') * 10 + (code[1] - '0');
}

} // namespace

template <class T>
QStringList placeItems(const RecordList<T> &list, int region, bool wholeRegionForAll) {
    // All regions return here, so the list is never scanned.
    if (region == 0)
        return wholeRegionForAll ? QStringList{wholeRegionText()} : QStringList{};
    QStringList items{wholeRegionText()};
    for (const auto &record : list) {
        const QByteArrayView code = record->Code.view();
        // Requiring more than two characters skips the region aggregate "12" itself, which would
        // otherwise match region 12 next to its places such as "12345".
        if (code.size() > 2 && regionOfPlace(code) == region)
            items.append(QString::fromLatin1(code));
    }
    return items;
}

// These explicit instantiations let other files use the template that is defined here for these
// four record types; any other type would fail to link.
template QStringList placeItems(const RecordList<contest::TShkola> &, int, bool);
template QStringList placeItems(const RecordList<contest::TZadacha> &, int, bool);
template QStringList placeItems(const RecordList<contest::TBaly> &, int, bool);
template QStringList placeItems(const RecordList<contest::TVidpovid> &, int, bool);

QString regionStatusText(const QString &regionText) {
    const QString text = QStringLiteral("  ") + regionText;
    // The test runs on the prefixed text, so only "Крим" and the all-regions text are left without
    // " область".
    if (text == QStringLiteral("  Крим") || text == QStringLiteral("  ") + allRegionsText())
        return text;
    return text + QStringLiteral(" область");
}

QString chartTitle(const QString &regionText, bool placeShown, const QString &placeText,
                   const QString &classText) {
    QString title = regionText;
    if (placeShown)
        title += QStringLiteral(",  ") + placeText.toLower();
    // The test is isNull, not isEmpty, so an empty but non-null class text still appends ",  ".
    if (!classText.isNull())
        title += QStringLiteral(",  ") + classText.toLower();
    return title;
}

QByteArray selectionKey(int region, bool placeSelected, const QString &placeText) {
    if (placeSelected)
        return placeText.toLatin1();
    // QByteArray::number writes no leading zero, which matches the form isRegionCode accepts: 5
    // gives "5", never "05".
    return region == 0 ? QByteArray("00") : QByteArray::number(region);
}

const QByteArray *institutionName(const RecordList<contest::TNazva> &nazva, QByteArrayView code) {
    // The first matching entry wins. The pointer refers to that entry's Name and is valid only
    // while the list keeps that entry.
    for (const auto &entry : nazva)
        if (entry->Code == code)
            return &entry->Name;
    return nullptr;
}

} // namespace stats
