/*
 * Turns bytes from a database or a web address into a file in a folder private to the process.
 * BaixaArquivoRetorno checks the address, fetches the body, recognises its type and corrects the
 * extension, then writes through GravaArquivoPrivado. Names pass through NomeArquivoSeguro before
 * they are joined to the folder's path.
 */
#include "registry/entities/livestock/ArquivoPrivado.h"

#include "core/U_TORKA_Arquivos.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>

namespace torka::registry {

QString NomeArquivoSeguro(const QString& nome, const QString& padrao)
{
    QString n = nome;
    // Backslashes become slashes first, so that the last part is found for Windows paths too:
    // "C:\docs\nota.pdf" gives "nota.pdf".
    n.replace(u'\\', u'/');
    n = NomeArquivoValido(n.section(u'/', -1));
    QString limpo;
    for (const QChar c : n)
        if (c.unicode() >= 0x20 && c != QChar(0x7f))
            limpo += c;
    // Dots and blanks are dropped in any mix, so " . .x" becomes "x". A name made only of them
    // ends up empty and gives padrao.
    while (!limpo.isEmpty() && (limpo.front() == u'.' || limpo.front().isSpace()))
        limpo.remove(0, 1);
    limpo = limpo.trimmed();
    return limpo.isEmpty() ? padrao : limpo;
}

QString PastaPrivada()
{
    // QTemporaryDir makes the folder with mode 0700; it goes with the process.
    static QTemporaryDir pasta(QDir::cleanPath(PastaTemporaria()) + QStringLiteral("/torka-pecuarista-XXXXXX"));
    // The folder is made once, on the first call. If that failed, later calls raise the same error
    // without trying again.
    if (!pasta.isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta de trabalho."));
    return pasta.path() + u'/';
}

QString GravaArquivoPrivado(const QString& nome, const QByteArray& bytes)
{
    const QString caminho = PastaPrivada() + NomeArquivoSeguro(nome);
    QSaveFile arquivo(caminho);
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed or
    // short write leaves no partial file under the name. A file already there with that name is
    // replaced.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() || !arquivo.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QFileInfo(caminho).fileName()));
    return caminho;
}

QString ExtensaoPdfOuImagem(const QByteArray& bytes)
{
    // The TIFF entries give their length because they contain a zero byte, where a view made from
    // a plain literal would end.
    static const QByteArrayView kAssinaturas[][2] = {
        {"%PDF-", "pdf"},   {"\x89PNG\r\n\x1a\n", "png"}, {"\xff\xd8\xff", "jpg"},
        {"GIF87a", "gif"},  {"GIF89a", "gif"},            {"BM", "bmp"},
        {QByteArrayView("II*\0", 4), "tif"}, {QByteArrayView("MM\0*", 4), "tif"},
    };
    for (const auto& [inicio, extensao] : kAssinaturas)
        if (bytes.startsWith(inicio))
            return QString::fromLatin1(extensao);
    return QString();
}

QString BaixaArquivoRetorno(const QString& url, const QString& nome, const net::Transport& envia)
{
    const QUrl endereco(url.trimmed());
    if (!endereco.isValid() || (endereco.scheme() != u"http" && endereco.scheme() != u"https") || endereco.host().isEmpty())
        throw Exception(QStringLiteral("Endereço do arquivo de retorno inválido."));
    net::HttpRequest pedido;
    pedido.url = endereco.toString();
    // The limit is 50 * 1024 * 1024 = 52,428,800 bytes.
    pedido.maxAnswerBytes = 50 * 1024 * 1024;
    const net::HttpResponse resposta = envia(pedido);
    if (!resposta.IsSuccess())
        throw Exception(QStringLiteral("Arquivo de retorno não obtido (HTTP %1).").arg(resposta.status));
    const QString extensao = ExtensaoPdfOuImagem(resposta.body);
    if (extensao.isEmpty())
        throw Exception(QStringLiteral("O arquivo de retorno não é um PDF nem uma imagem."));
    QString seguro = NomeArquivoSeguro(nome, QStringLiteral("retorno"));
    const QFileInfo info(seguro);
    const QString atual = info.suffix().toLower();
    // The comparison ignores case and accepts the longer spellings: "foto.JPEG" holding a JPEG
    // keeps its name. "nota.txt" holding a PDF becomes "nota.pdf", and "retorno" becomes
    // "retorno.pdf".
    const bool mesmaFamilia = atual == extensao || (extensao == u"jpg" && atual == u"jpeg") || (extensao == u"tif" && atual == u"tiff");
    if (!mesmaFamilia)
        seguro = (info.suffix().isEmpty() ? seguro : info.completeBaseName()) + u'.' + extensao;
    return GravaArquivoPrivado(seguro, resposta.body);
}

} // namespace torka::registry
