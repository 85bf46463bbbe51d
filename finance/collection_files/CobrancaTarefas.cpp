#include "finance/collection_files/CobrancaTarefas.h"

#include "finance/boletos/engine/gbCobranca.h"
#include "finance/boletos/engine/gbConfereTitulo.h"
#include "finance/boletos/engine/gbTituloJson.h"
#include "finance/collection_files/ArquivosCobranca.h"
#include "finance/file_layouts/RunOwner.h"
#include "finance/file_layouts/SafeFiles.h"
#include "platform/values/Exceptions.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>

namespace torka::cobranca {

using namespace boletos;

namespace {

[[noreturn]] void uso(const QString& motivo)
{
    throw Exception(motivo + QStringLiteral(
        "\nuso: cobranca remessa BANCO TITULOS.json PASTA [--layout 240|400] [--numero N] "
        "[--data dd/mm/aaaa] [--teste]\n     cobranca retorno ARQUIVO"));
}

// The remittances of a day in the folder are "COB<banco>_<aaaammdd>_<número>.REM";
// the next free number is one more than the largest there (1 on a new day).
QString nomeDaRemessa(const QDir& pasta, const QString& prefixo, int numero)
{
    return pasta.filePath(prefixo + QStringLiteral("%1.REM").arg(numero, 6, 10, QLatin1Char('0')));
}

int proximoNumeroDoDia(const QDir& pasta, const QString& prefixo)
{
    const QRegularExpression nome(QStringLiteral("^%1(\\d{6})\\.REM$").arg(QRegularExpression::escape(prefixo)),
                                  QRegularExpression::CaseInsensitiveOption);
    int maior = 0;
    for (const QString& arquivo : pasta.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = nome.match(arquivo);
        if (m.hasMatch())
            maior = std::max(maior, m.captured(1).toInt());
    }
    return maior + 1;
}

// The temporary file of a run goes with it, whatever way the run ends.
struct ArquivoTemporario {
    QString caminho;
    ~ArquivoTemporario() { QFile::remove(caminho); }
};

// The titles of the job's JSON list read again for each use (checks, file, report), with
// the bank of the command line for those that name none: a remittance of 100,000 titles
// holds one or two at a time instead of all of them.
class TitulosDoArquivo : public TgbFonteTitulos {
public:
    TitulosDoArquivo(const TgbTitulosJson& json, const QString& banco) : fJson(json), fBanco(banco) {}
    int Quantidade() const override { return fJson.Quantidade(); }
    const TgbTitulo& Titulo(int i) override
    {
        if (i == 0) {
            if (!fPrimeiro)
                fPrimeiro = ler(0);
            return *fPrimeiro;
        }
        fAtual = ler(i);
        return *fAtual;
    }
    // Null when the object must be read with the whole text after all.
    std::unique_ptr<TgbTitulo> ler(int i) const
    {
        std::unique_ptr<TgbTitulo> t = fJson.Ler(i);
        if (t) {
            TgbBanco& b = t->Cedente.ContaBancaria.Banco;
            if (b.Codigo().isEmpty())
                b.setCodigo(fBanco);
        }
        return t;
    }

private:
    const TgbTitulosJson& fJson;
    QString fBanco;
    std::unique_ptr<TgbTitulo> fPrimeiro, fAtual;
};

// Reads and checks every title once: raises what reading the whole list raises, and
// keeps the checks' refusals for the moment the whole list's road would check it.
// False when a title must be read with the whole text after all.
bool lidos(TitulosDoArquivo& titulos, ConferenciaRemessa& conferencia, QString& bancoPrimeiro)
{
    for (int i = 0; i < titulos.Quantidade(); ++i) {
        const std::unique_ptr<TgbTitulo> t = titulos.ler(i);
        if (!t)
            return false;
        if (i == 0)
            bancoPrimeiro = t->CodigoBancoCedente();
        conferencia.Titulo(i, *t);
    }
    return true;
}

// The titles of the JSON file: mapped when it can be (its bytes are then the system's
// cached copy of the file), read otherwise.
struct TextoDosTitulos {
    QFile arquivo;
    QByteArray texto;
    uchar* mapa = nullptr;
    explicit TextoDosTitulos(const QString& caminho) : arquivo(caminho)
    {
        if (!arquivo.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, arquivo.errorString()));
        if (arquivo.size() > 0)
            mapa = arquivo.map(0, arquivo.size());
        texto = mapa ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapa), arquivo.size()) : arquivo.readAll();
    }
    ~TextoDosTitulos()
    {
        if (mapa)
            arquivo.unmap(mapa);
    }
};

