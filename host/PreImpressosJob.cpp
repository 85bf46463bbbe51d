// The pre-printed prints, without a display: `torka-host imprime EXPORT NOTAS ARQUIVO` runs
// one of the library's pre-printed boleto or duplicata exports for the invoices given by
// key (SEQUENCIAL_NOTA_SAIDA, comma-separated) and writes what would go to the printer into
// ARQUIVO: the text pages (separated by form feeds) of the boleto forms and of the Ostrevina
// duplicata, the raw bytes of the Grandvelle duplicata. The set-up dialog counts as
// confirmed, so the titles are marked as after a real print. Exit code 0 when printed, 1
// when the library refused, 2 for a wrong command line.
//
// The Boletos and Duplicatas menus of the main window run the same exports for invoices
// asked for and show the pages in the text preview.
#include "platform/host_forms/FormImpressaoDuplicata.h"
#include "platform/text_printer/TRDprint.h"
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "host/HostSession.h"
#include "host/JobArguments.h"
#include "host/U_Escolha_Documentos.h"
#include "library/ExportCatalog.h"
#include "library/Exports.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text_printer/TextPrinters.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Variant.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <functional>
#include <vector>

namespace torka::host {

namespace {

using boletos::preimpresso::FormImpressaoDuplicata;
using boletos::preimpresso::TRDprint;

const QString kAliasImpressos = QStringLiteral("Host_Base");

// The columns every boleto form reads, one row per open title of the listed invoices;
// :PRIMEIRO is the nosso número drawn for the first.
const QString kTitulosBoleto = QStringLiteral(
    "SELECT :PRIMEIRO numero_primeiro_boleto, t.sequencial_titulo_receber, t.numero_titulo, t.data_emissao, t.data_vencimento, t.valor, "
    "t.mora_diaria, t.desconto valor_desconto, t.data_desconto, "
    "(SELECT MAX(p.valor_minimo_boleto) FROM TORKA_VEN.PARAMETROS p WHERE p.codigo_empresa = t.codigo_empresa) "
    "valor_minimo_boleto, (SELECT MAX(p.taxa_adicional) FROM TORKA_VEN.PARAMETROS p "
    "WHERE p.codigo_empresa = t.codigo_empresa) taxa_adicional, ec.descricao observacao_especie, NVL(t.mora_diaria, 0) / NULLIF(t.valor, 0) mora, "
    "(SELECT MAX(e.cgc) FROM TORKA_FIS.EMPRESA e WHERE e.codigo_empresa = t.codigo_empresa) cnpj, "
    "c.razao_social || ' - ' || c.cgc nome_cgc_cliente, c.razao_social, c.cgc cnpj_cliente, "
    "c.endereco || DECODE(c.numero, NULL, NULL, ', ' || c.numero) endereco, c.bairro, c.cep, c.cidade, c.uf, "
    "t.codigo_cliente, t.codigo_representante, t.codigo_cliente || '/' || t.codigo_representante "
    "codigo_cliente_representante "
    "FROM TORKA_FIN.TITULO_RECEBER t JOIN TORKA_FIN.CLIENTE c ON c.codigo_cliente = t.codigo_cliente "
    "LEFT JOIN TORKA_FIN.ESPECIE_COBRANCA ec ON ec.id_especie_cobranca = t.id_especie_cobranca "
    "WHERE t.data_baixa IS NULL AND t.sequencial_titulo_receber IN (SELECT r.sequencial_titulo_receber "
    "FROM TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER r WHERE r.sequencial_nota_saida IN "
    "(SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0)) ORDER BY t.sequencial_titulo_receber");

// The titles of kTitulosBoleto, in its order.
const QString kChavesBoleto = QStringLiteral(
    "SELECT t.sequencial_titulo_receber FROM TORKA_FIN.TITULO_RECEBER t JOIN TORKA_FIN.CLIENTE c ON "
    "c.codigo_cliente = t.codigo_cliente WHERE t.data_baixa IS NULL AND t.sequencial_titulo_receber IN "
    "(SELECT r.sequencial_titulo_receber FROM TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER r WHERE "
    "r.sequencial_nota_saida IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0)) "
    "ORDER BY t.sequencial_titulo_receber");

const library::ExportEntry* impressoDe(const QString& nome)
{
    for (const library::ExportEntry& e : library::kExports)
        if ((e.kind == library::ExportKind::Boleto || e.kind == library::ExportKind::Duplicata) &&
            nome == QLatin1String(e.name.data(), qsizetype(e.name.size())))
            return &e;
    return nullptr;
}

QList<qint64> notasDe(const QString& texto)
{
    QList<qint64> notas;
    for (const QString& n : texto.split(u','))
        notas << positiveNumber(n, QStringLiteral("A nota"), 999999999999999LL);
    return notas;
}

void checkImprimeCommand(const QStringList& args)
{
    requireArgumentCount(args, 3);
    if (!impressoDe(args[0]))
        refuseArguments(QStringLiteral("A função %1 não é uma impressão de boletos ou duplicatas.").arg(shownName(args[0])),
                        true);
    notasDe(args[1]);
    newOutputFile(args[2], QStringLiteral("O arquivo"));
}

void executa(const QString& sql, const QList<std::pair<QString, Variant>>& params = {})
{
    db::Query q(kAliasImpressos);
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : params)
        q.ParamByName(nome).SetValue(valor);
    q.ExecSQL();
}

// The invoices under key 0 and their titles under key 2.
void listaNotas(const QList<qint64>& notas)
{
    executa(QStringLiteral("DELETE FROM TORKA.CLAUSULA_IN WHERE CHAVE IN (0, 2)"));
    for (qint64 n : notas)
        executa(QStringLiteral("INSERT INTO TORKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :N)"),
                {{QStringLiteral("N"), Variant(double(n))}});
    executa(QStringLiteral("INSERT INTO TORKA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 2, r.sequencial_titulo_receber "
                           "FROM TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER r WHERE r.sequencial_nota_saida IN "
                           "(SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0)"));
}

QString duplicatasGrandvelle()
{
    return QStringLiteral(
        "SELECT nf.sequencial_nota_saida, nf.nota_saida, nf.data_emissao, t.sequencial_titulo_receber, "
        "t.numero_titulo, t.valor, t.data_vencimento, c.razao_social, "
        "c.endereco || DECODE(c.numero, NULL, NULL, ', ' || c.numero) endereco, c.cidade descricao, c.uf, c.cep, "
        "c.cgc, c.inscricao_estadual "
        "FROM TORKA_MAT.NOTA_SAIDA nf, TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER r, TORKA_FIN.TITULO_RECEBER t, "
        "TORKA_FIN.CLIENTE c WHERE %1 and t.sequencial_titulo_receber = r.sequencial_titulo_receber "
        "and c.codigo_cliente = t.codigo_cliente and t.data_baixa IS NULL");
}

// The host's duplicata form: its queries on the host's session; the raw file is kept
// instead of going to a queue when the job writes it.
class FormDuplicataHost : public FormImpressaoDuplicata {
public:
    explicit FormDuplicataHost(bool paraArquivo) : paraArquivo_(paraArquivo)
    {
        Q_Duplicata = &duplicata_;
        Q_QuantidadeRomaneio = &quantidade_;
        Q_Observacao = &observacao_;
        Romaneio = &romaneio_;
        SqlBase = duplicatasGrandvelle().arg(QStringLiteral("r.sequencial_nota_saida = nf.sequencial_nota_saida"));
        SqlAlternativo = duplicatasGrandvelle().arg(QStringLiteral("r.sequencial_pedido = nf.sequencial_pedido"));
        quantidade_.SQL().SetText(QStringLiteral("SELECT COUNT(*) QUANTIDADE FROM TORKA_MAT.NOTA_SAIDA "
                                                 "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
        romaneio_.SQL().SetText(QStringLiteral(
            "SELECT MAX(nf.sequencial_romaneio) SEQUENCIAL_ROMANEIO FROM TORKA_MAT.NOTA_SAIDA nf "
            "WHERE nf.sequencial_nota_saida IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0)"));
        romaneio_.Open();
    }
    bool EnviaArquivo(const QString& programa, const QStringList& argumentos) override
    {
        return paraArquivo_ || FormImpressaoDuplicata::EnviaArquivo(programa, argumentos);
    }

private:
    bool paraArquivo_;
    db::Query duplicata_{kAliasImpressos}, quantidade_{kAliasImpressos}, observacao_{kAliasImpressos},
        romaneio_{kAliasImpressos};
};

// The host's printer: its set-up counts as confirmed, the job having no one to ask and the
// menus having asked before the print began.
class ImpressoraConfirmada : public TRDprint {
public:
    explicit ImpressoraConfirmada(text_printer::TextPrinter& saida) : TRDprint(saida) {}
    bool Setup() override { return true; }
};

// The job's printer: every print job of a run is kept, in order (the Ostrevina duplicata is
// one job per title), its pages separated from the previous job's by a form feed, as the
// pages of one job are.
class ImpressaoDoJob : public text_printer::BufferedTextPrinter {
public:
    const QByteArray& Texto() const { return texto_; }

protected:
    void Deliver(const text_printer::TextDocument& documento) override
    {
        if (!texto_.isEmpty())
            texto_ += '\f';
        texto_ += documento.Utf8Text();
    }

private:
    QByteArray texto_;
};

// The menus' text printer: the set-up dialog (the platform's print dialog) chooses where the
// pages go: a print queue (raw ESC/P through "lp -o raw -d QUEUE") or, printing to a file,
// the pages into that file (a PDF of them for a ".pdf" name, else UTF-8 text, as the job
// writes). Every job of the run reaches it: a text file takes the later jobs after the first,
// a PDF one file per job (the later ones named "-2", "-3" ... before ".pdf"). Cancelled,
// nothing is sent and nothing is marked.
class ImpressaoEscolhida : public text_printer::BufferedTextPrinter {
public:
    bool Configura()
    {
        ui::PrintDialog dialogo;
        if (!dialogo.Execute())
            return false;
        fila_ = dialogo.PrinterName;
        arquivo_ = dialogo.OutputFileName;
        trabalhos_ = 0;
        return true;
    }

protected:
    void Deliver(const text_printer::TextDocument& documento) override
    {
        if (arquivo_.isEmpty()) {
            text_printer::SpoolerTextPrinter::SendToQueue(fila_, documento);
            return;
        }
        ++trabalhos_;
        const bool pdf = arquivo_.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
        if (trabalhos_ == 1) {
            text_printer::WriteDocumentFile(documento, arquivo_);
            return;
        }
        if (pdf) {
            text_printer::WriteDocumentFile(documento, arquivo_.left(arquivo_.size() - 4) +
                                                           QStringLiteral("-%1.pdf").arg(trabalhos_));
            return;
        }
        QFile f(arquivo_);
        const QByteArray texto = '\f' + documento.Utf8Text();
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(texto) != texto.size() || !f.flush())
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QDir::toNativeSeparators(arquivo_)));
    }

private:
    QString fila_, arquivo_;
    int trabalhos_ = 0;
};

