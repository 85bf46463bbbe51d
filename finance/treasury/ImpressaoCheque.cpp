#include "finance/treasury/ImpressaoCheque.h"
#include "finance/treasury/ChequeTexto.h"

#include "core/U_Rotinas.h"
#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/values/Extenso.h"
#include "platform/values/Format.h"

#include <QSet>
#include <memory>

namespace torka::treasury {

namespace {

// One statement on "Data_Base" with its values bound by name.
std::unique_ptr<db::Query> consultaCheque(const QString& sql, const std::vector<std::pair<QString, Variant>>& valores = {})
{
    auto q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
    q->SQL().SetText(sql);
    for (const auto& [nome, valor] : valores)
        q->ParamByName(nome).SetValue(valor);
    return q;
}

void executaCheque(const QString& sql, const std::vector<std::pair<QString, Variant>>& valores = {})
{
    consultaCheque(sql, valores)->ExecSQL();
}

// Its own transaction, committed at the end and rolled back on any error.
void numaTransacaoCheque(const std::function<void()>& trabalho)
{
    db::Database& base = db::Database::ByName(QStringLiteral("Data_Base"));
    base.StartTransaction();
    try {
        trabalho();
        base.Commit();
    } catch (...) {
        if (base.InTransaction())
            base.Rollback();
        throw;
    }
}

const QString kColunasTrabalho = QStringLiteral(
    "SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DOCUMENTO, NOMINAL, VALOR, DATA");

QList<ChequeTrabalho> leCheques(db::Query& q)
{
    QList<ChequeTrabalho> lista;
    q.Open();
    while (!q.Eof()) {
        ChequeTrabalho c;
        c.movimento = q.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsFloat();
        c.conta = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
        c.documento = q.FieldByName(QStringLiteral("DOCUMENTO")).AsString();
        c.nominal = q.FieldByName(QStringLiteral("NOMINAL")).AsString();
        c.valor = q.FieldByName(QStringLiteral("VALOR")).AsCurrency();
        c.data = q.FieldByName(QStringLiteral("DATA")).AsDateTime();
        lista << c;
        q.Next();
    }
    q.Close();
    return lista;
}

QString valorCheque(Currency valor)
{
    return FormatCurr(QStringLiteral("###,###,##0.00"), valor);
}

QString numeroTexto(qint64 numero)
{
    return QString::number(numero);
}

bool valorNoExtensoDoMovimento(double movimento)
{
    auto q = consultaCheque(QStringLiteral(
        "SELECT NVL(P.IMPRIMIR_VALOR_EXTENSO, 0) FROM TORKA_FIN.MOVIMENTO_BANCARIO M, TORKA_FIN.PARAMETROS P "
        "WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO AND P.CODIGO_EMPRESA = M.CODIGO_EMPRESA"),
        {{QStringLiteral("MOVIMENTO"), Variant(movimento)}});
    q->Open();
    return !q->IsEmpty() && q->Fields(0).AsFloat() != 0;
}

QString cidadeEmpresa()
{
    auto q = consultaCheque(QStringLiteral("SELECT CIDADE FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
                            {{QStringLiteral("EMPRESA"), RetornaEmpresa()}});
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0).AsString();
}

// The text placed on the open printer, a new page started when the line passes the page.
class LinhasCorridas {
public:
    explicit LinhasCorridas(text_printer::TextPrinter& impressora) : impressora_(impressora) {}
    void escreve(const QString& texto)
    {
        if (linha_ > impressora_.Lines()) {
            impressora_.NewPage();
            linha_ = 1;
        }
        if (!texto.isEmpty())
            impressora_.Print(linha_, 1, texto, {});
        ++linha_;
    }

private:
    text_printer::TextPrinter& impressora_;
    int linha_ = 1;
};

} // namespace

LayoutCheque LeLayoutCheque(int banco)
{
    auto q = consultaCheque(QStringLiteral(
        "SELECT NOME, LINHA_VALOR, COLUNA_VALOR, LINHA_EXTENSO1, COLUNA_EXTENSO1, LINHA_EXTENSO2, COLUNA_EXTENSO2, "
        "LINHA_NOMINAL, COLUNA_NOMINAL, LINHA_DATA, COLUNA_DATA, LINHA_ANO, COLUNA_ANO, LARGURA, "
        "QUANTIDADE_CHEQUES, QUANTIDADE_LINHAS, IMPRESSAO_OITAVOS FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"),
        {{QStringLiteral("BANCO"), Variant(banco)}});
    q->Open();
    if (q->IsEmpty())
        throw EChequeRecusado(QStringLiteral("Banco Inexistente !"));
    auto inteiro = [&](const char* campo, int padrao) {
        const db::Field& f = q->FieldByName(QString::fromLatin1(campo));
        return f.IsNull() ? padrao : static_cast<int>(f.AsFloat());
    };
    LayoutCheque l;
    l.nomeBanco = q->FieldByName(QStringLiteral("NOME")).AsString();
    l.linhaValor = inteiro("LINHA_VALOR", 1);
    l.colunaValor = inteiro("COLUNA_VALOR", 1);
    l.linhaExtenso1 = inteiro("LINHA_EXTENSO1", 1);
    l.colunaExtenso1 = inteiro("COLUNA_EXTENSO1", 1);
    l.linhaExtenso2 = inteiro("LINHA_EXTENSO2", 1);
    l.colunaExtenso2 = inteiro("COLUNA_EXTENSO2", 1);
    l.linhaNominal = inteiro("LINHA_NOMINAL", 1);
    l.colunaNominal = inteiro("COLUNA_NOMINAL", 1);
    l.linhaData = inteiro("LINHA_DATA", 1);
    l.colunaData = inteiro("COLUNA_DATA", 1);
    l.linhaAno = inteiro("LINHA_ANO", 1);
    l.colunaAno = inteiro("COLUNA_ANO", 1);
    l.largura = std::max(1, inteiro("LARGURA", 80));
    l.quantidadeCheques = std::max(1, inteiro("QUANTIDADE_CHEQUES", 1));
    l.quantidadeLinhas = std::max(1, inteiro("QUANTIDADE_LINHAS", 66));
    l.oitavos = inteiro("IMPRESSAO_OITAVOS", 0) == 1;
    return l;
}

// ---- The work list --------------------------------------------------------------

void TrabalhoCheque::Prepara()
{
    executaCheque(QStringLiteral("DELETE FROM WORK_CHEQUE"));
    executaCheque(QStringLiteral(
        "INSERT INTO WORK_CHEQUE (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DOCUMENTO, NOMINAL, "
        "VALOR, DATA, IMPRIME, RECIBO) "
        "SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DOCUMENTO, SUBSTR(NOMINAL, 1, 40), VALOR, "
        "DATA, 1, IMPRIME_RECIBO FROM TORKA_FIN.MOVIMENTO_BANCARIO "
        "WHERE CODIGO_ESPECIE_MOVIMENTO = 'CHE' AND DOCUMENTO = '-' "
        "ORDER BY DOCUMENTO, NOMINAL, SEQUENCIAL_MOVIMENTO_BANCARIO"));
}

QList<ChequeTrabalho> TrabalhoCheque::Lista(double conta)
{
    auto q = consultaCheque(QStringLiteral("SELECT %1 FROM WORK_CHEQUE WHERE IMPRIME = 1 AND SEQUENCIAL_CONTA_CORRENTE = :CONTA "
                                           "ORDER BY DOCUMENTO, NOMINAL, SEQUENCIAL_MOVIMENTO_BANCARIO")
                                .arg(kColunasTrabalho),
                            {{QStringLiteral("CONTA"), Variant(conta)}});
    return leCheques(*q);
}

Currency TrabalhoCheque::Total(double conta)
{
    auto q = consultaCheque(QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM WORK_CHEQUE WHERE IMPRIME = 1 "
                                           "AND SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
                            {{QStringLiteral("CONTA"), Variant(conta)}});
    q->Open();
    return q->Fields(0).AsCurrency();
}

QList<ChequeTrabalho> TrabalhoCheque::Selecao(double conta, int quantidade)
{
    // The limit is taken after the order, so the cheques numbered are the first ones the
    // user sees in the list.
    QList<ChequeTrabalho> lista = Lista(conta);
    if (quantidade < lista.size())
        lista.erase(lista.begin() + std::max(0, quantidade), lista.end());
    return lista;
}

const char* const TrabalhoCheque::SqlNaoImpressos =
    "SELECT M.DOCUMENTO, M.NOMINAL, M.VALOR, M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.SEQUENCIAL_CONTA_CORRENTE, M.DATA "
    "FROM TORKA_FIN.MOVIMENTO_BANCARIO M WHERE M.SEQUENCIAL_CONTA_CORRENTE = :CONTA "
    "AND M.CODIGO_ESPECIE_MOVIMENTO = 'CHE' AND M.DOCUMENTO = '-' "
    "AND NOT EXISTS (SELECT 1 FROM WORK_CHEQUE W WHERE W.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO "
    "AND W.IMPRIME = 1) ORDER BY M.DOCUMENTO, M.SEQUENCIAL_MOVIMENTO_BANCARIO";

const char* const TrabalhoCheque::SqlImpressos =
    "SELECT M.DOCUMENTO, M.NOMINAL, M.VALOR, M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.SEQUENCIAL_CONTA_CORRENTE, M.DATA "
    "FROM TORKA_FIN.MOVIMENTO_BANCARIO M WHERE M.SEQUENCIAL_CONTA_CORRENTE = :CONTA "
    "AND M.CODIGO_ESPECIE_MOVIMENTO = 'CHE' AND M.DOCUMENTO <> '-' AND M.DATA BETWEEN :DE AND :ATE "
    "AND NOT EXISTS (SELECT 1 FROM WORK_CHEQUE W WHERE W.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO "
    "AND W.IMPRIME = 1) ORDER BY M.DOCUMENTO, M.SEQUENCIAL_MOVIMENTO_BANCARIO";

QList<ChequeTrabalho> TrabalhoCheque::NaoImpressos(double conta)
{
    auto q = consultaCheque(QString::fromUtf8(SqlNaoImpressos), {{QStringLiteral("CONTA"), Variant(conta)}});
    return leCheques(*q);
}

void TrabalhoCheque::ConferePeriodo(DateTime de, DateTime ate)
{
    if (de.days() == 0 || ate.days() == 0)
        throw EChequeRecusado(QStringLiteral("Período inicial e/ou final não pode ficar em branco !"));
    if (de.datePart().days() > ate.datePart().days())
        throw EChequeRecusado(QStringLiteral("Período inicial não pode ser maior que o final !"));
}

QList<ChequeTrabalho> TrabalhoCheque::Impressos(double conta, DateTime de, DateTime ate)
{
    ConferePeriodo(de, ate);
    auto q = consultaCheque(QString::fromUtf8(SqlImpressos),
                            {{QStringLiteral("CONTA"), Variant(conta)}, {QStringLiteral("DE"), Variant(de.datePart())},
                             {QStringLiteral("ATE"), Variant(ate.datePart())}});
    return leCheques(*q);
}

void TrabalhoCheque::Adiciona(double movimento)
{
    auto q = consultaCheque(QStringLiteral("SELECT IMPRIME FROM WORK_CHEQUE WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"),
                            {{QStringLiteral("MOVIMENTO"), Variant(movimento)}});
    q->Open();
    if (!q->IsEmpty()) {
        if (q->Fields(0).AsFloat() == 1)
            throw EChequeRecusado(QStringLiteral("Este registro já existe !"));
        q->Close();
        executaCheque(QStringLiteral("UPDATE WORK_CHEQUE SET IMPRIME = 1 WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"),
                      {{QStringLiteral("MOVIMENTO"), Variant(movimento)}});
        return;
    }
    q->Close();
    executaCheque(QStringLiteral(
        "INSERT INTO WORK_CHEQUE (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DOCUMENTO, NOMINAL, "
        "VALOR, DATA, IMPRIME, RECIBO) "
        "SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, SUBSTR(DOCUMENTO, 1, 10), SUBSTR(NOMINAL, 1, 40), "
        "VALOR, DATA, 1, IMPRIME_RECIBO FROM TORKA_FIN.MOVIMENTO_BANCARIO "
        "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO AND CODIGO_ESPECIE_MOVIMENTO = 'CHE'"),
        {{QStringLiteral("MOVIMENTO"), Variant(movimento)}});
}

void TrabalhoCheque::Remove(double movimento)
{
    executaCheque(QStringLiteral("DELETE FROM WORK_CHEQUE WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"),
                  {{QStringLiteral("MOVIMENTO"), Variant(movimento)}});
}

void TrabalhoCheque::AlteraNominal(double movimento, const QString& nominal)
{
    executaCheque(QStringLiteral("UPDATE WORK_CHEQUE SET NOMINAL = :NOMINAL WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"),
                  {{QStringLiteral("NOMINAL"), Variant(nominal.left(40))}, {QStringLiteral("MOVIMENTO"), Variant(movimento)}});
}

// ---- Numbers and the front --------------------------------------------------------

qint64 ProximoNumeroCheque(double conta)
{
    auto q = consultaCheque(QStringLiteral("SELECT DOCUMENTO FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA "
                                           "AND CODIGO_ESPECIE_MOVIMENTO = 'CHE' AND DOCUMENTO <> '-'"),
                            {{QStringLiteral("CONTA"), Variant(conta)}});
    q->Open();
    qint64 maior = 0;
    while (!q->Eof()) {
        const QString texto = q->Fields(0).AsString().trimmed();
        bool ok = !texto.isEmpty() && texto.size() <= 18;
        for (QChar c : texto)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (ok)
            maior = std::max(maior, texto.toLongLong());
        q->Next();
    }
    return maior + 1;
}

QString LinhaDataCheque(const QString& cidade, DateTime data)
{
    const QDate d = data.toQDate();
    return cidade + QStringLiteral(", ") + QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) + Espacos(4) +
           MesExtenso(d.month());
}

