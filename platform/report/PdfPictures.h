// The pictures of a PDF file: their samples packed (a bit a pixel for black and white, one row
// for a picture whose rows are alike), their opacity, and the image dictionary that names them.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

namespace torka::report::pdf {

// A picture as a PDF keeps it: the samples of its one row or all rows, packed, and the
// packed opacity when some pixel is not opaque.
struct EncodedPicture {
    QImage Stored;
    size_t ContentHash = 0;
    int Width = 0;
    int Height = 0;
    bool Gray = false;
    int Bits = 8;            // 1: a black and white picture, a bit a pixel
    bool Compressed = true;  // a small picture is stored as it is
    std::string Samples;
    std::string Opacity;  // empty when opaque
};

// The large pictures every file of a run repeats (a bank's logo on each slip) are encoded
// once per process, by the picture's cache key (unique for the life of its data); small
// ones (a slip's own bar code) are encoded each time and not kept.
std::shared_ptr<const EncodedPicture> EncodedOf(const QImage& picture);

// The dictionary of a picture's samples, 8 bits a component (or 1), compressed unless told.
std::string ImageDictionary(int width, int height, const char* colourSpace, int bits = 8, bool compressed = true);

// A picture a file stores, by its cache key and whether it is smoothed.
struct PictureKey {
    qint64 CacheKey;
    bool Smooth;
    bool operator==(const PictureKey&) const = default;
};
struct PictureKeyHash {
    size_t operator()(const PictureKey& key) const { return std::hash<qint64>()(key.CacheKey) * 2 + key.Smooth; }
};

inline bool OneBit(const QImage& picture)
{
    return picture.format() == QImage::Format_Mono || picture.format() == QImage::Format_MonoLSB;
}

// The one-bit pictures a file stores (a slip's own bar code, one in every slip of a merged
// run), kept to find one again when the same picture comes loaded twice: each as its bytes in
// one block for all of them (its format, size, colours and rows, from which the same picture
// is made again to be compared), not as a picture of its own.
class OneBitPictures {
public:
    // The number the picture was stored under; 0 when it was not.
    int Find(size_t content, const QImage& picture) const
    {
        const auto first = last_.find(content);
        for (size_t at = first == last_.end() ? 0 : first->second; at != 0;) {
            Head head;
            std::memcpy(&head, bytes_.data() + (at - 1), sizeof head);
            if (Made(head, at - 1) == picture)
                return head.Number;
            at = head.Before;
        }
        return 0;
    }

    void Keep(size_t content, const QImage& picture, int number)
    {
        const QList<QRgb> colours = picture.colorTable();
        auto& last = last_[content];
        const Head head{last, number, static_cast<int>(picture.format()), picture.width(), picture.height(),
                        static_cast<int>(picture.bytesPerLine()), static_cast<int>(colours.size())};
        last = bytes_.size() + 1;
        bytes_.append(reinterpret_cast<const char*>(&head), sizeof head);
        bytes_.append(reinterpret_cast<const char*>(colours.constData()), static_cast<size_t>(colours.size()) * sizeof(QRgb));
        bytes_.append(reinterpret_cast<const char*>(picture.constBits()), static_cast<size_t>(picture.sizeInBytes()));
    }

private:
    struct Head {
        size_t Before;  // where the one kept before it with the same content hash starts, + 1; 0: none
        int Number, Format, Width, Height, Line, Colours;
    };

    QImage Made(const Head& head, size_t at) const
    {
        const char* from = bytes_.data() + at + sizeof head;
        QList<QRgb> colours(head.Colours);
        std::memcpy(colours.data(), from, static_cast<size_t>(head.Colours) * sizeof(QRgb));
        from += static_cast<size_t>(head.Colours) * sizeof(QRgb);
        QImage picture(head.Width, head.Height, static_cast<QImage::Format>(head.Format));
        if (picture.isNull() || picture.bytesPerLine() != head.Line)
            return QImage();
        std::memcpy(picture.bits(), from, static_cast<size_t>(head.Line) * static_cast<size_t>(head.Height));
        picture.setColorTable(colours);
        return picture;
    }

    std::string bytes_;
    std::unordered_map<size_t, size_t> last_;  // by content hash: where the last one kept starts, + 1
};

} // namespace torka::report::pdf
