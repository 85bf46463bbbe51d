// The pictures of a PDF file: their samples packed (a bit a pixel for black and white, one row
// for a picture whose rows are alike), their opacity, and the image dictionary that names them.
#pragma once

#include <QImage>
#include <memory>
#include <string>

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

} // namespace torka::report::pdf
