#include "finance/collection_files/CobrancaTarefas.h"

#include "finance/boletos/engine/gbCobranca.h"
#include "finance/boletos/engine/gbTituloJson.h"
#include "finance/collection_files/ArquivosCobranca.h"
#include "platform/values/Exceptions.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace torka::cobranca {

using namespace boletos;

namespace {

[[noreturn]] void uso(const QString& motivo)
{
    throw Exception(motivo + QStringLiteral(
        "\nuso: cobranca remessa BANCO TITULOS.json PASTA [--layout 240|400] [--numero N] "
        "[--data dd/mm/aaaa] [--teste]\n     cobranca retorno ARQUIVO"));
}

void relatorio(const TgbCobranca& c, const SaidaCobranca& saida)
{
    for (const QString& linha : c.GerarRelatorio())
        saida.Linha(linha.endsWith(u'\n') ? linha.chopped(1) : linha);
}

} // namespace

void GerarRemessaDeTitulos(const QStringList& argumentos, const SaidaCobranca& saida)
{
    RegistrarArquivosCobrancaBancos();
    if (argumentos.size() < 3)
        uso(QStringLiteral("Faltam argumentos."));
    TgbBanco banco;
    banco.setCodigo(argumentos[0]);
    if (banco.Codigo().isEmpty())
        uso(QStringLiteral("Banco inválido: %1").arg(argumentos[0]));
    const QDir pasta(argumentos[2]);
    if (!QFileInfo(argumentos[2]).isDir())
        throw Exception(QStringLiteral("A pasta %1 não existe").arg(argumentos[2]));

    TgbCobranca c;
    c.DataArquivo = DateTime::now();
    c.NumeroArquivo = 1;
    for (int i = 3; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        auto valor = [&]() -> QString {
            if (i + 1 >= argumentos.size())
                uso(QStringLiteral("Falta o valor de %1.").arg(a));
            return argumentos[++i];
        };
        if (a == u"--teste") {
            c.TipoMovimento = TTipoMovimento::tmRemessaTeste;
        } else if (a == u"--layout") {
            const QString l = valor();
            if (l == u"240")
                c.LayoutArquivo = TLayoutArquivo::laCNAB240;
            else if (l == u"400")
                c.LayoutArquivo = TLayoutArquivo::laCNAB400;
            else
                uso(QStringLiteral("Layout inválido: %1").arg(l));
        } else if (a == u"--numero") {
            bool ok = false;
            c.NumeroArquivo = valor().toInt(&ok);
            if (!ok || c.NumeroArquivo < 0)
                uso(QStringLiteral("Número de arquivo inválido: %1").arg(argumentos[i]));
        } else if (a == u"--data") {
            const QDate d = QDate::fromString(valor(), QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                uso(QStringLiteral("Data inválida: %1").arg(argumentos[i]));
            c.DataArquivo = DateTime::fromQDateTime(QDateTime(d, QDateTime::currentDateTime().time()));
        } else {
            uso(QStringLiteral("Opção desconhecida: %1").arg(a));
        }
    }

    QFile titulos(argumentos[1]);
    if (!titulos.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(argumentos[1], titulos.errorString()));
    LerTitulosJson(titulos.readAll(), c.Titulos);
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        TgbBanco& b = c.Titulos.GetItem(i).Cedente.ContaBancaria.Banco;
        if (b.Codigo().isEmpty())
            b.setCodigo(banco.Codigo());
    }
    if (c.Titulos.Count() > 0 && c.Titulos.GetItem(0).CodigoBancoCedente() != banco.Codigo())
        throw Exception(QStringLiteral("O primeiro título é do banco %1, não do banco %2")
                            .arg(c.Titulos.GetItem(0).CodigoBancoCedente(), banco.Codigo()));

    // A new file each time: an earlier remittance of the folder is never replaced.
    c.NomeArquivo = pasta.filePath(QStringLiteral("COB%1_%2_%3.REM")
                                       .arg(banco.Codigo(), c.DataArquivo.toQDate().toString(QStringLiteral("yyyyMMdd")))
                                       .arg(c.NumeroArquivo, 6, 10, QLatin1Char('0')));
    if (QFileInfo::exists(c.NomeArquivo))
        throw Exception(QStringLiteral("O arquivo %1 já existe; use outro --numero").arg(c.NomeArquivo));
    if (!c.GerarRemessa())
        throw Exception(QStringLiteral("O banco %1 não gera arquivo remessa deste layout").arg(banco.Codigo()));
    saida.Linha(QStringLiteral("Arquivo remessa: %1").arg(c.NomeArquivo));
    saida.Linha(QStringLiteral("%1 título(s)").arg(c.Titulos.Count()));
    relatorio(c, saida);
}

void LerRetornoDeCobranca(const QStringList& argumentos, const SaidaCobranca& saida)
{
    RegistrarArquivosCobrancaBancos();
    if (argumentos.size() != 1)
        uso(QStringLiteral("Informe o arquivo de retorno."));
    TgbCobranca c;
    c.NomeArquivo = argumentos[0];
    if (!c.LerRetorno())
        throw Exception(QStringLiteral("O arquivo %1 não foi lido: o banco do arquivo não processa retornos "
                                       "de cobrança, ou o arquivo tem menos de três linhas")
                            .arg(c.NomeArquivo));
    for (const QString& aviso : c.Avisos)
        saida.Aviso(aviso);
    for (int i = 0; i < c.Titulos.Count(); ++i)
        saida.Linha(QStringLiteral("Título %1: %2")
                        .arg(i + 1)
                        .arg(QString::fromUtf8(QJsonDocument(TituloParaJson(c.Titulos.GetItem(i))).toJson(QJsonDocument::Compact))));
    relatorio(c, saida);
}

} // namespace torka::cobranca
