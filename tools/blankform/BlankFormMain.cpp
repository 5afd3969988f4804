// solvar-blank-form FILE: draws the blank application form, the picture the
// workstation prints applications onto, and saves it as a BMP. The fields lie
// where the workstation writes the application's texts: the place-code box at
// the top left, the year and the total in the heading, the participants table,
// the address at the left and the coordinator at the right.

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

// The proportions of half an A4 page, where each copy of the form is printed.
constexpr int Width = 980;
constexpr int Height = 690;

void label(QPainter &p, int x, int y, const QString &text, int pixels = 13, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    p.setFont(font);
    p.drawText(x, y + p.fontMetrics().ascent(), text);
}

// A line to write on, under a field whose text starts at (x, y) at 12 points.
void field(QPainter &p, int x, int y, int right) {
    p.drawLine(x - 2, y + 19, right, y + 19);
}

void draw(QPainter &p) {
    p.fillRect(0, 0, Width, Height, Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(4, 4, Width - 9, Height - 9);

    // The place-code box: the workstation writes the whole line in it.
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(74, 18, 440, 36);
    p.setPen(QPen(Qt::black, 1));

    label(p, 640, 24, QStringLiteral("ЗАЯВКА"), 24, true);
    label(p, 430, 70, QStringLiteral("на участь у конкурсі «СОЛВАР»"), 14, true);
    field(p, 715, 68, 780);
    label(p, 786, 70, QStringLiteral("р."), 14, true);

    label(p, 20, 117, QStringLiteral("Навчальний заклад:"), 14);
    field(p, 223, 115, 960);
    label(p, 440, 160, QStringLiteral("Рік, кількість учасників:"), 14);
    field(p, 666, 158, 716);
    field(p, 727, 157, 800);

    // The participants table: classes in columns of 50 pixels, counts at
    // 340 + 50 * column.
    const int left = 150;
    const int firstColumn = 385;
    const int top = 240;
    const int rows[] = {top, top + 40, top + 86, top + 132};
    p.drawRect(left, top, firstColumn + 8 * 50 - left, rows[3] - top);
    for (int y : {rows[1], rows[2]})
        p.drawLine(left, y, firstColumn + 8 * 50, y);
    for (int c = 0; c < 8; ++c)
        p.drawLine(firstColumn + 50 * c, top, firstColumn + 50 * c, rows[3]);
    const char *classes[] = {"7", "8", "9", "9ф", "10", "10ф", "11", "11ф"};
    for (int c = 0; c < 8; ++c)
        label(p, firstColumn + 50 * c + 12, top + 12, QString::fromUtf8(classes[c]), 14, true);
    label(p, left + 8, top + 12, QStringLiteral("Клас"), 14, true);
    label(p, left + 8, rows[1] + 14, QStringLiteral("Українська мова"), 14);
    label(p, left + 8, rows[2] + 14, QStringLiteral("Російська мова"), 14);
    label(p, left - 130, top + 52, QStringLiteral("Кількість"), 13);
    label(p, left - 130, top + 70, QStringLiteral("учасників"), 13);

    // The address at the left, the coordinator at the right.
    label(p, 20, 385, QStringLiteral("Адреса навчального закладу"), 14, true);
    label(p, 486, 385, QStringLiteral("Координатор"), 14, true);
    const std::pair<int, const char *> address[] = {{415, "Індекс"},     {450, "Область, район"},
                                                    {483, "Нас. пункт"}, {516, "Вулиця"},
                                                    {550, "Заклад"},     {605, "Телефон"}};
    for (const auto &[y, text] : address) {
        label(p, 20, y + 2, QString::fromUtf8(text));
        field(p, 150, y, 470);
    }
    label(p, 20, 633, QStringLiteral("Факс"));
    field(p, 200, 631, 470);
    label(p, 20, 657, QStringLiteral("E-mail"));
    field(p, 200, 655, 470);
    for (int y : {413, 448, 480})
        field(p, 486, y, 960);
    label(p, 486, 520, QStringLiteral("прізвище, ім'я, по батькові"), 12);
    label(p, 486, 640, QStringLiteral("Підпис ____________   М. П."), 13);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: solvar-blank-form FILE\n", stderr);
        return 2;
    }
    QImage image(Width, Height, QImage::Format_RGB32);
    {
        QPainter p(&image);
        draw(p);
    }
    // Black and white is all a form needs.
    const QImage mono = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    if (!mono.save(QString::fromLocal8Bit(argv[1]), "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
