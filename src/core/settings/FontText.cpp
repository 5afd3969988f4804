#include "FontText.h"

#include "text/Cp1251.h"
#include "text/Messages.h"
#include "text/Numbers.h"

namespace settings {

std::int32_t VclFont::size() const {
    return num::negate32(num::mulDiv(height, 72, pixelsPerInch));
}

void VclFont::setSize(std::int32_t points) {
    height = num::negate32(num::mulDiv(points, pixelsPerInch, 72));
}

VclFont designedPrintFont() {
    return VclFont();
}

namespace {

void AppendYes(QByteArray &text) {
    text.append('y');
}

void AppendNo(QByteArray &text) {
    text.append('n');
}

// Cuts the next "|" field off the front of text: leading bars are dropped, the
// bytes up to the next bar become the token, and that bar is dropped too.
// Several bars in a row count as one.
void NextToken(QByteArray &text, QByteArray &token) {
    token.clear();
    qsizetype i = 0;
    while (i < text.size() && text[i] == '|')
        ++i;
    const qsizetype start = i;
    while (i < text.size() && text[i] != '|')
        ++i;
    token = text.mid(start, i - start);
    // The bar that ended the token goes too.
    text.remove(0, i < text.size() ? i + 1 : i);
}

} // namespace

QByteArray FontToString(const VclFont &font) {
    QByteArray text;
    const auto field = [&text](QByteArrayView value) {
        text.append(value);
        text.append('|');
    };
    field(num::formatInt(font.color));
    field(num::formatInt(font.height));
    field(font.name);
    field(num::formatInt(font.pitch));
    field(num::formatInt(font.pixelsPerInch));
    field(num::formatInt(font.size()));
    for (bool style : {font.bold, font.italic, font.underline, font.strikeOut}) {
        if (style)
            AppendYes(text);
        else
            AppendNo(text);
    }
    return text;
}

namespace {

// The next "|" field as an integer; the old platform's conversion error when it
// is none.
bool nextInt(QByteArray &rest, std::int32_t &out, text::Status &status) {
    QByteArray token;
    NextToken(rest, token);
    const auto v = num::strToInt(QByteArrayView(token));
    if (!v) {
        status = text::Status::failure(msg::notValidInteger(cp1251::decode(token)));
        return false;
    }
    out = *v;
    return true;
}

} // namespace

text::Status StringToFont(QByteArrayView text, VclFont &font) {
    if (text.isEmpty())
        return {};
    QByteArray rest = text.toByteArray();
    text::Status status;
    std::int32_t v = 0;
    if (!nextInt(rest, v, status))
        return status;
    font.color = v;
    if (!nextInt(rest, v, status))
        return status;
    font.height = v;
    QByteArray name;
    NextToken(rest, name);
    font.name = name;
    if (!nextInt(rest, v, status))
        return status;
    font.pitch = v;
    // Pixels per inch is taken as stored; the font is not rescaled.
    if (!nextInt(rest, v, status))
        return status;
    font.pixelsPerInch = v;
    // The size sets the height again, from the new pixels per inch.
    if (!nextInt(rest, v, status))
        return status;
    font.setSize(v);

    const auto flag = [&rest](qsizetype i) { return i < rest.size() && rest[i] == 'y'; };
    font.bold = flag(0);
    font.italic = flag(1);
    font.underline = flag(2);
    font.strikeOut = flag(3);
    return {};
}

} // namespace settings
