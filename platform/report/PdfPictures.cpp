#include "platform/report/PdfPictures.h"

#include "platform/report/PdfDeflate.h"
#include "platform/report/PdfSyntax.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace torka::report::pdf {

namespace {

// A picture whose rows are all alike (a bar code) as its first row: stretched to its box it
// shows the same, and a slip's bar code costs a row instead of fifty.
QImage OneRowIfAlike(const QImage& picture)
{
    if (picture.height() < 2)
        return picture;
    const size_t bytes = (static_cast<size_t>(picture.width()) * static_cast<size_t>(picture.depth()) + 7) / 8;
    const uchar* first = picture.constScanLine(0);
    for (int y = 1; y < picture.height(); ++y)
        if (std::memcmp(first, picture.constScanLine(y), bytes) != 0)
            return picture;
    // The first row's bytes as they stand, what copy() gives, without its pixel by pixel
    // road for pictures of less than a byte a pixel (most of a page's picture work).
    QImage row(picture.width(), 1, picture.format());
    if (row.isNull())
        return picture.copy(0, 0, picture.width(), 1);
    std::memcpy(row.scanLine(0), first, static_cast<size_t>(std::min(row.bytesPerLine(), picture.bytesPerLine())));
    row.setColorTable(picture.colorTable());
    row.setDotsPerMeterX(picture.dotsPerMeterX());
    row.setDotsPerMeterY(picture.dotsPerMeterY());
    row.setOffset(picture.offset());
    return row;
}

// A one-bit picture of opaque black and white (a slip's bar code) packed straight from its
// bits: the samples the conversion to gray and the packing below give, without converting.
// False (nothing set) for any other picture.
bool PackBlackAndWhite(const QImage& stored, EncodedPicture& encoded)
{
    constexpr QRgb Black = 0xff000000, White = 0xffffffff;
    if (stored.format() != QImage::Format_Mono || stored.colorCount() != 2)
        return false;
    const QRgb zero = stored.color(0), one = stored.color(1);
    if (!((zero == Black && one == White) || (zero == White && one == Black)))
        return false;
    const bool invert = zero == White;  // a set bit of the samples is a white pixel
    const int width = stored.width(), height = stored.height();
    const size_t packedRow = (static_cast<size_t>(width) + 7) / 8;
    const auto lastMask = static_cast<unsigned char>(width % 8 == 0 ? 0xFF : 0xFF << (8 - width % 8));
    std::string bits(packedRow * static_cast<size_t>(height), '\0');
    for (int y = 0; y < height; ++y) {
        const uchar* row = stored.constScanLine(y);
        char* to = bits.data() + static_cast<size_t>(y) * packedRow;
        for (size_t x = 0; x < packedRow; ++x) {
            unsigned char byte = invert ? static_cast<unsigned char>(~row[x]) : row[x];
            if (x + 1 == packedRow)
                byte &= lastMask;
            to[x] = static_cast<char>(byte);
        }
    }
    encoded.Width = width;
    encoded.Height = height;
    encoded.Gray = true;
    encoded.Bits = 1;
    constexpr size_t KeptAsIs = 512;
    encoded.Compressed = bits.size() > KeptAsIs;
    encoded.Samples = encoded.Compressed ? Deflate(bits) : std::move(bits);
    return true;
}

EncodedPicture EncodePicture(const QImage& picture)
{
    EncodedPicture encoded;
    encoded.Stored = OneRowIfAlike(picture);
    const QImage& stored = encoded.Stored;
    encoded.ContentHash = qHashBits(stored.constBits(), static_cast<size_t>(stored.sizeInBytes()), 0) ^
                          (static_cast<size_t>(stored.width()) << 16) ^ static_cast<size_t>(stored.format());
    if (PackBlackAndWhite(stored, encoded))
        return encoded;
    const bool alpha = stored.hasAlphaChannel();
    const QImage source = alpha ? stored.convertToFormat(QImage::Format_ARGB32) : stored;
    encoded.Gray = source.allGray();
    const QImage colours = source.convertToFormat(encoded.Gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    encoded.Width = colours.width();
    encoded.Height = colours.height();
    const size_t rowBytes = static_cast<size_t>(encoded.Width) * (encoded.Gray ? 1 : 3);
    std::string samples;
    samples.reserve(rowBytes * static_cast<size_t>(encoded.Height));
    for (int y = 0; y < encoded.Height; ++y)
        samples.append(reinterpret_cast<const char*>(colours.constScanLine(y)), rowBytes);
    // Only black and white (a slip's bar code): a bit a pixel, rows padded to the byte, shows
    // the same samples in an eighth of the room; a few hundred bytes are then kept as they are,
    // as small as compressed and without a compressor's set-up, which costs more than the row.
    const bool blackAndWhite = encoded.Gray && !alpha && std::all_of(samples.begin(), samples.end(), [](char s) {
        return static_cast<unsigned char>(s) == 0 || static_cast<unsigned char>(s) == 255;
    });
    if (blackAndWhite) {
        const size_t packedRow = (static_cast<size_t>(encoded.Width) + 7) / 8;
        std::string bits(packedRow * static_cast<size_t>(encoded.Height), '\0');
        for (int y = 0; y < encoded.Height; ++y)
            for (int x = 0; x < encoded.Width; ++x)
                if (samples[static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x)] != 0)
                    bits[static_cast<size_t>(y) * packedRow + static_cast<size_t>(x) / 8] |= static_cast<char>(0x80 >> (x % 8));
        encoded.Bits = 1;
        constexpr size_t KeptAsIs = 512;
        encoded.Compressed = bits.size() > KeptAsIs;
        encoded.Samples = encoded.Compressed ? Deflate(bits) : std::move(bits);
    } else {
        encoded.Samples = Deflate(samples);
    }

    if (alpha) {
        std::string opacity;
        opacity.reserve(static_cast<size_t>(encoded.Width) * static_cast<size_t>(encoded.Height));
        bool opaque = true;
        for (int y = 0; y < encoded.Height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            for (int x = 0; x < encoded.Width; ++x) {
                opacity += static_cast<char>(qAlpha(row[x]));
                opaque = opaque && qAlpha(row[x]) == 255;
            }
        }
        if (!opaque)
            encoded.Opacity = Deflate(opacity);
    }
    return encoded;
}

} // namespace

