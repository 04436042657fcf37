// Draws the Designer icons of the editors into the folder given: a field in the shape of
// the editor (plain, with spin arrows, with a drop-down button, or two fields side by
// side) holding a short sign of its value, coloured by family.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <cstdio>

namespace {

// Edit is a lone field, Spin adds a button split by a line with an up and a down arrow, Combo adds
// a button with one down arrow, and Pair draws two narrower fields.
enum class Shape { Edit, Spin, Combo, Pair };

// Family colours for the sign: Text for the text edit, Number for plain numbers, Calc for money,
// complex and fraction, Date for date parts, and Pick for drop-down lists.
const QColor Text("#374151"), Number("#1d4ed8"), Calc("#7e22ce"), Date("#15803d"), Pick("#c2410c");

struct Icon {
    const char* File;
    Shape Form;
    const char* Sign; // "left|right" for a pair; "" for colour swatches
    QColor Color;
};

// The file names match the Icon field of the catalogue rows.
const Icon Icons[] = {
    {"text.png", Shape::Edit, "abc", Text},
    {"posint.png", Shape::Edit, "123", Number},
    {"int.png", Shape::Edit, "-12", Number},
    {"posfloat.png", Shape::Edit, "1.5", Number},
    {"float.png", Shape::Edit, "-1.5", Number},
    {"percent.png", Shape::Edit, "%", Number},
    {"hex.png", Shape::Edit, "0xF", Number},
    {"ip.png", Shape::Edit, "IP", Number},
    {"intspin.png", Shape::Spin, "12", Number},
    {"currency.png", Shape::Edit, "$", Calc},
    {"complex.png", Shape::Pair, "re|im", Calc},
    {"fraction.png", Shape::Edit, "\u00bd", Calc},
    {"year.png", Shape::Edit, "Yr", Date},
    {"month.png", Shape::Edit, "Jan", Date},
    {"dow.png", Shape::Edit, "Sun", Date},
    {"date.png", Shape::Edit, "dmy", Date},
    {"time.png", Shape::Edit, "h:m", Date},
    {"datetime.png", Shape::Pair, "31|h:m", Date},
    {"yearspin.png", Shape::Spin, "Yr", Date},
    {"monthspin.png", Shape::Spin, "Jan", Date},
    {"dowspin.png", Shape::Spin, "Sun", Date},
    {"lookup.png", Shape::Combo, "abc", Pick},
    {"font.png", Shape::Combo, "Aa", Pick},
    {"color.png", Shape::Combo, "", Pick},
    {"country.png", Shape::Combo, "NL", Pick},
    {"monthcombo.png", Shape::Combo, "Jan", Pick},
    {"dowcombo.png", Shape::Combo, "Sun", Pick},
    {"timezone.png", Shape::Combo, "TZ", Pick},
    {"emu.png", Shape::Combo, "\u20ac", Pick},
};

// Every icon is a square image of this many pixels.
constexpr int Size = 32;
const QColor Frame("#6b7280"), Button("#e5e7eb"), Arrow("#374151");

void Field(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(Frame, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 2, 2);
}

void Triangle(QPainter& p, QPointF Centre, qreal Half, bool Up)
{
    // With Half 2.5 the triangle is 5 px wide and 2 px tall, its point above the centre when Up.
    const qreal h = Half * 0.8;
    QPolygonF t;
    if (Up) t << QPointF(Centre.x() - Half, Centre.y() + h / 2) << QPointF(Centre.x() + Half, Centre.y() + h / 2) << QPointF(Centre.x(), Centre.y() - h / 2);
    else t << QPointF(Centre.x() - Half, Centre.y() - h / 2) << QPointF(Centre.x() + Half, Centre.y() - h / 2) << QPointF(Centre.x(), Centre.y() + h / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Arrow);
    p.drawPolygon(t);
}

// The sign, as large as fits into Area (at most 13 px).
void Sign(QPainter& p, const QRectF& Area, const QString& Text, const QColor& Color)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    qreal px = 13;
    // Sizes go down in half-pixel steps, but the pixel size is truncated to a whole number; if
    // nothing fits, the last size tried, 6 px, stays.
    for (; px > 6; px -= 0.5) {
        f.setPixelSize(int(px));
        if (QFontMetricsF(f).horizontalAdvance(Text) <= Area.width()) break;
    }
    p.setFont(f);
    p.setPen(Color);
    p.drawText(Area, Qt::AlignCenter, Text);
}

