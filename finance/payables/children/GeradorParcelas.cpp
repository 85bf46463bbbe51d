/*
 * Creates further payable titles from a stored one by inserting database copies of its row and of
 * its cost lines. GeraParcelas reads the template once, prepares the numbers, and then for each
 * installment works out due date and value, looks for a duplicate, inserts the title and copies
 * the costs. Everything after the template is read runs in one transaction, and refusals travel as
 * exceptions, so the same catch block undoes the run for a refusal and for a database error. The
 * number and due date functions touch no database and depend only on their arguments.
 */
#include "finance/payables/children/GeradorParcelas.h"

#include "core/U_TORKA.h"
#include "finance/payables/children/ConsultaSql.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <cmath>

namespace torka::payables {

namespace {

// Abort raises an exception; during the run it reaches the catch block of GeraParcelas, which
// undoes the installments already inserted.
[[noreturn]] void RecusaParcelas(const QString& texto, ui::MsgDlgType tipo)
{
    ui::MessageDlg(texto, tipo, ui::mbOK);
    Abort();
}

// Rounds to two decimals, halves away from zero. It also removes floating-point residue: a
// difference of -0.000001 becomes zero and does not count as negative in CopiaCustos.
double Centavos(double v) { return std::round(v * 100.0) / 100.0; }

// The template's columns an installment copies. Left out on purpose: NOSSO_NUMERO,
// DIGITO_CODIGO_BARRA, FATOR_VENCIMENTO, CAMPO_LIVRE and CARTEIRA identify the template's
// own boleto, which would otherwise be paid once per installment.
const char* const kColunasCopiadas =
    "CODIGO_EMPENHO, CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO, "
    "SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE, NUMERO_TITULO_BANCO, "
    "CODIGO_OBJETO_CUSTO, CODIGO_BANCO, DESCONTO_DIARIO, SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA, JUROS_MORA, "
    "ID_CONTRATO, VALOR_JUROS, OBSERVACAO, MODALIDADE_PAGAMENTO, CODIGO_AGENCIA_FORNECEDOR, "
    "DIGITO_AGENCIA_FORNECEDOR, CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, "
    "TIPO_DOCUMENTO, FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO";

// The Variant members keep a NULL of the template as NULL, so it is copied as such and not as zero
// or empty text.
struct Modelo {
    QString numero, origem;
    Variant empresa, especie, fornecedor, nota, emissao, empresaLocal;
    double valor = 0;
};

Modelo LeModelo(double chave)
{
    db::Query q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT NUMERO_TITULO, ORIGEM, CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, "
                                   "SEQUENCIAL_NOTA_ENTRADA, DATA_EMISSAO, CODIGO_EMPRESA_LOCAL, VALOR "
                                   "FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"));
    q.ParamByName(QStringLiteral("T")).SetAsFloat(chave);
    q.Open();
    // A missing template is an ordinary error, raised before the run starts its transaction.
    if (q.Eof())
        throw Exception(QStringLiteral("Título a pagar %1 não encontrado.").arg(chave, 0, 'f', 0));
    Modelo m;
    // Fields are read by position, so this order must follow the SELECT list above.
    m.numero = q.Fields(0).AsString();
    m.origem = q.Fields(1).AsString();
    m.empresa = q.Fields(2).Value();
    m.especie = q.Fields(3).Value();
    m.fornecedor = q.Fields(4).Value();
    m.nota = q.Fields(5).Value();
    m.emissao = q.Fields(6).Value();
    m.empresaLocal = q.Fields(7).Value();
    m.valor = q.Fields(8).AsFloat();
    return m;
}

