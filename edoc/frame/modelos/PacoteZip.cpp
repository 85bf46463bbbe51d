#include "edoc/frame/modelos/PacoteZip.h"

#include "platform/values/Exceptions.h"

#include <libdeflate.h>

namespace torka::edoc {

namespace {

constexpr qsizetype kLimite = 256 * 1024 * 1024;

quint32 le16(const QByteArray& b, qsizetype p)
{
    return quint32(quint8(b[p])) | quint32(quint8(b[p + 1])) << 8;
}
quint32 le32(const QByteArray& b, qsizetype p)
{
    return le16(b, p) | le16(b, p + 2) << 16;
}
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

[[noreturn]] void recusa(const QString& nome, const QString& motivo)
{
    throw Exception(QStringLiteral("Não foi possível abrir o modelo %1: %2").arg(nome, motivo));
}

} // namespace

std::vector<EntradaZip> LePacoteZip(const QByteArray& pacote, const QString& nome)
{
    // The end of the central directory: its signature within the last 64 KB (the comment).
    qsizetype fim = -1;
    for (qsizetype p = pacote.size() - 22; p >= 0 && p >= pacote.size() - 22 - 65535; --p)
        if (le32(pacote, p) == 0x06054b50) {
            fim = p;
            break;
        }
    if (fim < 0)
        recusa(nome, QStringLiteral("o arquivo não é um documento DOCX ou ODT."));
    const quint32 total = le16(pacote, fim + 10);
    const quint32 tamanhoDiretorio = le32(pacote, fim + 12);
    const quint32 inicioDiretorio = le32(pacote, fim + 16);
    if (inicioDiretorio == 0xffffffffu || qsizetype(inicioDiretorio) + tamanhoDiretorio > fim)
        recusa(nome, QStringLiteral("o pacote está danificado ou é de formato não suportado."));

    std::vector<EntradaZip> entradas;
    qsizetype desempacotado = 0;
    qsizetype p = inicioDiretorio;
    for (quint32 i = 0; i < total; ++i) {
        if (p + 46 > fim || le32(pacote, p) != 0x02014b50)
            recusa(nome, QStringLiteral("o diretório do pacote está danificado."));
        const quint32 flags = le16(pacote, p + 8);
        const quint32 metodo = le16(pacote, p + 10);
        const quint32 crc = le32(pacote, p + 16);
        const quint32 comprimido = le32(pacote, p + 20);
        const quint32 tamanho = le32(pacote, p + 24);
        const quint32 n = le16(pacote, p + 28), extra = le16(pacote, p + 30), comentario = le16(pacote, p + 32);
        const quint32 local = le32(pacote, p + 42);
        EntradaZip e;
        e.nome = (flags & 0x0800) ? QString::fromUtf8(pacote.mid(p + 46, n)) : QString::fromLatin1(pacote.mid(p + 46, n));
        p += 46 + n + extra + comentario;
        if (flags & 1)
            recusa(nome, QStringLiteral("o pacote é protegido por senha."));
        if (comprimido == 0xffffffffu || tamanho == 0xffffffffu || local == 0xffffffffu)
            recusa(nome, QStringLiteral("o pacote é de formato não suportado (zip64)."));
        desempacotado += tamanho;
        if (desempacotado > kLimite)
            recusa(nome, QStringLiteral("o conteúdo do pacote é grande demais."));
        if (qsizetype(local) + 30 > pacote.size() || le32(pacote, local) != 0x04034b50)
            recusa(nome, QStringLiteral("a entrada %1 está danificada.").arg(e.nome));
        const qsizetype dados = qsizetype(local) + 30 + le16(pacote, local + 26) + le16(pacote, local + 28);
        if (dados + comprimido > pacote.size())
            recusa(nome, QStringLiteral("a entrada %1 está incompleta.").arg(e.nome));
        if (metodo == 0) {
            e.dados = pacote.mid(dados, comprimido);
        } else if (metodo == 8) {
            e.dados.resize(qsizetype(tamanho));
            libdeflate_decompressor* d = libdeflate_alloc_decompressor();
            size_t saida = 0;
            const auto r = libdeflate_deflate_decompress(d, pacote.constData() + dados, comprimido, e.dados.data(), tamanho, &saida);
            libdeflate_free_decompressor(d);
            if (r != LIBDEFLATE_SUCCESS || saida != tamanho)
                recusa(nome, QStringLiteral("a entrada %1 está danificada.").arg(e.nome));
        } else {
            recusa(nome, QStringLiteral("a entrada %1 usa uma compressão não suportada.").arg(e.nome));
        }
        if (libdeflate_crc32(0, e.dados.constData(), size_t(e.dados.size())) != crc)
            recusa(nome, QStringLiteral("a entrada %1 está danificada.").arg(e.nome));
        entradas.push_back(std::move(e));
    }
    return entradas;
}

QByteArray EscrevePacoteZip(const std::vector<EntradaZip>& entradas)
{
    constexpr quint32 kNomeUtf8 = 0x0800;
    constexpr quint32 kDataDos = 1 << 5 | 1;  // 1980-01-01: the entries carry no time
    QByteArray saida, diretorio;
    libdeflate_compressor* c = libdeflate_alloc_compressor(6);
    for (const EntradaZip& e : entradas) {
        const QByteArray nome = e.nome.toUtf8();
        const quint32 crc = libdeflate_crc32(0, e.dados.constData(), size_t(e.dados.size()));
        const bool guardado = e.nome == QLatin1String("mimetype");
        QByteArray dados;
        if (guardado) {
            dados = e.dados;
        } else {
            dados.resize(qsizetype(libdeflate_deflate_compress_bound(c, size_t(e.dados.size()))));
            dados.truncate(qsizetype(
                libdeflate_deflate_compress(c, e.dados.constData(), size_t(e.dados.size()), dados.data(), size_t(dados.size()))));
        }
        const quint32 posicao = quint32(saida.size());
        const quint32 metodo = guardado ? 0 : 8;
        u32(saida, 0x04034b50);
        u16(saida, 20);
        u16(saida, kNomeUtf8);
        u16(saida, metodo);
        u16(saida, 0);
        u16(saida, kDataDos);
        u32(saida, crc);
        u32(saida, quint32(dados.size()));
        u32(saida, quint32(e.dados.size()));
        u16(saida, quint32(nome.size()));
        u16(saida, 0);
        saida += nome;
        saida += dados;

        u32(diretorio, 0x02014b50);
        u16(diretorio, 3 << 8 | 20);
        u16(diretorio, 20);
        u16(diretorio, kNomeUtf8);
        u16(diretorio, metodo);
        u16(diretorio, 0);
        u16(diretorio, kDataDos);
        u32(diretorio, crc);
        u32(diretorio, quint32(dados.size()));
        u32(diretorio, quint32(e.dados.size()));
        u16(diretorio, quint32(nome.size()));
        u16(diretorio, 0);
        u16(diretorio, 0);
        u16(diretorio, 0);
        u16(diretorio, 0);
        u32(diretorio, 0100644u << 16);
        u32(diretorio, posicao);
        diretorio += nome;
    }
    libdeflate_free_compressor(c);
    const quint32 inicio = quint32(saida.size());
    saida += diretorio;
    u32(saida, 0x06054b50);
    u16(saida, 0);
    u16(saida, 0);
    u16(saida, quint32(entradas.size()));
    u16(saida, quint32(entradas.size()));
    u32(saida, quint32(diretorio.size()));
    u32(saida, inicio);
    u16(saida, 0);
    return saida;
}

} // namespace torka::edoc