void Swatches(QPainter& p, const QRectF& Area)
{
    const QColor colours[] = {QColor("#dc2626"), QColor("#16a34a"), QColor("#2563eb")};
    // Three 5 px squares with 1.5 px gaps make 18 px, centred in the area.
    const qreal w = 5, gap = 1.5, total = 3 * w + 2 * gap;
    qreal x = Area.center().x() - total / 2;
    p.setPen(Qt::NoPen);
    for (const QColor& c : colours) {
        p.setBrush(c);
        p.drawRect(QRectF(x, Area.center().y() - w / 2, w, w));
        x += w + gap;
    }
}

QImage Draw(const Icon& I)
{
    QImage img(Size, Size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The half-pixel offsets put the 1 px frame on pixel centres, so it stays sharp; the field
    // runs from 1.5 to 30.5 across and from 7.5 to 24.5 down, centred vertically.
    const QRectF field(1.5, 7.5, Size - 3, 17);
    const QString sign = QString::fromUtf8(I.Sign);
    switch (I.Form) {
    case Shape::Edit:
        Field(p, field);
        Sign(p, field.adjusted(2, 0, -2, 0), sign, I.Color);
        break;
    case Shape::Spin:
    case Shape::Combo: {
        Field(p, field);
        // The button spans x 21.5 to 29.5, sitting 1 px inside the frame at the top, right and
        // bottom.
        const QRectF button(field.right() - 9, field.top() + 1, 8, field.height() - 2);
        p.setPen(Qt::NoPen);
        p.setBrush(Button);
        p.drawRect(button);
        if (I.Form == Shape::Spin) {
            p.setPen(QPen(Frame, 0.75));
            p.drawLine(QPointF(button.left(), button.center().y()), QPointF(button.right(), button.center().y()));
            Triangle(p, QPointF(button.center().x(), button.top() + button.height() / 4), 2.5, true);
            Triangle(p, QPointF(button.center().x(), button.bottom() - button.height() / 4), 2.5, false);
        } else {
            Triangle(p, button.center(), 3, false);
        }
        // The sign area ends 1 px before the button: from 3.5, 17 px wide.
        const QRectF area(field.left() + 2, field.top(), button.left() - field.left() - 3, field.height());
        // An empty sign draws colour swatches instead, as for the colour picker.
        if (sign.isEmpty()) Swatches(p, area);
        else Sign(p, area, sign, I.Color);
        break;
    }
    case Shape::Pair: {
        const QStringList parts = sign.split(u'|');
        // Each field is 13 px wide, leaving a 3 px gap between them: 1.5 to 14.5 and 17.5 to 30.5.
        const qreal half = (field.width() - 3) / 2;
        const QRectF left(field.left(), field.top(), half, field.height());
        const QRectF right(field.right() - half, field.top(), half, field.height());
        Field(p, left);
        Field(p, right);
        // Without a "|" in the sign, the right field gets an empty string from value().
        Sign(p, left.adjusted(1, 0, -1, 0), parts.value(0), I.Color);
        Sign(p, right.adjusted(1, 0, -1, 0), parts.value(1), I.Color);
        break;
    }
    }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    // Created before any drawing, because fonts and text rendering need a running GUI application.
    QGuiApplication app(argc, argv);
    // Exit code 2 means wrong usage and 1 means a write failure; on the first failure the loop
    // stops, and files already written stay.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    for (const Icon& i : Icons) {
        // The folder is not created here; if it is missing, the save fails.
        const QString path = QString::fromLocal8Bit(argv[1]) + u'/' + QString::fromLatin1(i.File);
        if (!Draw(i).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
