#include "finance/collection_files/CobrancaTarefas.h"

#include "finance/boletos/engine/gbCobranca.h"
#include "finance/boletos/engine/gbConfereTitulo.h"
#include "finance/boletos/engine/gbTituloJson.h"
#include "finance/collection_files/ArquivosCobranca.h"
#include "finance/collection_files/BlocosUtf8Guardados.h"
#include "core/run_claims/RunOwner.h"
#include "finance/file_layouts/SafeFiles.h"
#include "platform/values/Exceptions.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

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

// The report's title blocks, made while the file is written: a title the rule reads
// for the file gives its block there and then, so the report after the file needs no
// third reading of the titles (reading them is most of a remittance). The blocks wait
// in a temporary file, a title's lines in one record of lines, each its length and its
// UTF-16 characters as they are (a line may hold line breaks; no encoding there and
// back, so a block gives exactly the lines it was made of). A line equal to the line in
// the same place of the block before (the assignor's lines, the labels of a file's
// titles) is kept as a mark only: most of a block repeats the one before, and the
// temporary file was most of a remittance's writing to disk. Blocks are made in the
// titles' order only: a
// rule that reads them otherwise leaves the blocks incomplete, and the report then
// reads the titles again.
//
// For a job that prints UTF-8 lines (SaidaCobranca::LinhasUtf8) the blocks are kept as
// those bytes instead, written straight from the titles (TgbCobranca::BlocoRelatorioUtf8)
// into a BlocosUtf8Guardados and handed on in large pieces: no text a line, no line read
// back to be encoded, and no temporary file unless the report is very large.
class BlocosDoRelatorio {
public:
    explicit BlocosDoRelatorio(bool utf8) : fUtf8(utf8) {}
    bool Utf8() const { return fUtf8; }
    // A new writing of the file: the blocks of an earlier one go.
    void Recomeca()
    {
        fProximo = 0;
        if (fUtf8) {
            fGuardados.Recomeca();
            fBom = true;
            return;
        }
        fAnteriores.clear();
        fBom = fArquivo.isOpen() ? fArquivo.resize(0) && fArquivo.seek(0) : fArquivo.open();
    }
    void Lido(int i, const TgbTitulo& t)
    {
        if (!fBom || i != fProximo)
            return;
        if (fUtf8) {
            lidoUtf8(t);
            return;
        }
        fRegistro.truncate(0);  // keeps its room for the next block
        fLinhas.clear();
        try {
            TgbCobranca::BlocoRelatorio(t, [this](const QString& linha) {
                const std::size_t lugar = fLinhas.size();
                fLinhas.push_back(linha);
                if (lugar < fAnteriores.size() && fAnteriores[lugar] == linha) {
                    fRegistro.append(reinterpret_cast<const char*>(&ComoAntes), sizeof ComoAntes);
                    return;
                }
                const quint32 tamanho = static_cast<quint32>(linha.size());
                fRegistro.append(reinterpret_cast<const char*>(&tamanho), sizeof tamanho)
                    .append(reinterpret_cast<const char*>(linha.constData()), linha.size() * qsizetype(sizeof(QChar)));
            });
        } catch (const std::exception&) {
            // The report's own reading of the titles meets it again, where it always did.
            fBom = false;
            return;
        }
        const quint32 tamanho = static_cast<quint32>(fRegistro.size());
        fBom = fArquivo.write(reinterpret_cast<const char*>(&tamanho), sizeof tamanho) == sizeof tamanho &&
               fArquivo.write(fRegistro) == fRegistro.size();
        fAnteriores.swap(fLinhas);
        ++fProximo;
    }
    bool Completos(int quantidade) const { return fBom && fProximo == quantidade; }
    // The blocks' UTF-8 lines, in pieces of about a megabyte; false when the file cannot
    // be read back (nothing more is handed on then).
    bool EntregaUtf8(const std::function<void(QByteArrayView)>& linhas) { return fGuardados.Entrega(linhas); }
    // Every block's lines, in order; false when the file cannot be read back (nothing
    // is handed on then).
    bool Entrega(const std::function<void(const QString&)>& linha)
    {
        if (!fArquivo.flush() || !fArquivo.seek(0))
            return false;
        std::vector<QString> anteriores, linhas;  // the lines of the block before, of this one
        for (int i = 0; i < fProximo; ++i) {
            quint32 tamanho = 0;
            if (fArquivo.read(reinterpret_cast<char*>(&tamanho), sizeof tamanho) != sizeof tamanho)
                return false;
            const QByteArray registro = fArquivo.read(tamanho);
            if (registro.size() != static_cast<qsizetype>(tamanho))
                return false;
            linhas.clear();
            for (qsizetype at = 0; at + static_cast<qsizetype>(sizeof tamanho) <= registro.size();) {
                quint32 n = 0;
                std::memcpy(&n, registro.constData() + at, sizeof n);
                at += sizeof n;
                if (n == ComoAntes) {
                    if (linhas.size() >= anteriores.size())
                        return false;
                    linhas.push_back(anteriores[linhas.size()]);
                } else {
                    const qsizetype bytes = static_cast<qsizetype>(n) * qsizetype(sizeof(QChar));
                    if (at + bytes > registro.size())
                        return false;
                    QString texto(static_cast<qsizetype>(n), Qt::Uninitialized);
                    std::memcpy(texto.data(), registro.constData() + at, static_cast<std::size_t>(bytes));
                    linhas.push_back(std::move(texto));
                    at += bytes;
                }
                linha(linhas.back());
            }
            anteriores.swap(linhas);
        }
        return true;
    }

private:
    void lidoUtf8(const TgbTitulo& t)
    {
        fBloco.truncate(0);  // keeps its room
        try {
            TgbCobranca::BlocoRelatorioUtf8(t, fBloco, &fMemoria);
        } catch (const std::exception&) {
            // The report's own reading of the titles meets it again, where it always did.
            fBom = false;
            return;
        }
        fBom = fGuardados.Guarda(fBloco);  // gives fBloco back empty
        ++fProximo;
    }