void relatorio(const TgbCobranca& c, const SaidaCobranca& saida)
{
    c.GerarRelatorio([&saida](const QString& linha) { saida.Linha(linha.endsWith(u'\n') ? linha.chopped(1) : linha); });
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
    bool numeroInformado = false;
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
            numeroInformado = true;
            if (!ok || c.NumeroArquivo < 0 || c.NumeroArquivo > 999999)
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

    const TextoDosTitulos texto(argumentos[1]);
    const TgbTitulosJson json(texto.texto);
    TitulosDoArquivo fonte(json, banco.Codigo());
    ConferenciaRemessa conferencia;
    QString bancoPrimeiro;
    if (json.EmPartes() && json.Quantidade() > 0 && lidos(fonte, conferencia, bancoPrimeiro)) {
        if (bancoPrimeiro != banco.Codigo())
            throw Exception(QStringLiteral("O primeiro título é do banco %1, não do banco %2").arg(bancoPrimeiro, banco.Codigo()));
        c.FonteRemessa = &fonte;
    } else {
        LerTitulosJson(texto.texto, c.Titulos);
        for (int i = 0; i < c.Titulos.Count(); ++i) {
            TgbBanco& b = c.Titulos.GetItem(i).Cedente.ContaBancaria.Banco;
            if (b.Codigo().isEmpty())
                b.setCodigo(banco.Codigo());
        }
        if (c.Titulos.Count() > 0 && c.Titulos.GetItem(0).CodigoBancoCedente() != banco.Codigo())
            throw Exception(QStringLiteral("O primeiro título é do banco %1, não do banco %2")
                                .arg(c.Titulos.GetItem(0).CodigoBancoCedente(), banco.Codigo()));
    }

    // A new file each time, never replacing one: the file is written under a
    // temporary name, synced and only then given its name, which fails when
    // that name exists. A run that loses the name to another takes the next
    // free number of the day (its file carries its number, so it is written
    // again); with --numero it is refused.
    const QString prefixo = QStringLiteral("COB%1_%2_").arg(
        banco.Codigo(), c.DataArquivo.toQDate().toString(QStringLiteral("yyyyMMdd")));
    if (!numeroInformado)
        c.NumeroArquivo = proximoNumeroDoDia(pasta, prefixo);
    ArquivoTemporario temporario{layouts::temporaryFileFor(pasta.path(), prefixo + QStringLiteral("REM"))};
    QString destino;
    for (;;) {
        destino = nomeDaRemessa(pasta, prefixo, c.NumeroArquivo);
        if (numeroInformado && QFileInfo::exists(destino))
            throw Exception(QStringLiteral("O arquivo %1 já existe; use outro --numero").arg(destino));
        c.NomeArquivo = temporario.caminho;
        QFile::remove(temporario.caminho);
        if (c.FonteRemessa)
            conferencia.Conclui();  // where GerarRemessa checks titles it holds
        if (!c.GerarRemessa())
            throw Exception(QStringLiteral("O banco %1 não gera arquivo remessa deste layout").arg(banco.Codigo()));
        QFile escrito(temporario.caminho);
        if (!escrito.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(temporario.caminho, escrito.errorString()));
        layouts::syncFile(escrito);
        escrito.close();
        layouts::testPoint("remessa-gravada");
        if (layouts::publishWithoutReplacing(temporario.caminho, destino))
            break;
        if (numeroInformado)
            throw Exception(QStringLiteral("O arquivo %1 já existe; use outro --numero").arg(destino));
        c.NumeroArquivo = std::max(c.NumeroArquivo + 1, proximoNumeroDoDia(pasta, prefixo));
        if (c.NumeroArquivo > 999999)
            throw Exception(QStringLiteral("Não há mais números de arquivo livres para o dia na pasta %1").arg(pasta.path()));
    }
    c.NomeArquivo = destino;
    saida.Linha(QStringLiteral("Arquivo remessa: %1").arg(c.NomeArquivo));
    saida.Linha(QStringLiteral("%1 título(s)").arg(c.QuantidadeRemessa()));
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
