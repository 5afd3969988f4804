#include "VclConv.h"

#include "text/Cp1251.h"
#include "text/Numbers.h"

#include <QGuiApplication>
#include <QPalette>

namespace vcl {

namespace {

// Windows system colour numbers and the palette colours that stand for them.
QColor systemColor(int index) {
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 1:  // desktop
    case 12: // application workspace
        return palette.color(QPalette::Dark);
    case 2:  // active caption
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    case 9:  // caption text
    case 14: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 5: // window (the background of edits and lists)
        return palette.color(QPalette::Base);
    case 7: // menu text
    case 8: // window text
        return palette.color(QPalette::WindowText);
    case 15: // button face
        return palette.color(QPalette::Button);
    case 16: // button shadow
        return palette.color(QPalette::Mid);
    case 17: // grey text
        return palette.color(QPalette::Disabled, QPalette::WindowText);
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    case 20: // button highlight
        return palette.color(QPalette::Light);
    case 21: // 3-D dark shadow
        return palette.color(QPalette::Shadow);
    case 22: // 3-D light
        return palette.color(QPalette::Midlight);
    case 23: // tooltip text
        return palette.color(QPalette::ToolTipText);
    case 24: // tooltip background
        return palette.color(QPalette::ToolTipBase);
    case 6: // window frame
        return palette.color(QPalette::Shadow);
    default: // scroll bar, menu, borders, inactive captions
        return palette.color(QPalette::Window);
    }
}

} // namespace

QColor toQColor(std::int32_t windowsColor) {
    if (windowsColor < 0)
        return systemColor(windowsColor & 0xFF);
    return QColor(windowsColor & 0xFF, (windowsColor >> 8) & 0xFF, (windowsColor >> 16) & 0xFF);
}

std::int32_t fromQColor(const QColor &color) {
    const QColor rgb = color.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

QFont toQFont(const settings::VclFont &font) {
    QFont q;
    q.setFamily(cp1251::decode(font.name));
    const int points = font.size();
    if (points > 0)
        q.setPointSize(points);
    else if (font.height != 0)
        q.setPixelSize(font.height < 0 ? -font.height : font.height);
    q.setBold(font.bold);
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    q.setStrikeOut(font.strikeOut);
    q.setFixedPitch(font.pitch == 2);
    return q;
}

settings::VclFont fromQFont(const QFont &font, const settings::VclFont &current) {
    settings::VclFont f = current;
    if (font.family() != cp1251::decode(current.name))
        f.name = cp1251::encode(font.family());
    int points = font.pointSize();
    if (points <= 0)
        points = static_cast<int>(num::roundHalfEven(font.pointSizeF()));
    if (points > 0 && points != current.size())
        f.setSize(points);
    f.bold = font.bold();
    f.italic = font.italic();
    f.underline = font.underline();
    f.strikeOut = font.strikeOut();
    return f;
}

} // namespace vcl