void ImprimeFrenteCheque(text_printer::TextPrinter& impressora, const LayoutCheque& l, int k, const ChequeTrabalho& cheque,
                         const QString& cidade, bool valorNoExtenso)
{
    const int desvio = k * l.largura;
    const QString valor = valorCheque(cheque.valor);
    const ExtensoCheque extenso = PreencheExtensoCheque(ValorPorExtenso(cheque.valor).toUpper(), valor, valorNoExtenso);
    const text_printer::TextStyle estilo;
    impressora.Print(l.linhaValor, l.colunaValor + desvio, QStringLiteral("(") + valor + QStringLiteral(")"), estilo);
    impressora.Print(l.linhaExtenso1, l.colunaExtenso1 + desvio, extenso.linha1, estilo);
    impressora.Print(l.linhaExtenso2, l.colunaExtenso2 + desvio, extenso.linha2, estilo);
    impressora.Print(l.linhaNominal, l.colunaNominal + desvio, NominalCheque(cheque.nominal), estilo);
    impressora.Print(l.linhaData, l.colunaData + desvio, LinhaDataCheque(cidade, cheque.data), estilo);
    impressora.Print(l.linhaAno, l.colunaAno + desvio, QString::number(cheque.data.toQDate().year()), estilo);
}

QList<double> ImprimeCheques(int banco, double conta, qint64 inicial, qint64 final, SaidaCheque& saida, const PassoCheque& passo)
{
    if (inicial == 0 || final == 0)
        throw EChequeRecusado(QStringLiteral("Número inicial e/ou final não pode ser ZERO !"));
    if (final < inicial)
        throw EChequeRecusado(QStringLiteral("Número inicial não pode ser maior que o final !"));
    const qint64 quantidade = final - inicial + 1;
    const QList<ChequeTrabalho> selecao = TrabalhoCheque::Selecao(conta, static_cast<int>(std::min<qint64>(quantidade, 1 << 30)));
    if (selecao.isEmpty())
        return {};
    const LayoutCheque layout = LeLayoutCheque(banco);
    const QString cidade = cidadeEmpresa();
    QList<bool> valorNoExtenso;
    for (const ChequeTrabalho& c : selecao)
        valorNoExtenso << valorNoExtensoDoMovimento(c.movimento);
    if (!saida.Prepara(layout.quantidadeLinhas, layout.largura * layout.quantidadeCheques, layout.oitavos))
        return {};

    QSet<double> daSelecao;
    for (const ChequeTrabalho& c : selecao)
        daSelecao.insert(c.movimento);
    // The numbers of the run taken by no movement outside it; inside the write transaction,
    // so another workstation numbering the same account waits and then finds them taken.
    const auto numerosLivres = [&] {
        for (qint64 i = 0; i < selecao.size(); ++i) {
            const QString numero = numeroTexto(inicial + i);
            auto usado = consultaCheque(QStringLiteral(
                "SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA "
                "AND CODIGO_ESPECIE_MOVIMENTO = 'CHE' AND DOCUMENTO = :DOCUMENTO"),
                {{QStringLiteral("CONTA"), Variant(conta)}, {QStringLiteral("DOCUMENTO"), Variant(numero)}});
            usado->Open();
            for (; !usado->Eof(); usado->Next())
                if (!daSelecao.contains(usado->Fields(0).AsFloat()))
                    throw EChequeRecusado(QStringLiteral("O cheque nº %1 já foi emitido nesta conta !").arg(numero));
        }
    };
    // The cheques of the run as this list read them: none changed by another workstation.
    const auto inalterados = [&] {
        for (const ChequeTrabalho& c : selecao) {
            auto atual = consultaCheque(QStringLiteral("SELECT DOCUMENTO FROM TORKA_FIN.MOVIMENTO_BANCARIO "
                                                       "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"),
                                        {{QStringLiteral("MOVIMENTO"), Variant(c.movimento)}});
            atual->Open();
            if (atual->IsEmpty() || atual->Fields(0).AsString() != c.documento)
                throw EChequeRecusado(QStringLiteral("O cheque de %1 para %2 foi alterado por outra estação. Execute a consulta novamente.")
                                          .arg(valorCheque(c.valor), c.nominal));
        }
    };
    // A cheque's number into its movement and its work row (which leaves the list).
    const auto numera = [&](const ChequeTrabalho& c, const QString& numero) {
        // The list holds 40 characters of the payee: a longer one the user left as it was
        // keeps its whole text in the movement.
        executaCheque(QStringLiteral("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET DOCUMENTO = :DOCUMENTO, "
                                     "NOMINAL = CASE WHEN SUBSTR(NOMINAL, 1, 40) = :NOMINAL THEN NOMINAL ELSE :NOMINAL END "
                                     "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"),
                      {{QStringLiteral("DOCUMENTO"), Variant(numero)}, {QStringLiteral("NOMINAL"), Variant(c.nominal)},
                       {QStringLiteral("MOVIMENTO"), Variant(c.movimento)}});
        executaCheque(QStringLiteral("UPDATE WORK_CHEQUE SET DOCUMENTO = :DOCUMENTO, IMPRIME = 0 "
                                     "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"),
                      {{QStringLiteral("DOCUMENTO"), Variant(numero)}, {QStringLiteral("MOVIMENTO"), Variant(c.movimento)}});
    };
    QList<double> numerados;
    bool impresso = false;
    try {
        numaTransacaoCheque([&] {
            numerosLivres();
            inalterados();
            text_printer::TextPrinter& impressora = saida.Impressora();
            impressora.Open(layout.quantidadeLinhas, layout.largura * layout.quantidadeCheques);
            impressora.SetLinesPerInch(layout.LinhasPorPolegada());
            int k = 0;
            for (qint64 i = 0; i < selecao.size(); ++i) {
                const ChequeTrabalho& c = selecao[static_cast<int>(i)];
                if (k == 0 && i > 0)
                    impressora.NewPage();
                ImprimeFrenteCheque(impressora, layout, k, c, cidade, valorNoExtenso[static_cast<int>(i)]);
                if (++k == layout.quantidadeCheques)
                    k = 0;
                numera(c, numeroTexto(inicial + i));
                numerados << c.movimento;
                if (passo)
                    passo("cheque");
            }
            if (passo)
                passo("impressora");
            // The pages reach the printer before the numbers are committed; a printer that
            // refuses them undoes the numbering.
            impressora.Close();
            impresso = true;
            if (passo)
                passo("impresso");
        });
    } catch (...) {
        if (!impresso)
            throw;
        // The pages left for the printer but their numbering was not kept: the cheques are
        // on paper, so their numbers are written again, or the user is told which cheques
        // were printed and must not be printed again.
        try {
            numaTransacaoCheque([&] {
                numerosLivres();
                inalterados();
                for (qint64 i = 0; i < selecao.size(); ++i)
                    numera(selecao[static_cast<int>(i)], numeroTexto(inicial + i));
            });
        } catch (const Exception& e) {
            throw EChequeRecusado(QStringLiteral("Os cheques nº %1 a %2 foram impressos, mas a sua numeração não foi gravada: "
                                                 "não os imprima novamente! %3")
                                      .arg(numeroTexto(inicial), numeroTexto(inicial + selecao.size() - 1), e.Message()));
        }
    }
    return numerados;
}