    // The mark of a line kept as the one in its place of the block before (no line is
    // this long).
    static constexpr quint32 ComoAntes = 0xFFFFFFFF;
    const bool fUtf8;
    QByteArray fBloco;  // room for the UTF-8 block of the title read
    TgbCobranca::MemoriaBlocosUtf8 fMemoria;
    BlocosUtf8Guardados fGuardados;
    QTemporaryFile fArquivo;
    QByteArray fRegistro;
    std::vector<QString> fLinhas, fAnteriores;  // the lines of this block, of the one before
    int fProximo = 0;
    bool fBom = false;
};

// A title of the list that only the whole text reads (TgbTitulosJson::Ler gave null):
// the job then reads the list whole, as it does a text that is not a plain list.
struct LeituraInteira {};

// The bank's rule stopped at a title once a check has refused one: the run ends with a
// refusal whatever the rule does, so its records are not made. GerarRemessa then asks
// Confere, which reads and checks the rest and raises the refusal that comes first.
struct RemessaRecusada {};

// The titles of the job's JSON list read again for each use (file, report), with the
// bank of the command line for those that name none: a remittance of 100,000 titles
// holds one or two at a time instead of all of them. The checks are made as the bank's
// rule reads the titles for the file, so a list is read once to be checked and written;
// Confere then reads and checks, in order, whatever titles the rule did not reach (it
// refused one, or read them otherwise), so what is refused, and which refusal comes
// first, is what a reading and checking of every title before the file gives.
class TitulosDoArquivo : public TgbFonteTitulos {
public:
    TitulosDoArquivo(const TgbTitulosJson& json, const QString& banco) : fJson(json), fBanco(banco)
    {
        fConferencia.Reserva(json.Quantidade());
    }
    int Quantidade() const override { return fJson.Quantidade(); }
    const TgbTitulo& Titulo(int i) override
    {
        if (fNaRegra && fConferencia.Recusada())
            throw RemessaRecusada{};
        const TgbTitulo& t = i == 0 ? primeiro() : *(fAtual = ler(i));
        if (i == fConferidos)
            confere(t);
        if (fBlocos)
            fBlocos->Lido(i, t);
        return t;
    }
    void Confere() override
    {
        LeRestantes();
        fConferencia.Conclui();
    }
    // Reads and checks the titles not yet checked: raises what reading them raises.
    void LeRestantes()
    {
        while (fConferidos < Quantidade())
            confere(*ler(fConferidos));
    }
    // From here on the titles are read by the bank's rule: they leave their report
    // blocks in Blocos, and a refusal the checks have met stops the rule.
    void ParaARegra(BlocosDoRelatorio* blocos)
    {
        fBlocos = blocos;
        fNaRegra = true;
    }

private:
    // A new title; raises LeituraInteira when the object must be read with the whole
    // text after all.
    std::unique_ptr<TgbTitulo> ler(int i) const
    {
        std::unique_ptr<TgbTitulo> t = fJson.Ler(i);
        if (!t)
            throw LeituraInteira{};
        TgbBanco& b = t->Cedente.ContaBancaria.Banco;
        if (b.Codigo().isEmpty())
            b.setCodigo(fBanco);
        return t;
    }
    const TgbTitulo& primeiro()
    {
        if (!fPrimeiro)
            fPrimeiro = ler(0);
        return *fPrimeiro;
    }
    void confere(const TgbTitulo& t) { fConferencia.Titulo(fConferidos++, t); }

