// SHA-1 (FIPS 180-4) and the six-bit text encoding of the routine unit.
#include "core/U_Rotinas.h"

#include <cstring>

namespace torka {

namespace {

constexpr std::uint32_t RotacaoEsquerda(std::uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

constexpr std::uint32_t Ch(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    return (x & y) ^ (~x & z);
}

constexpr std::uint32_t Paridade(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    return x ^ y ^ z;
}

constexpr std::uint32_t Maioria(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    return (x & y) ^ (x & z) ^ (y & z);
}

// Reads a big-endian word from the block.
constexpr std::uint32_t PalavraBigEndian(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

// Zeroes memory in a way the optimiser keeps: the schedule and the buffer hold
// message data that must not stay on the stack.
void Apaga(void* p, std::size_t n)
{
    volatile auto* v = static_cast<volatile std::uint8_t*>(p);
    while (n--)
        *v++ = 0;
}

const char kAlfabeto6Bits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";

// One byte per character; a code above 255 is outside the routines' use.
inline std::uint8_t ByteDoCaractere(QChar c)
{
    return c.unicode() <= 0xFF ? std::uint8_t(c.unicode()) : std::uint8_t('?');
}

} // namespace

void Sha1Inicializa(Sha1Contexto& contexto)
{
    contexto.estado[0] = 0x67452301u;
    contexto.estado[1] = 0xEFCDAB89u;
    contexto.estado[2] = 0x98BADCFEu;
    contexto.estado[3] = 0x10325476u;
    contexto.estado[4] = 0xC3D2E1F0u;
    contexto.comprimentoAlto = 0;
    contexto.comprimentoBaixo = 0;
    contexto.bytesNoBuffer = 0;
    std::memset(contexto.buffer, 0, sizeof contexto.buffer);
}

void Sha1ProcessaBloco(Sha1Contexto& contexto)
{
    std::uint32_t w[80];
    for (int t = 0; t < 16; ++t)
        w[t] = PalavraBigEndian(contexto.buffer + 4 * t);
    for (int t = 16; t < 80; ++t)
        w[t] = RotacaoEsquerda(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    std::uint32_t a = contexto.estado[0], b = contexto.estado[1], c = contexto.estado[2],
                  d = contexto.estado[3], e = contexto.estado[4];
    for (int t = 0; t < 80; ++t) {
        std::uint32_t f, k;
        if (t < 20) {
            f = Ch(b, c, d);
            k = 0x5A827999u;
        } else if (t < 40) {
            f = Paridade(b, c, d);
            k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = Maioria(b, c, d);
            k = 0x8F1BBCDCu;
        } else {
            f = Paridade(b, c, d);
            k = 0xCA62C1D6u;
        }
        const std::uint32_t temp = RotacaoEsquerda(a, 5) + f + e + k + w[t];
        e = d;
        d = c;
        c = RotacaoEsquerda(b, 30);
        b = a;
        a = temp;
    }
    contexto.estado[0] += a;
    contexto.estado[1] += b;
    contexto.estado[2] += c;
    contexto.estado[3] += d;
    contexto.estado[4] += e;

    Apaga(w, sizeof w);
    Apaga(contexto.buffer, sizeof contexto.buffer);
    contexto.bytesNoBuffer = 0;
}

void Sha1Atualiza(Sha1Contexto& contexto, const void* bytes, std::size_t comprimento)
{
    // Bit counter: 8 times the length, carried from the low into the high word.
    const std::uint64_t bits = std::uint64_t(comprimento) * 8u;
    const std::uint32_t baixoAntes = contexto.comprimentoBaixo;
    contexto.comprimentoBaixo += std::uint32_t(bits);
    contexto.comprimentoAlto += std::uint32_t(bits >> 32);
    if (contexto.comprimentoBaixo < baixoAntes)
        ++contexto.comprimentoAlto;

    const auto* p = static_cast<const std::uint8_t*>(bytes);
    while (comprimento > 0) {
        const std::size_t livre = 64 - contexto.bytesNoBuffer;
        const std::size_t n = comprimento < livre ? comprimento : livre;
        std::memcpy(contexto.buffer + contexto.bytesNoBuffer, p, n);
        contexto.bytesNoBuffer += std::uint32_t(n);
        p += n;
        comprimento -= n;
        if (contexto.bytesNoBuffer == 64)
            Sha1ProcessaBloco(contexto);
    }
}

void Sha1Finaliza(Sha1Contexto& contexto, Sha1Digest& digest)
{
    contexto.buffer[contexto.bytesNoBuffer] = 0x80;
    if (contexto.bytesNoBuffer > 55) {
        // No room for the length: this block is compressed (the bytes after
        // 0x80 are zero, every compression wipes the buffer) and a zeroed one follows.
        Sha1ProcessaBloco(contexto);
    }
    const std::uint32_t alto = contexto.comprimentoAlto, baixo = contexto.comprimentoBaixo;
    for (int i = 0; i < 4; ++i) {
        contexto.buffer[56 + i] = std::uint8_t(alto >> (24 - 8 * i));
        contexto.buffer[60 + i] = std::uint8_t(baixo >> (24 - 8 * i));
    }
    Sha1ProcessaBloco(contexto);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j)
            digest[std::size_t(4 * i + j)] = std::uint8_t(contexto.estado[i] >> (24 - 8 * j));
    Apaga(&contexto, sizeof contexto);
}

void Sha1Texto(const QString& texto, Sha1Digest& digest)
{
    Sha1Contexto contexto;
    Sha1Inicializa(contexto);
    std::uint8_t bloco[256];
    std::size_t n = 0;
    for (QChar c : texto) {
        bloco[n++] = ByteDoCaractere(c);
        if (n == sizeof bloco) {
            Sha1Atualiza(contexto, bloco, n);
            n = 0;
        }
    }
    Sha1Atualiza(contexto, bloco, n);
    Apaga(bloco, sizeof bloco);
    Sha1Finaliza(contexto, digest);
}

QString Sha1Hex(const Sha1Digest& digest)
{
    static const char hex[] = "0123456789abcdef";
    QString resultado;
    resultado.reserve(40);
    for (std::uint8_t b : digest) {
        resultado.append(QChar(hex[b >> 4]));
        resultado.append(QChar(hex[b & 0x0F]));
    }
    return resultado;
}

QString CodificaBase64(const QString& texto)
{
    QString resultado;
    resultado.reserve((texto.size() * 8 + 5) / 6);
    std::uint32_t acumulador = 0;  // never holds more than 13 bits
    int bits = 0;
    for (QChar c : texto) {
        acumulador = acumulador * 256 + ByteDoCaractere(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            resultado.append(QChar(kAlfabeto6Bits[acumulador >> bits]));
            acumulador &= (1u << bits) - 1;
        }
    }
    if (bits > 0)
        resultado.append(QChar(kAlfabeto6Bits[acumulador << (6 - bits)]));
    return resultado;
}

} // namespace torka