// ---- The back side ----------------------------------------------------------------

QString TextoVersoMovimento(double movimento)
{
    // The database's list of the titles the movement paid.
    auto q = consultaCheque(QStringLiteral("SELECT TORKA_FIN.F_TITULOS_PAGOS_CHEQUE(:MOVIMENTO) FROM DUAL"),
                            {{QStringLiteral("MOVIMENTO"), Variant(movimento)}});
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0).AsString();
}

void ImprimeVersos(int banco, const QList<double>& movimentos, SaidaCheque& saida)
{
    if (movimentos.isEmpty())
        return;
    const LayoutCheque layout = LeLayoutCheque(banco);
    QStringList textos;
    for (double m : movimentos)
        textos << TextoVersoMovimento(m);
    // The back side keeps the bank's own line spacing, whatever printed before it.
    if (!saida.Prepara(layout.quantidadeLinhas, layout.largura * layout.quantidadeCheques, layout.oitavos))
        return;
    text_printer::TextPrinter& impressora = saida.Impressora();
    impressora.Open(layout.quantidadeLinhas, layout.largura * layout.quantidadeCheques);
    impressora.SetLinesPerInch(layout.LinhasPorPolegada());
    int k = 0;
    bool algum = false;
    const text_printer::TextStyle estilo;
    for (const QString& texto : textos) {
        if (texto.isEmpty())
            continue;
        if (k == 0 && algum)
            impressora.NewPage();
        algum = true;
        const int desvio = k * layout.largura;
        const QStringList linhas = LinhasVerso(texto);
        impressora.Print(layout.linhaExtenso1, desvio + 5, QStringLiteral("Este cheque destina-se ao pagamento de: "), estilo);
        for (int i = 0; i < linhas.size(); ++i) {
            if (layout.linhaExtenso1 + i > layout.quantidadeLinhas)
                break;
            impressora.Print(layout.linhaExtenso1 + i, desvio + (i == 0 ? 46 : 5), linhas[i], estilo);
        }
        if (++k == layout.quantidadeCheques)
            k = 0;
    }
    impressora.Close();
}