    const TgbTitulosJson& fJson;
    QString fBanco;
    std::unique_ptr<TgbTitulo> fPrimeiro, fAtual;
    BlocosDoRelatorio* fBlocos = nullptr;
    bool fNaRegra = false;
    ConferenciaRemessa fConferencia;
    int fConferidos = 0;  // the titles checked, the first ones in order
};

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

// A new file each time, never replacing one: the file is written under a temporary
// name, synced and only then given its name, which fails when that name exists. A run
// that loses the name to another takes the next free number of the day (its file carries
// its number, so it is written again); with --numero it is refused, once LeTitulos has
// raised what reading the titles raises. Gives the file's name.
QString gravaRemessa(TgbCobranca& c, const QString& banco, const QDir& pasta, const QString& prefixo,
                     bool numeroInformado, BlocosDoRelatorio& blocos, const std::function<void()>& leTitulos)
{
    auto existe = [&](const QString& destino) {
        leTitulos();
        throw Exception(QStringLiteral("O arquivo %1 já existe; use outro --numero").arg(destino));
    };
    if (!numeroInformado)
        c.NumeroArquivo = proximoNumeroDoDia(pasta, prefixo);
    ArquivoTemporario temporario{layouts::temporaryFileFor(pasta.path(), prefixo + QStringLiteral("REM"))};
    for (;;) {
        const QString destino = nomeDaRemessa(pasta, prefixo, c.NumeroArquivo);
        if (numeroInformado && QFileInfo::exists(destino))
            existe(destino);
        c.NomeArquivo = temporario.caminho;
        QFile::remove(temporario.caminho);
        blocos.Recomeca();
        if (!c.GerarRemessa())
            throw Exception(QStringLiteral("O banco %1 não gera arquivo remessa deste layout").arg(banco));
        QFile escrito(temporario.caminho);
        if (!escrito.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(temporario.caminho, escrito.errorString()));
        layouts::syncFile(escrito);
        escrito.close();
        layouts::testPoint("remessa-gravada");
        if (layouts::publishWithoutReplacing(temporario.caminho, destino))
            return destino;
        if (numeroInformado)
            existe(destino);
        c.NumeroArquivo = std::max(c.NumeroArquivo + 1, proximoNumeroDoDia(pasta, prefixo));
        if (c.NumeroArquivo > 999999)
            throw Exception(QStringLiteral("Não há mais números de arquivo livres para o dia na pasta %1").arg(pasta.path()));
    }
}