// The value of a one-column statement's first row.
Variant valorDe(const QString& sql, const QList<std::pair<QString, Variant>>& params)
{
    db::Query q(kAliasImpressos);
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : params)
        q.ParamByName(nome).SetValue(valor);
    q.Open();
    return q.Eof() ? Variant() : q.Fields(0).Value();
}

// The boleto forms of the listed invoices' titles, once the set-up is confirmed. Each
// title's nosso número is drawn by the package's rule (per bank or per account as the
// bank numbers, within the account's range), the same every other boleto takes, in the
// one short transaction that also marks the titles printed (its write lock taken at the
// start, no dialog inside it): two prints or a print and a boleto run never give two
// titles one number, and a failed print takes none. The form numbers the titles from the first one on, so
// the numbers of one print must follow each other.
void imprimeBoletos(void* simbolo, ImpressoraConfirmada& impressora)
{
    db::Database& base = *db::Database::Find(kAliasImpressos);
    base.StartTransaction();
    try {
        std::vector<Variant> chaves;
        {
            db::Query q(kAliasImpressos);
            q.SQL().SetText(kChavesBoleto);
            for (q.Open(); !q.Eof(); q.Next())
                chaves.push_back(q.Fields(0).Value());
        }
        // The form takes the numbers as doubles: exact up to 2^53.
        constexpr qint64 kMaiorExato = qint64(1) << 53;
        qint64 primeiro = 0;
        for (std::size_t i = 0; i < chaves.size(); ++i) {
            executa(QStringLiteral("BEGIN TORKA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(:TITULO); END;"),
                    {{QStringLiteral("TITULO"), chaves[i]}});
            const QString texto = valorDe(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER "
                                                         "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                                          {{QStringLiteral("TITULO"), chaves[i]}})
                                      .AsString();
            const qint64 numero = texto.toLongLong();
            if (numero <= 0 || numero >= kMaiorExato)
                throw Exception(QStringLiteral("O nosso número %1 do título %2 não cabe no formulário pré-impresso.")
                                    .arg(texto, QString::number(chaves[i].AsFloat(), 'f', 0)));
            if (i == 0)
                primeiro = numero;
            else if (numero != primeiro + qint64(i))
                throw Exception(QStringLiteral("Os títulos destas notas tiram o nosso número de contas diferentes "
                                               "(o título %1 recebeu o número %2, e não %3): imprima separadamente "
                                               "as notas de cada conta.")
                                    .arg(QString::number(chaves[i].AsFloat(), 'f', 0), texto, QString::number(primeiro + qint64(i))));
        }
        db::Query titulos(kAliasImpressos);
        titulos.SQL().SetText(kTitulosBoleto);
        titulos.ParamByName(QStringLiteral("PRIMEIRO")).SetAsFloat(double(primeiro));
        titulos.Open();
        titulos.First();
        impressora.TamanhoQteLinhas = 24;
        impressora.TamanhoQteColunas = 82;
        reinterpret_cast<library::PreprintedBoletoExport>(simbolo)(&titulos, &impressora);
        // Not printed (the set-up cancelled): the numbers go back.
        const bool impresso =
            chaves.empty() ||
            valorDe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = "
                                   ":TITULO AND SITUACAO = 'I' AND NUMERO_TITULO_BANCO = :NUMERO"),
                    {{QStringLiteral("TITULO"), chaves.front()},
                     {QStringLiteral("NUMERO"), Variant(QString::number(primeiro))}})
                    .AsInteger() == 1;
        if (impresso)
            base.Commit();
        else
            base.Rollback();
    } catch (...) {
        base.Rollback();
        throw;
    }
}

