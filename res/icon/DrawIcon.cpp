// Draws the application icon at each size the icon group holds:
//   draw_icon OUTPUT_FOLDER   writes telvoria-<size>.png for every size.
// A handset's dial over a rounded blue tile, with an amber code tag.

#include <cmath>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

static QImage Draw(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);

    QLinearGradient tile(0, 0, 0, 256);
    tile.setColorAt(0, QColor(70, 130, 200));
    tile.setColorAt(1, QColor(30, 70, 140));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 48, 48);

    // The dial: a white ring with ten finger holes.
    p.setBrush(QColor(250, 250, 245));
    p.drawEllipse(QPointF(128, 128), 92, 92);
    p.setBrush(QColor(40, 85, 155));
    for (int i = 0; i < 10; ++i) {
        const double a = (i * 28.0 - 60.0) * M_PI / 180.0;
        p.drawEllipse(QPointF(128 + 62 * std::cos(a), 128 + 62 * std::sin(a)), 14, 14);
    }
    p.setBrush(QColor(250, 250, 245));
    p.drawEllipse(QPointF(128, 128), 34, 34);

    // The code tag in the lower right corner.
    p.setBrush(QColor(240, 170, 40));
    p.drawRoundedRect(QRectF(150, 170, 92, 64), 14, 14);
    p.setBrush(QColor(255, 255, 255));
    for (int i = 0; i < 3; ++i) {
        p.drawRoundedRect(QRectF(162 + i * 26, 190, 18, 24), 4, 4);
    }
    return image;
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    for (int size : {16, 20, 24, 32, 48, 64, 256}) {
        if (!Draw(size).save(QStringLiteral("%1/telvoria-%2.png").arg(folder).arg(size))) {
            return 1;
        }
    }
    return 0;
}
