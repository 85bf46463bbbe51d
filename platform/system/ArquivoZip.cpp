#include "platform/system/ArquivoZip.h"

#include "platform/values/Exceptions.h"

#include <QFileInfo>
#include <QUuid>

#include <libdeflate.h>

#include <cstdio>

namespace torka::system {

namespace {

void u16(QByteArray& b, quint32 v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}
void u32(QByteArray& b, quint32 v)
{
    u16(b, v & 0xffff);
    u16(b, v >> 16);
}

constexpr quint32 kVersao = 20;           // 2.0: Deflate
constexpr quint32 kNomeUtf8 = 0x0800;     // general purpose flag 11
constexpr quint32 kDeflate = 8;
constexpr quint32 kDataDos = (1980 - 1980) << 9 | 1 << 5 | 1;  // 1980-01-01: the entries carry no time

} // namespace

ArquivoZip::ArquivoZip(const QString& caminho)
    : caminho_(caminho), arquivo_(caminho + u'.' + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tmp"))
{
    if (!arquivo_.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível criar o arquivo %1.").arg(caminho));
}

ArquivoZip::~ArquivoZip()
{
    if (!fechado_) {
        arquivo_.close();
        arquivo_.remove();
    }
}

void ArquivoZip::Adiciona(const QString& nome, const QByteArray& dados)
{
    Entrada e;
    e.nome = QFileInfo(nome).fileName().toUtf8();
    e.tamanho = quint32(dados.size());
    e.crc = libdeflate_crc32(0, dados.constData(), size_t(dados.size()));
    e.posicao = quint32(arquivo_.pos());
    libdeflate_compressor* c = libdeflate_alloc_compressor(6);
    QByteArray comprimido(qsizetype(libdeflate_deflate_compress_bound(c, size_t(dados.size()))), Qt::Uninitialized);
    const size_t n = libdeflate_deflate_compress(c, dados.constData(), size_t(dados.size()), comprimido.data(),
                                                 size_t(comprimido.size()));
    libdeflate_free_compressor(c);
    comprimido.truncate(qsizetype(n));
    e.comprimido = quint32(n);

    QByteArray h;
    u32(h, 0x04034b50);
    u16(h, kVersao);
    u16(h, kNomeUtf8);
    u16(h, kDeflate);
    u16(h, 0);
    u16(h, kDataDos);
    u32(h, e.crc);
    u32(h, e.comprimido);
    u32(h, e.tamanho);
    u16(h, quint32(e.nome.size()));
    u16(h, 0);
    h += e.nome;
    if (arquivo_.write(h) != h.size() || arquivo_.write(comprimido) != comprimido.size())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminho_));
    entradas_.push_back(e);
}

void ArquivoZip::AdicionaArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1.").arg(caminho));
    Adiciona(QFileInfo(caminho).fileName(), f.readAll());
}

void ArquivoZip::Fecha()
{
    QByteArray d;
    const quint32 inicio = quint32(arquivo_.pos());
    for (const Entrada& e : entradas_) {
        u32(d, 0x02014b50);
        u16(d, 3 << 8 | kVersao);  // made on Unix
        u16(d, kVersao);
        u16(d, kNomeUtf8);
        u16(d, kDeflate);
        u16(d, 0);
        u16(d, kDataDos);
        u32(d, e.crc);
        u32(d, e.comprimido);
        u32(d, e.tamanho);
        u16(d, quint32(e.nome.size()));
        u16(d, 0);
        u16(d, 0);
        u16(d, 0);
        u16(d, 0);
        u32(d, 0100644u << 16);
        u32(d, e.posicao);
        d += e.nome;
    }
    const quint32 tamanho = quint32(d.size());
    u32(d, 0x06054b50);
    u16(d, 0);
    u16(d, 0);
    u16(d, quint32(entradas_.size()));
    u16(d, quint32(entradas_.size()));
    u32(d, tamanho);
    u32(d, inicio);
    u16(d, 0);
    if (arquivo_.write(d) != d.size() || !arquivo_.flush())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminho_));
    arquivo_.close();
    if (std::rename(QFile::encodeName(arquivo_.fileName()).constData(), QFile::encodeName(caminho_).constData()) != 0)
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminho_));
    fechado_ = true;
}

} // namespace torka::system