// Runs the export on the listed invoices; what went to the printer comes back.
QByteArray imprime(HostContext& context, const library::ExportEntry& entry, const QList<qint64>& notas,
                   text_printer::BufferedTextPrinter& papel, bool paraArquivo, std::function<bool()> configura = {})
{
    void* simbolo = context.library.symbol(std::string(entry.name).c_str());
    if (!simbolo)
        throw Exception(QStringLiteral("A biblioteca %1 não tem a função %2.")
                            .arg(context.library.path(), QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size()))));
    // The set-up dialog is answered before anything is drawn or marked: no transaction is
    // open while the clerk chooses, and a cancelled dialog leaves every title as it was.
    if (configura && !configura())
        return {};
    listaNotas(notas);
    ImpressoraConfirmada impressora(papel);
    if (entry.kind == library::ExportKind::Boleto) {
        imprimeBoletos(simbolo, impressora);
        return {};
    }
    FormDuplicataHost form(paraArquivo);
    impressora.TamanhoQteLinhas = 36;
    impressora.TamanhoQteColunas = 82;
    form.Impressora = &impressora;
    form.CondicoesPerguntadas = true;
    form.CondicoesEspeciais = QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES");
    FormImpressaoDuplicata* endereco = &form;
    reinterpret_cast<library::DuplicataExport>(simbolo)(&endereco);
    return form.UltimoArquivo;
}

