#pragma once
// A Windows INI document over Windows-1251 bytes, held in memory as the lines
// of its file. "[Name]" opens a section; "Key=Value" lines below it hold the
// values. Section and key names match without regard to letter case (ASCII and
// the Cyrillic letters of the code page); the first match wins. Reading trims
// blanks around names and values, drops one pair of enclosing quotes and keeps
// at most 2047 bytes of a value; lines starting with ";" are comments.
//
// Writing a key changes only its own line (or adds one): every other line stays
// as it was, in its place. A new key goes after the last key of its section; a
// new section is appended after one empty line. A CR or LF inside a value is
// written as a blank. save() writes every line with CR LF through a temporary
// file: a failed save leaves the old file whole and reports
// "Unable to write to <path>".

#include "text/Status.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace settings {

class IniFile {
public:
    static constexpr qsizetype MaxValueLength = 2047;

    // An empty document not bound to a file.
    IniFile() = default;
    // Loads the file at path. A missing file gives an empty document (the first
    // save creates it); a file that exists but cannot be read gives an empty
    // document that refuses to save over it (loadStatus() holds the error, the
    // platform's text followed by the path).
    explicit IniFile(const QString &path);

    // A document from the bytes of a file.
    static IniFile fromBytes(const QByteArray &bytes, const QString &path = {});

    const QString &path() const { return m_path; }
    bool fileExisted() const { return m_existed; }
    const text::Status &loadStatus() const { return m_loadStatus; }

    // For tests.
    bool valueExists(QByteArrayView section, QByteArrayView key) const;

    // The value, or nullopt when the section or the key is missing.
    std::optional<QByteArray> value(QByteArrayView section, QByteArrayView key) const;

    // Typed readers: a missing section or key gives the default.
    QByteArray readString(QByteArrayView section, QByteArrayView key, const QByteArray &def) const;
    // An integer in decimal, or hexadecimal after "$", "0x" or "0X"; a value
    // that is no integer (an empty one too) gives the default.
    std::int32_t readInteger(QByteArrayView section, QByteArrayView key, std::int32_t def) const;
    // Any integer other than 0 is true; no integer gives the default.
    bool readBool(QByteArrayView section, QByteArrayView key, bool def) const;
    // A Windows colour value 0x00BBGGRR; system colours are negative.
    std::int32_t readColor(QByteArrayView section, QByteArrayView key, std::int32_t def) const {
        return readInteger(section, key, def);
    }

    void writeString(QByteArrayView section, QByteArrayView key, QByteArrayView value);
    void writeInteger(QByteArrayView section, QByteArrayView key, std::int32_t value);
    void writeBool(QByteArrayView section, QByteArrayView key, bool value);
    void writeColor(QByteArrayView section, QByteArrayView key, std::int32_t value) {
        writeInteger(section, key, value);
    }

    // The document as file bytes: every line ended by CR LF.
    QByteArray toBytes() const;

    // Writes the document to its file (created when missing).
    text::Status save() const;
    text::Status saveAs(const QString &path) const;

private:
    struct Line {
        QByteArray text; // the line as read, without its line end
        bool isSection = false;
        QByteArray name;           // section name or key, trimmed
        qsizetype valueStart = -1; // key lines: where the value starts in text
    };
    static Line parse(const QByteArray &text);
    qsizetype findSection(QByteArrayView section) const;           // header line or -1
    qsizetype findKey(qsizetype header, QByteArrayView key) const; // key line or -1

    QString m_path;
    QList<Line> m_lines;
    bool m_existed = false;
    text::Status m_loadStatus;
};

} // namespace settings
