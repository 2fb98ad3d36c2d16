#include "core/invoices/qr_code.h"

#include <QPainter>
#include <QPainterPath>
#include <qrencode.h>

#include <memory>

Result QrCode::encode(const QByteArray& bytes, QrCode* code)
{
    // Byte mode keeps the UTF-8 text as it is; the EPC code asks for level M.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> encoded(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.data()),
                          0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!encoded)
        return Result::failure(
            QStringLiteral("De QR-code kan niet worden gemaakt: de gegevens passen er niet in."));
    code->m_size = encoded->width;
    code->m_modules = QByteArray(encoded->width * encoded->width, '\0');
    for (int i = 0; i < code->m_modules.size(); ++i)
        code->m_modules[i] = char(encoded->data[i] & 1);
    return Result::success();
}

bool QrCode::dark(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_size || y >= m_size)
        return false;
    return m_modules.at(y * m_size + x) != 0;
}

QImage QrCode::image(int moduleSize) const
{
    constexpr int Quiet = 4;
    const int side = (m_size + 2 * Quiet) * moduleSize;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int py = 0; py < side; ++py) {
        uchar* line = image.scanLine(py);
        const int y = py / moduleSize - Quiet;
        for (int px = 0; px < side; ++px)
            if (dark(px / moduleSize - Quiet, y))
                line[px] = 0;
    }
    return image;
}

void QrCode::paint(QPainter& painter, const QRectF& frame) const
{
    constexpr int Quiet = 4;
    const double module = std::min(frame.width(), frame.height()) / double(m_size + 2 * Quiet);
    // One rectangle per run of dark modules in a row, all in one path filled once: a PDF then
    // holds a single fill instead of one per run, which is most of what a code costs to write.
    // Each run reaches a hair into the next row so no seam shows between rows; the winding
    // rule fills those overlaps rather than cutting them out.
    QPainterPath dark;
    dark.setFillRule(Qt::WindingFill);
    for (int y = 0; y < m_size; ++y)
        for (int x = 0; x < m_size;) {
            if (!this->dark(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < m_size && this->dark(end, y))
                ++end;
            dark.addRect(QRectF(frame.left() + (x + Quiet) * module,
                                frame.top() + (y + Quiet) * module, (end - x) * module,
                                module * 1.02));
            x = end;
        }
    painter.fillRect(frame, Qt::white);
    painter.fillPath(dark, Qt::black);
}