int runImprime(HostContext& context)
{
    QTextStream err(stderr);
    checkImprimeCommand(context.arguments);
    const library::ExportEntry& entry = *impressoDe(context.arguments[0]);
    const QList<qint64> notas = notasDe(context.arguments[1]);
    context.session.requireSessionCompany(QStringLiteral("TORKA_MAT.NOTA_SAIDA"), QStringLiteral("SEQUENCIAL_NOTA_SAIDA"),
                                          QList<double>(notas.begin(), notas.end()), QStringLiteral("Notas"));
    const QString arquivo = newOutputFile(context.arguments[2], QStringLiteral("O arquivo"));
    ImpressaoDoJob papel;
    QByteArray saida;
    if (!callLibrary(context.out, err, [&] {
            const QByteArray bruto = imprime(context, entry, notas, papel, true);
            saida = entry.name == "ex_impressao_duplicata_grandvelle" ? bruto : papel.Texto();
        }))
        return 1;
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(saida) != saida.size()) {
        err << QStringLiteral("Não foi possível gravar o arquivo %1.\n").arg(shownName(arquivo));
        return 1;
    }
    context.out << QStringLiteral("Impressão gravada em %1\n").arg(arquivo);
    context.out.flush();
    return 0;
}

const HostRegistrar preImpressosJob(HostJob{
    QStringLiteral("imprime"),
    QStringLiteral("imprime boletos ou duplicatas em formulário pré-impresso para as notas e grava no\n"
                   "  arquivo o que iria para a impressora (as páginas de texto, ou o arquivo bruto\n"
                   "  da duplicata Grandvelle); os títulos ficam marcados como impressos\n"
                   "  EXPORT: a função da biblioteca (ex_imprime_boletos_nota_saida_..., ex_impressao_...)\n"
                   "  NOTAS: as chaves das notas (SEQUENCIAL_NOTA_SAIDA), separadas por vírgula\n"
                   "  ARQUIVO: o arquivo de saída (novo)"),
    runImprime, QStringLiteral("EXPORT NOTAS ARQUIVO"), checkImprimeCommand});

// The menus: the invoices chosen by number on the search screen, then the print set-up dialog, whose printer or file
// takes the pages (the raw duplicata goes to the default print queue).
[[maybe_unused]] const bool menus = [] {
    for (const library::ExportEntry& entry : library::kExports) {
        if (entry.kind != library::ExportKind::Boleto && entry.kind != library::ExportKind::Duplicata)
            continue;
        HostRegistrar acao(HostAction{entry.name, [&entry](HostContext& context, QWidget* parent, void*) {
            ListaDocumentos notas = NotasDeSaida();
            notas.Titulo = QString::fromUtf8(entry.caption.data(), qsizetype(entry.caption.size()));
            auto* escolha = new TF_Escolha_Documentos(std::move(notas), parent);
            const QStringList chaves = escolha->Escolhe();
            escolha->Free();
            if (chaves.isEmpty())
                return;
            ImpressaoEscolhida papel;
            imprime(context, entry, notasDe(chaves.join(u',')), papel, false, [&papel] { return papel.Configura(); });
        }});
    }
    return true;
}();

} // namespace

} // namespace torka::host