// ---- Copy vouchers ----------------------------------------------------------------

QStringList LinhasCopiaCheque(const DadosCopia& d, int copia)
{
    QStringList linhas;
    int q = 1;
    const QString data = FormatDateTime(QStringLiteral("dd/mm/yyyy"), d.data);
    const QString linhaBanco = Espacos(12) + d.nomeBanco.left(40);
    const QString linhaAgencia = Espacos(12) + d.agencia + Espacos(44) + data;
    const QString linhaNominal = Espacos(29) + d.nominal.left(45);
    const QString linhaIgual = QStringLiteral("     ") + QString(69, QLatin1Char('='));
    auto vazias = [&](int n) {
        for (int i = 0; i < n; ++i)
            linhas << QString();
    };
    const QString palavras = ValorPorExtenso(d.valor).toUpper();
    linhas << Espacos(46) + QStringLiteral("Copia: %1/%2").arg(copia).arg(q);
    linhas << linhaBanco << linhaAgencia;
    vazias(2);
    linhas << Espacos(8) + d.documento.rightJustified(10) + Espacos(30) + FormatCurr(QStringLiteral("#,###,##0.00"), d.valor);
    vazias(1);
    linhas << Espacos(7) + palavras.left(65) << Espacos(7) + palavras.mid(65, 100);
    vazias(1);
    linhas << linhaNominal << linhaIgual;
    const int n = static_cast<int>(d.titulos.size());
    int desdeBloco = 0;
    for (int i = 0; i < n; ++i) {
        const int ordem = i + 1;
        if (ordem >= 15 && (ordem - 15) % 14 == 0) {
            ++q;
            vazias(4);
            linhas << QStringLiteral("       CONTINUA NA PROXIMA COPIA");
            vazias(3);
            linhas << QStringLiteral("       CONTINUACAO DA COPIA ANTERIOR         Copia: %1/%2").arg(copia).arg(q);
            linhas << linhaBanco << linhaAgencia;
            vazias(8);
            linhas << linhaNominal << linhaIgual;
            desdeBloco = 0;
        }
        const TituloCopia& t = d.titulos[i];
        linhas << QStringLiteral("   ") + t.especie.rightJustified(5) + QLatin1Char(' ') + t.numeroTitulo.rightJustified(8) +
                      QLatin1Char(' ') + t.descricao.leftJustified(40, QLatin1Char(' '), true) + QLatin1Char(' ') +
                      FormatCurr(QStringLiteral("#,###,##0.00"), t.valor).rightJustified(12);
        ++desdeBloco;
    }
    if (n < 15)
        vazias(22 - n);
    else
        vazias(21 - desdeBloco);
    return linhas;
}