void relatorio(const TgbCobranca& c, const SaidaCobranca& saida, BlocosDoRelatorio* blocos = nullptr)
{
    const auto linha = [&saida](const QString& l) { saida.Linha(l.endsWith(u'\n') ? l.chopped(1) : l); };
    if (blocos && blocos->Completos(c.QuantidadeRemessa())) {
        c.CabecalhoRelatorio(linha);
        if (blocos->Utf8() ? blocos->EntregaUtf8(saida.LinhasUtf8) : blocos->Entrega(linha))
            return;
        throw Exception(QStringLiteral("Não foi possível ler o relatório dos títulos do arquivo temporário"));
    }
    c.GerarRelatorio(linha);
}

} // namespace

namespace {

// The remittance of the titles whose JSON text `leTitulos` gives (read once the command
// line is checked); the arguments as the job's.
void gerarRemessa(const QStringList& argumentos, const std::function<QByteArray()>& leTitulos, const SaidaCobranca& saida);

} // namespace

void GerarRemessaDeTitulos(const QStringList& argumentos, const SaidaCobranca& saida)
{
    std::optional<TextoDosTitulos> texto;
    gerarRemessa(argumentos, [&] { return texto.emplace(argumentos[1]).texto; }, saida);
}

void GerarRemessaDeJson(const QStringList& argumentos, const QByteArray& titulos, const SaidaCobranca& saida)
{
    gerarRemessa(argumentos, [&titulos] { return titulos; }, saida);
}

namespace {

void gerarRemessa(const QStringList& argumentos, const std::function<QByteArray()>& leTitulos, const SaidaCobranca& saida)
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

    const QString prefixo = QStringLiteral("COB%1_%2_").arg(
        banco.Codigo(), c.DataArquivo.toQDate().toString(QStringLiteral("yyyyMMdd")));
    const QByteArray titulos = leTitulos();
    const TgbTitulosJson json(titulos);
    TitulosDoArquivo fonte(json, banco.Codigo());
    BlocosDoRelatorio blocos(static_cast<bool>(saida.LinhasUtf8));
    QString destino;
    bool emPartes = json.EmPartes() && json.Quantidade() > 0;
    if (emPartes) {
        // Whatever reading the titles raises comes first, then the first title's bank,
        // then a file that exists, then the checks and the rule (GerarRemessa). A list
        // whose records the layout cannot number is refused before that, at once: what the
        // rest of its titles hold changes nothing.
        try {
            c.FonteRemessa = &fonte;
            const QString bancoPrimeiro = fonte.Titulo(0).CodigoBancoCedente();
            if (bancoPrimeiro == banco.Codigo())
                ConfereNumeracaoRemessa(banco.Codigo(), c);
            if (bancoPrimeiro != banco.Codigo()) {
                fonte.LeRestantes();
                throw Exception(QStringLiteral("O primeiro título é do banco %1, não do banco %2").arg(bancoPrimeiro, banco.Codigo()));
            }
            fonte.ParaARegra(&blocos);
            destino = gravaRemessa(c, banco.Codigo(), pasta, prefixo, numeroInformado, blocos, [&fonte] { fonte.LeRestantes(); });
        } catch (const LeituraInteira&) {
            c.FonteRemessa = nullptr;
            emPartes = false;
        }
    }
    if (!emPartes) {
        LerTitulosJson(titulos, c.Titulos);
        for (int i = 0; i < c.Titulos.Count(); ++i) {
            TgbBanco& b = c.Titulos.GetItem(i).Cedente.ContaBancaria.Banco;
            if (b.Codigo().isEmpty())
                b.setCodigo(banco.Codigo());
        }
        if (c.Titulos.Count() > 0 && c.Titulos.GetItem(0).CodigoBancoCedente() != banco.Codigo())
            throw Exception(QStringLiteral("O primeiro título é do banco %1, não do banco %2")
                                .arg(c.Titulos.GetItem(0).CodigoBancoCedente(), banco.Codigo()));
        destino = gravaRemessa(c, banco.Codigo(), pasta, prefixo, numeroInformado, blocos, [] {});
    }
    c.NomeArquivo = destino;
    saida.Linha(QStringLiteral("Arquivo remessa: %1").arg(c.NomeArquivo));
    saida.Linha(QStringLiteral("%1 título(s)").arg(c.QuantidadeRemessa()));
    relatorio(c, saida, c.FonteRemessa ? &blocos : nullptr);
}

} // namespace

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