// What is left of the invoice's total after all its titles, those of this run included.
double RestoDaNota(const Variant& nota)
{
    // The NVL calls make a title without value, or an invoice without titles, count as zero;
    // otherwise a NULL sum would make the whole difference NULL.
    return ValorSql(QStringLiteral("SELECT N.VALOR_TOTAL - (SELECT NVL(SUM(NVL(T.VALOR, 0)), 0) FROM TORKA_FIN.TITULO_PAGAR T "
                                   "WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) "
                                   "FROM TORKA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                    {{"NOTA", nota}})
        .AsFloat();
}

// Copies the template's cost lines to the installment; the last line takes the difference
// between the template's distribution and the installment's value, so that the copy adds up to
// it. A difference larger than that last line would make it negative: the run is refused.
void CopiaCustos(double modelo, double nova, double valor)
{
    db::Query linhas;
    linhas.SetDatabaseName(QStringLiteral("Data_Base"));
    linhas.SQL().SetText(QStringLiteral("SELECT CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR, OBSERVACAO "
                                        "FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T "
                                        "ORDER BY ID_CUSTO_TITULO_PAGAR"));
    linhas.ParamByName(QStringLiteral("T")).SetAsFloat(modelo);
    linhas.Open();
    struct Linha {
        Variant objeto, empenho, origem, historico, observacao;
        double valor;
    };
    std::vector<Linha> copia;
    double total = 0;
    for (; !linhas.Eof(); linhas.Next()) {
        // The values follow the member order of Linha, not that of the SELECT: OBSERVACAO (5)
        // comes before VALOR (4).
        copia.push_back({linhas.Fields(0).Value(), linhas.Fields(1).Value(), linhas.Fields(2).Value(), linhas.Fields(3).Value(),
                         linhas.Fields(5).Value(), linhas.Fields(4).AsFloat()});
        total += linhas.Fields(4).AsFloat();
    }
    // A template without cost lines gives installments without cost lines; this is not an error.
    if (copia.empty())
        return;
    Linha& ultima = copia.back();
    // With lines of 600.00 and 400.00 and an installment of 990.00, the last line becomes 400 +
    // 990 - 1000 = 390.00. An installment of 590.00 would need -10.00 there and is refused. The
    // last line is the one with the highest ID_CUSTO_TITULO_PAGAR.
    ultima.valor = Centavos(ultima.valor + valor - total);
    if (ultima.valor < 0)
        RecusaParcelas(QStringLiteral("Operação não permitida! A Distribuição Financeira do título ( %1 ) excede o valor da parcela "
                              "( %2 ) em mais do que a sua última linha. Ajuste a Distribuição Financeira antes de gerar as parcelas.")
                   .arg(FormatFloat(QStringLiteral("##,###,##0.00"), total), FormatFloat(QStringLiteral("##,###,##0.00"), valor)),
               ui::MsgDlgType::Error);
    for (const Linha& l : copia)
        ExecutaSql(QStringLiteral("INSERT INTO TORKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                                  "CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR, OBSERVACAO) "
                                  "VALUES (TORKA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :T, :OBJETO, :EMPENHO, :ORIGEM, :HISTORICO, :VALOR, :OBS)"),
                   {{"T", nova}, {"OBJETO", l.objeto}, {"EMPENHO", l.empenho}, {"ORIGEM", l.origem},
                    {"HISTORICO", l.historico}, {"VALOR", l.valor}, {"OBS", l.observacao}});
}

} // namespace

// "500/2" becomes "500-2" and splits into prefix "500" and part "2". Only the first two separators
// count, so "10-2-3-4" gives part "2" and suffix "3-4".
NumeroParcelado DivideNumero(const QString& numero)
{
    QString f = numero;
    f.replace(QLatin1Char('/'), QLatin1Char('-'));
    const int primeiro = f.indexOf(QLatin1Char('-'));
    // Without a separator the whole number is the installment part: 77 goes on as -78, -79.
    if (primeiro < 0)
        return {QString(), f.trimmed().isEmpty() ? QStringLiteral("1") : f.trimmed(), QString()};
    const int segundo = f.indexOf(QLatin1Char('-'), primeiro + 1);
    NumeroParcelado n;
    n.prefixo = f.left(primeiro);
    if (segundo < 0) {
        n.parte = f.mid(primeiro + 1).trimmed();
    } else {
        n.parte = f.mid(primeiro + 1, segundo - primeiro - 1).trimmed();
        n.sufixo = f.mid(segundo + 1);
    }
    // A number ending in its separator, such as "500-", gets part "1", so its first installment is
    // numbered 2.
    if (n.parte.isEmpty())
        n.parte = QStringLiteral("1");
    return n;
}

// "500/2" with n = 3 gives "500-3", "500-4" and "500-5". The numbers are not checked against
// stored titles here; GeraParcelas does that for each one.
QStringList NumerosDasParcelas(const QString& numero, int n)
{
    const NumeroParcelado d = DivideNumero(numero);
    bool inteiro = false;
    // The flag is also false when the part is too large for an int, and numbering then starts at
    // 1, as it does for text: "100-A/9" goes on as "100-1/9".
    const int parte = d.parte.toInt(&inteiro);
    int k = inteiro ? parte : 0;
    QStringList numeros;
    for (int i = 0; i < n; ++i) {
        ++k;
        QString texto = d.prefixo + QLatin1Char('-') + QString::number(k);
        // The suffix is joined with "/" whatever the template used: "12-1-3" continues as
        // "12-2/3".
        if (!d.sufixo.isEmpty())
            texto += QLatin1Char('/') + d.sufixo;
        numeros << texto;
    }
    return numeros;
}

QDate VencimentoDaParcela(PrazoParcelas prazo, const QDate& inicio, int i, int dias, int diaFixo)
{
    switch (prazo) {
    case PrazoParcelas::DataFixa:
        return inicio;
    case PrazoParcelas::ProjecaoDias:
        // i starts at 1, so with 30 days the first installment is due 30 days after the start and
        // the second after 60. The cast widens the product before it can overflow an int.
        return inicio.addDays(static_cast<qint64>(dias) * i);
    case PrazoParcelas::DiaFixo: {
        // Counted from the start date and not from the previous installment, so a short month does
        // not shift the later ones. From January 31 with diaFixo 0, the first is due on the last
        // day of February and the second on March 31.
        const QDate mes = inicio.addMonths(i);
        const int dia = diaFixo > 0 ? diaFixo : inicio.day();
        return QDate(mes.year(), mes.month(), std::min(dia, mes.daysInMonth()));
    }
    }
    // Reached only with a value outside the enumeration.
    return inicio;
}

