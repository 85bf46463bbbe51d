// The collection's file roads: the remittance written through the bank's rule and the
// return read, recognised by its first line and handed to the bank's rule.
#include "finance/boletos/engine/gbCobranca.h"

#include "finance/boletos/engine/gbConfereTitulo.h"
#include "finance/boletos/engine/gbRotinas.h"
#include "platform/values/Exceptions.h"
#include "platform/values/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <vector>

namespace torka::boletos {

namespace {

// Lines end with CR LF, LF or CR; the terminator of the last line is optional.
QStringList linhasDe(const QByteArray& bytes)
{
    QStringList linhas;
    qsizetype inicio = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        linhas << FromWindows1252(bytes.mid(inicio, i - inicio));
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        linhas << FromWindows1252(bytes.mid(inicio));
    return linhas;
}

[[noreturn]] void naoERetorno(const QString& arquivo, const char* layouts)
{
    throw Exception(arquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout ")
                    + QLatin1String(layouts));
}

} // namespace

void TgbLinhasRemessa::AdicionarBytes(const QByteArray& linha)
{
    Adicionar(FromWindows1252(linha));
}

bool TgbCobranca::GerarRemessa()
{
    if (QuantidadeRemessa() == 0)
        throw Exception(QStringLiteral(
            "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    if (TipoMovimento != TTipoMovimento::tmRemessa && TipoMovimento != TTipoMovimento::tmRemessaTeste)
        TipoMovimento = TTipoMovimento::tmRemessa;
    // Nothing incomplete reaches the bank: the titles are checked before its rule runs
    // (a source of titles checks them as the rule reads them, and answers after it).
    if (!FonteRemessa)
        ConfereTitulosRemessa(*this);

    // Each line is kept in the file's own bytes as the rule gives it (half the memory of
    // the text, and no second copy to join), in blocks of about a megabyte that are never
    // copied to grow; the file is opened only once the rule has given them all, so a rule
    // that refuses a title leaves every file untouched.
    struct Bytes : TgbLinhasRemessa {
        std::vector<QByteArray> blocos;
        void Adicionar(const QString& linha) override { AdicionarBytes(ToWindows1252(linha)); }
        void AdicionarBytes(const QByteArray& linha) override
        {
            if (blocos.empty() || blocos.back().size() + linha.size() + 2 > blocos.back().capacity()) {
                blocos.emplace_back();
                blocos.back().reserve(std::max<qsizetype>(1 << 20, linha.size() + 2));
            }
            // The line and its end laid in at once, in the room kept.
            QByteArray& bloco = blocos.back();
            const qsizetype em = bloco.size();
            bloco.resize(em + linha.size() + 2);
            char* p = bloco.data() + em;
            std::memcpy(p, linha.constData(), static_cast<std::size_t>(linha.size()));
            p[linha.size()] = '\r';
            p[linha.size() + 1] = '\n';
        }
    } remessa;
    bool gerada = false;
    try {
        gerada = GerarRemessaBanco(remessa);
    } catch (...) {
        if (FonteRemessa)
            FonteRemessa->Confere();
        throw;
    }
    if (FonteRemessa)
        FonteRemessa->Confere();
    if (!gerada)
        return false;

    // Written whole or not at all: a failed write leaves any earlier file as it was.
    QSaveFile arquivo(NomeArquivo);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                            .arg(NomeArquivo, arquivo.errorString()));
    for (const QByteArray& bloco : remessa.blocos)
        arquivo.write(bloco);
    if (!arquivo.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                            .arg(NomeArquivo, arquivo.errorString()));
    return true;
}

bool TgbCobranca::LerRetorno()
{
    Titulos.Clear();
    Avisos.clear();
    if (!QFileInfo(NomeArquivo).isFile())
        throw Exception(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    QFile arquivo(NomeArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                            .arg(NomeArquivo, arquivo.errorString()));
    const QStringList retorno = linhasDe(arquivo.readAll());
    if (retorno.size() < 3)
        return false;

    const QString& primeira = retorno.first();
    QString codigoBanco;
    if (primeira.size() == 240) {
        LayoutArquivo = TLayoutArquivo::laCNAB240;
        if (primeira.at(142) != u'2')
            naoERetorno(NomeArquivo, "CNAB240");
        codigoBanco = primeira.left(3);
    } else if (primeira.size() == 400) {
        LayoutArquivo = TLayoutArquivo::laCNAB400;
        if (!primeira.startsWith(u"02RETORNO01COBRANCA"))
            naoERetorno(NomeArquivo, "CNAB400");
        codigoBanco = primeira.mid(76, 3);
    } else {
        LayoutArquivo = TLayoutArquivo::laOutro;
        naoERetorno(NomeArquivo, "CNAB240 ou CNAB400");
    }
    TipoMovimento = TTipoMovimento::tmRetorno;
    return LerRetornoBanco(codigoBanco, retorno);
}

} // namespace torka::boletos