std::shared_ptr<const EncodedPicture> EncodedOf(const QImage& picture)
{
    // The encodings are kept by the picture's key, the large pictures' and the small ones'
    // apart: a run's slips each bring a bar code of their own, which would push out the
    // bank's logos that every slip shares (a small logo's conversion costs more than its room).
    // A one-bit picture (a slip's bar code) is a slip's own and costs little to encode: it is
    // not kept at all, or every slip's bar code would take a room of the large pictures and
    // push the logos out of it, each then encoded again every few dozen slips.
    if (picture.format() == QImage::Format_Mono || picture.format() == QImage::Format_MonoLSB)
        return std::make_shared<const EncodedPicture>(EncodePicture(picture));
    constexpr qsizetype LargeFromPixels = 4096;
    const bool large = static_cast<qsizetype>(picture.width()) * picture.height() >= LargeFromPixels;
    const size_t KeptPictures = large ? 32 : 256;
    static std::mutex guard;
    static std::unordered_map<qint64, std::shared_ptr<const EncodedPicture>> keptLarge, keptSmall;
    auto& kept = large ? keptLarge : keptSmall;
    const qint64 key = picture.cacheKey();
    {
        const std::lock_guard lock(guard);
        if (const auto it = kept.find(key); it != kept.end())
            return it->second;
    }
    auto encoded = std::make_shared<const EncodedPicture>(EncodePicture(picture));
    const std::lock_guard lock(guard);
    if (kept.size() >= KeptPictures)
        kept.clear();
    kept.emplace(key, encoded);
    return encoded;
}

std::string ImageDictionary(int width, int height, const char* colourSpace, int bits, bool compressed)
{
    std::string dictionary = "/Type /XObject /Subtype /Image /Width ";
    AppendInt(dictionary, width);
    dictionary += " /Height ";
    AppendInt(dictionary, height);
    dictionary += " /ColorSpace ";
    dictionary += colourSpace;
    dictionary += " /BitsPerComponent ";
    AppendInt(dictionary, bits);
    if (compressed)
        dictionary += " /Filter /FlateDecode";
    return dictionary;
}

} // namespace torka::report::pdf
