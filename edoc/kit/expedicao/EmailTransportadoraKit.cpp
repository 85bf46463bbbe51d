#include "edoc/kit/expedicao/EmailTransportadoraKit.h"

#include "edoc/server/ClienteManager.h"
#include "edoc/server/faturamento/EmailsFaturamento.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace torka::edoc::expedicao {

namespace {

QString campo(const db::Dataset& d, const char* nome)
{
    const db::Field* f = d.FindField(QString::fromLatin1(nome));
    return f ? f->AsString() : QString();
}

QString digitos(const QString& chave)
{
    QString r;
    for (const QChar c : chave)
        if (c.isDigit() && c.unicode() < 128)
            r += c;
    return r;
}

void gravaPrivado(const QString& caminho, const QByteArray& conteudo)
{
    QFile::remove(caminho);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(conteudo) != conteudo.size() || !f.flush())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()).toStdString());
}

notificacao::TAnexo anexo(const QString& caminho)
{
    notificacao::TAnexo a;
    a.nomeArquivo = QFileInfo(caminho).fileName();
    a.caminhoArquivo = caminho;
    return a;
}

// The files of one key of the notice, when the key is in the selection.
void anexosDaNota(db::Dataset& selecao, const QString& chave, const QString& pasta, const ExportaDanfe& exportaDanfe,
                  QList<notificacao::TAnexo>& r)
{
    const QString nome = digitos(chave);
    if (nome.isEmpty())
        return;
    bool achou = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        if (campo(selecao, "chave_acesso").trimmed() == chave.trimmed()) {
            achou = true;
            break;
        }
    if (!achou)
        return;
    const QString xml = campo(selecao, "arquivo_nfe");
    const QString arquivoXml = pasta + nome + QStringLiteral(".xml");
    const QString arquivoPdf = pasta + nome + QStringLiteral(".pdf");
    gravaPrivado(arquivoXml, xml.toUtf8());
    r << anexo(arquivoXml);
    if (exportaDanfe) {
        QFile::remove(arquivoPdf);
        exportaDanfe(xml, arquivoPdf);
        QFile::setPermissions(arquivoPdf, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        r << anexo(arquivoPdf);
    }
}

} // namespace

QList<notificacao::TAnexo> anexosNotasSelecao(db::Dataset& selecao, const QStringList& chaves, const ExportaDanfe& exportaDanfe)
{
    QList<notificacao::TAnexo> r;
    const QString pasta = ClienteManager::GetNomeDiretorioTemp();
    try {
        for (const QString& chave : chaves)
            anexosDaNota(selecao, chave, pasta, exportaDanfe, r);
    } catch (...) {
        for (const notificacao::TAnexo& a : r)
            QFile::remove(a.caminhoArquivo.AsString());
        throw;
    }
    return r;
}

void EnviarEmailTransportadora(db::Dataset& selecao, const ExportaDanfe& exportaDanfe,
                               const std::function<void(const QString& texto, const QColor& cor)>& exibirLog)
{
    faturamento::EmailsFaturamento emails;
    emails.exibirLog = exibirLog;
    emails.anexosDoAviso = [&selecao, &exportaDanfe](const QStringList& chaves) {
        return anexosNotasSelecao(selecao, chaves, exportaDanfe);
    };
    emails.EnviarEmailTransportadora(selecao);
}

} // namespace torka::edoc::expedicao
