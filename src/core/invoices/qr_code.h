#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>

class QPainter;

#include "core/result.h"

// A QR code drawn by libqrencode (byte mode, error correction level M, as the EPC code asks).
class QrCode
{
public:
    // Encodes the bytes; refused when they do not fit a QR code.
    static Result encode(const QByteArray& bytes, QrCode* code);

    int size() const { return m_size; } // modules per side, without the quiet zone
    bool dark(int x, int y) const;
    // Black modules on white with a quiet zone of four modules, `moduleSize` pixels each.
    QImage image(int moduleSize) const;
    // The same as vectors into `frame` (a square; the quiet zone included), so a PDF keeps
    // it sharp at any size.
    void paint(QPainter& painter, const QRectF& frame) const;

private:
    int m_size = 0;
    QByteArray m_modules; // m_size * m_size, 1 for dark
};
