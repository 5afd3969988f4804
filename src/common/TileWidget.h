#pragma once
// A clickable coloured panel with a caption and a tag: the class, answer and key
// tiles of the entry program and the options editor, and the tiles of the result
// card. Colours are kept as Windows colour values (0x00BBGGRR, negative values are
// system colours such as the button face), so a handler can ask "does the tile
// have the button-face colour?" exactly as the looks are defined; they are turned
// into QColor only for painting.

#include "settings/WinColors.h"

#include <QFrame>
#include <QString>

class TileWidget : public QFrame {
    Q_OBJECT
public:
    explicit TileWidget(QWidget *parent = nullptr);
    TileWidget(const QString &caption, int tag, QWidget *parent = nullptr);

    // The caption; "\r\n" or "\n" start a new line, every line is centred.
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    int tag() const { return m_tag; }

    // Background and font colour as Windows colour values (default: button face
    // with window-text font).
    qint32 colorValue() const { return m_color; }
    void setColorValue(qint32 value);
    // For tests.
    qint32 fontColorValue() const { return m_fontColor; }
    void setFontColorValue(qint32 value);
    // Both at once: one "look" of a tile.
    void setLook(qint32 color, qint32 fontColor);

    bool bold() const { return font().bold(); }
    void setBold(bool on);

    QSize sizeHint() const override;

signals:
    // A left click released inside an enabled tile.
    void clicked(TileWidget *tile);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_caption;
    int m_tag = 0;
    qint32 m_color = settings::clBtnFace;
    qint32 m_fontColor = settings::clWindowText;
    bool m_pressed = false;
};