bool LeDadosCopia(double movimento, const QString& nomeBanco, const QString& agencia, DadosCopia& dados)
{
    auto m = consultaCheque(QStringLiteral("SELECT DATA, DOCUMENTO, NOMINAL, VALOR, CODIGO_ESPECIE_MOVIMENTO, CODIGO_EMPENHO "
                                           "FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"),
                            {{QStringLiteral("MOVIMENTO"), Variant(movimento)}});
    m->Open();
    if (m->IsEmpty())
        return false;
    dados = DadosCopia{};
    dados.nomeBanco = nomeBanco;
    dados.agencia = agencia;
    dados.data = m->FieldByName(QStringLiteral("DATA")).AsDateTime();
    dados.documento = m->FieldByName(QStringLiteral("DOCUMENTO")).AsString();
    dados.nominal = m->FieldByName(QStringLiteral("NOMINAL")).AsString();
    dados.valor = m->FieldByName(QStringLiteral("VALOR")).AsCurrency();
    const QString especie = m->FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).AsString();
    const Variant empenho = m->FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value();
    m->Close();
    auto t = consultaCheque(QStringLiteral(
        "SELECT E.CODIGO_ESPECIE, T.NUMERO_TITULO, TORKA_FIN.DESCRICAO_TITULO(T.SEQUENCIAL_TITULO_PAGAR) DESCRICAO, "
        "NVL(P.VALOR_LIQUIDO, P.VALOR) VALOR_LIQUIDO "
        "FROM TORKA_FIN.PAGAMENTO_TITULO P, TORKA_FIN.TITULO_PAGAR T, TORKA_FIN.ESPECIE_TITULO E "
        "WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO AND T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR "
        "AND E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO ORDER BY P.SEQUENCIAL_PAGAMENTO_TITULO"),
        {{QStringLiteral("MOVIMENTO"), Variant(movimento)}});
    t->Open();
    for (; !t->Eof(); t->Next())
        dados.titulos << TituloCopia{t->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString(),
                                     t->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString().trimmed(),
                                     t->FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                                     t->FieldByName(QStringLiteral("VALOR_LIQUIDO")).AsCurrency()};
    t->Close();
    if (!dados.titulos.isEmpty())
        return true;
    if (especie != QLatin1String("CHE") || empenho.isNull())
        return false;
    auto e = consultaCheque(QStringLiteral("SELECT DESCRICAO FROM TORKA_GER.EMPENHO WHERE CODIGO_EMPENHO = :EMPENHO"),
                            {{QStringLiteral("EMPENHO"), empenho}});
    e->Open();
    if (e->IsEmpty())
        return false;
    dados.titulos << TituloCopia{QStringLiteral("-"), QString(), e->Fields(0).AsString().left(38), dados.valor};
    return true;
}

void ImprimeCopias(const QList<double>& movimentos, const QString& nomeBanco, const QString& agencia, int primeiraCopia,
                   SaidaCheque& saida)
{
    QStringList linhas;
    int copia = primeiraCopia;
    for (double m : movimentos) {
        DadosCopia dados;
        if (!LeDadosCopia(m, nomeBanco, agencia, dados))
            continue;
        linhas << LinhasCopiaCheque(dados, copia++);
    }
    if (linhas.isEmpty())
        return;
    if (!saida.Prepara(66, 80, false))
        return;
    text_printer::TextPrinter& impressora = saida.Impressora();
    impressora.Open(66, 80);
    LinhasCorridas corridas(impressora);
    for (const QString& linha : linhas)
        corridas.escreve(linha);
    impressora.Close();
}

} // namespace torka::treasury
