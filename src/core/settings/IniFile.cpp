/*
 * Keeps an INI file as a list of parsed lines, each with its original text, so a save reproduces
 * every line no write touched, ended by CR LF. parse() classifies a line once; findSection and
 * findKey locate lines by name without regard to case; value() cuts the value out of the stored
 * text, and the typed readers build on it. Writers edit or insert single lines, and toBytes joins
 * them for saveAs. A document that failed to load carries that status into saveAs.
 */
#include "IniFile.h"

#include "text/Blanks.h"
#include "text/Cp1251.h"
#include "text/FileIo.h"
#include "text/Messages.h"
#include "text/Numbers.h"

#include <QFileInfo>

using text::Status;
using text::trimmed;

namespace settings {

namespace {

// Length is compared first, a cheap reject before both names are upper-cased.
bool sameName(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() && cp1251::toUpper(a) == cp1251::toUpper(b);
}

} // namespace

// Sections are recognised on the trimmed line, keys on the raw one: valueStart indexes the raw
// text, so value() can slice it without parsing again. A header missing its "]" takes the rest of
// the line as its name, e.g. "[Limits" gives "Limits". Comments, lines without "=" and lines with
// a blank key keep only their text and never match.
IniFile::Line IniFile::parse(const QByteArray &text) {
    Line line;
    line.text = text;
    const QByteArrayView t = trimmed(text);
    if (t.startsWith('[')) {
        const qsizetype close = t.indexOf(']');
        line.isSection = true;
        line.name = trimmed(t.sliced(1, (close < 0 ? t.size() : close) - 1)).toByteArray();
        return line;
    }
    if (t.startsWith(';'))
        return line;
    const qsizetype eq = text.indexOf('=');
    if (eq < 0)
        return line;
    const QByteArrayView key = trimmed(QByteArrayView(text).first(eq));
    if (key.isEmpty())
        return line;
    line.name = key.toByteArray();
    line.valueStart = eq + 1;
    return line;
}

// A missing file leaves m_existed false and the load status ok, so save() creates the file; an
// unreadable one gets a failed status, which saveAs() checks before writing to this path.
IniFile::IniFile(const QString &path) : m_path(path) {
    if (!QFileInfo::exists(path))
        return;
    m_existed = true;
    QString error;
    const auto bytes = fileio::readAll(path, &error);
    if (!bytes) {
        m_loadStatus = Status::failure(msg::naming(error, path));
        return;
    }
    IniFile doc = fromBytes(*bytes, path);
    m_lines = std::move(doc.m_lines);
}

// Splits at LF and drops a CR just before it, so "a\r\nb" and "a\nb" both give the lines "a" and
// "b"; a final LF adds no empty line, and empty bytes give no lines.
IniFile IniFile::fromBytes(const QByteArray &bytes, const QString &path) {
    IniFile doc;
    doc.m_path = path;
    doc.m_existed = true;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype lf = bytes.indexOf('\n', pos);
        const qsizetype next = lf < 0 ? bytes.size() : lf + 1;
        if (lf < 0)
            lf = bytes.size();
        qsizetype end = lf;
        if (end > pos && bytes[end - 1] == '\r')
            --end;
        doc.m_lines.append(parse(bytes.mid(pos, end - pos)));
        pos = next;
    }
    return doc;
}

qsizetype IniFile::findSection(QByteArrayView section) const {
    const QByteArrayView wanted = trimmed(section);
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].isSection && sameName(m_lines[i].name, wanted))
            return i;
    return -1;
}

// The scan stops at the next section header, so a key is found only inside its own section, and
// only key lines (valueStart at least 0) are compared.
qsizetype IniFile::findKey(qsizetype header, QByteArrayView key) const {
    const QByteArrayView wanted = trimmed(key);
    for (qsizetype i = header + 1; i < m_lines.size() && !m_lines[i].isSection; ++i)
        if (m_lines[i].valueStart >= 0 && sameName(m_lines[i].name, wanted))
            return i;
    return -1;
}

bool IniFile::valueExists(QByteArrayView section, QByteArrayView key) const {
    return value(section, key).has_value();
}

std::optional<QByteArray> IniFile::value(QByteArrayView section, QByteArrayView key) const {
    const qsizetype header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const qsizetype k = findKey(header, key);
    if (k < 0)
        return std::nullopt;
    const Line &line = m_lines[k];
    QByteArrayView v = trimmed(QByteArrayView(line.text).sliced(line.valueStart));
    // One pair of enclosing quotes is not part of the value.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    // The cut to 2047 bytes is made after the quotes are dropped.
    if (v.size() > MaxValueLength)
        v = v.first(MaxValueLength);
    return v.toByteArray();
}

QByteArray IniFile::readString(QByteArrayView section, QByteArrayView key,
                               const QByteArray &def) const {
    return value(section, key).value_or(def);
}

std::int32_t IniFile::readInteger(QByteArrayView section, QByteArrayView key,
                                  std::int32_t def) const {
    const auto v = value(section, key);
    if (!v)
        return def;
    return num::strToInt(QByteArrayView(*v)).value_or(def);
}

bool IniFile::readBool(QByteArrayView section, QByteArrayView key, bool def) const {
    const auto v = value(section, key);
    if (!v)
        return def;
    const auto n = num::strToInt(QByteArrayView(*v));
    return n ? *n != 0 : def;
}

void IniFile::writeString(QByteArrayView section, QByteArrayView key, QByteArrayView value) {
    // A value can never add lines to the file.
    QByteArray v = value.toByteArray();
    v.replace('\r', ' ').replace('\n', ' ');

    const qsizetype header = findSection(section);
    if (header < 0) {
        // A blank line goes before the new section only when the document has lines and its last
        // one is not already blank.
        if (!m_lines.isEmpty() && !m_lines.back().text.isEmpty())
            m_lines.append(parse(QByteArray()));
        m_lines.append(parse('[' + section.toByteArray() + ']'));
        m_lines.append(parse(key.toByteArray() + '=' + v));
        return;
    }
    const qsizetype k = findKey(header, key);
    if (k >= 0) {
        // The key keeps the spelling the file gives it.
        m_lines[k] = parse(m_lines[k].name + '=' + v);
        return;
    }
    // With no key in the section, after stays at the header and the new key goes right below it;
    // blank lines and comments after the last key stay below the new one.
    qsizetype after = header;
    for (qsizetype i = header + 1; i < m_lines.size() && !m_lines[i].isSection; ++i)
        if (m_lines[i].valueStart >= 0)
            after = i;
    m_lines.insert(after + 1, parse(key.toByteArray() + '=' + v));
}

void IniFile::writeInteger(QByteArrayView section, QByteArrayView key, std::int32_t value) {
    writeString(section, key, num::formatInt(value));
}

void IniFile::writeBool(QByteArrayView section, QByteArrayView key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

QByteArray IniFile::toBytes() const {
    QByteArray out;
    for (const Line &line : m_lines) {
        out.append(line.text);
        // The last line gets its CR LF too, so fromBytes on the result gives back the same lines.
        out.append("\r\n", 2);
    }
    return out;
}

Status IniFile::save() const {
    return saveAs(m_path);
}

Status IniFile::saveAs(const QString &path) const {
    // A file that could not be read is never overwritten with what little we hold.
    if (path.isEmpty() || (!m_loadStatus.ok() && path == m_path))
        return Status::failure(msg::unableToWriteTo(path));
    if (!fileio::replace(path, toBytes()).ok())
        return Status::failure(msg::unableToWriteTo(path));
    return {};
}

} // namespace settings