std::vector<ParcelaGerada> GeraParcelas(const PedidoParcelas& p)
{
    // The forecast checks come before the transaction is opened, so a refusal here has nothing to
    // undo.
    if (p.previsao && p.empresaLocal.isNull())
        RecusaParcelas(QStringLiteral("É necessário informar a Empresa Local!  "), ui::MsgDlgType::Error);
    if (p.previsao && !p.emissao.isValid())
        RecusaParcelas(QStringLiteral("É necessário informar data de Emissão!  "), ui::MsgDlgType::Error);

    const Modelo modelo = LeModelo(p.titulo);
    const QStringList numeros = NumerosDasParcelas(modelo.numero, p.quantidade);
    const QString origem = p.previsao ? QStringLiteral("P") : modelo.origem;

    db::Database& base = db::Database::ByName(QStringLiteral("Data_Base"));
    // Inside a transaction that is already open, commit and rollback are left to whoever opened
    // it; the exception still tells the caller that the run failed.
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    std::vector<ParcelaGerada> geradas;
    try {
        for (int i = 1; i <= p.quantidade; ++i) {
            // The hook is optional. Its refusal is an exception, so one raised at the third
            // installment also undoes the first two.
            if (p.verificaRateio)
                p.verificaRateio();
            ParcelaGerada parcela;
            parcela.vencimento = VencimentoDaParcela(p.prazo, p.inicio, i, p.dias, p.diaFixo);
            parcela.numero = numeros.at(i - 1);
            parcela.valor = modelo.valor;
            // The last installment takes what is left of the invoice, which absorbs rounding. For
            // an invoice of 1000.00, a template of 333.33 and two installments, the first gets
            // 333.33 and the last 1000 - 666.66 = 333.34. When nothing positive is left, the
            // template's value stands. Forecasts keep the template's value throughout.
            if (!p.previsao && i == p.quantidade && !modelo.nota.isNull()) {
                const double resto = Centavos(RestoDaNota(modelo.nota));
                if (resto > 0)
                    parcela.valor = resto;
            }
            // Checked inside the run's transaction, so that a title stored meanwhile by another
            // station is seen here or makes the insert below fail, never both stored.
            if (ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = :NUMERO "
                                         "AND CODIGO_EMPRESA = :EMPRESA AND SEQUENCIAL_ESPECIE_TITULO = :ESPECIE "
                                         "AND CODIGO_FORNECEDOR = :FORNECEDOR"),
                          {{"NUMERO", parcela.numero}, {"EMPRESA", modelo.empresa}, {"ESPECIE", modelo.especie},
                           {"FORNECEDOR", modelo.fornecedor}}))
                RecusaParcelas(QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, "
                                      "espécie e empresa!"),
                       ui::MsgDlgType::Warning);
            // Fetched before the insert because CopiaCustos needs the key too. Sequence values are
            // not returned by a rollback, so a failed run leaves gaps.
            parcela.chave = ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_TITULO_PAGAR"));
            const DateTime vencimento = DateTime::fromQDate(parcela.vencimento);
            // arg replaces both %1 markers with the same text, so the copied columns line up in
            // the insert list and in the SELECT. A column added to kColunasCopiadas is therefore
            // copied with no change here, but it must not repeat one named explicitly.
            ExecutaSql(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, DATA_VENCIMENTO_ORIGINAL, "
                                      "DATA_VENCIMENTO, VALOR, NUMERO_TITULO, ORIGEM, CODIGO_USUARIO, USUARIO_CRIACAO, DATA_EMISSAO, "
                                      "CODIGO_EMPRESA_LOCAL, %1) "
                                      "SELECT :NOVA, :VENCIMENTO, :VENCIMENTO, :VALOR, :NUMERO, :ORIGEM, UID, USER, :EMISSAO, :LOCAL, %1 "
                                      "FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :MODELO")
                           .arg(QLatin1String(kColunasCopiadas)),
                       {{"NOVA", parcela.chave},
                        {"VENCIMENTO", vencimento},
                        {"VALOR", parcela.valor},
                        {"NUMERO", parcela.numero},
                        {"ORIGEM", origem},
                        {"EMISSAO", p.previsao ? Variant(DateTime::fromQDate(p.emissao)) : modelo.emissao},
                        {"LOCAL", p.previsao ? p.empresaLocal : modelo.empresaLocal},
                        {"MODELO", p.titulo}});
            // Runs after the title's insert, since the cost lines carry its new key, and receives
            // the final value so that the copied lines add up to it.
            CopiaCustos(p.titulo, parcela.chave, parcela.valor);
            geradas.push_back(parcela);
        }
        if (propria)
            base.Commit();
    } catch (...) {
        // The state is tested again because an error may already have ended the transaction.
        if (propria && base.InTransaction())
            base.Rollback();
        throw;
    }
    return geradas;
}

} // namespace torka::payables
