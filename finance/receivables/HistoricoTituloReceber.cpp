#include "finance/receivables/HistoricoTituloReceber.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"

#include <tuple>
#include <utility>

namespace torka::receivables {

namespace {

// The receipt history: every receipt of the title, one line each, ordered by date and bank.
//  - bank receipts, with their movement's species, document, date and account;
//  - cheque receipts, with the first of their cheques (one line per receipt however many
//    cheques it took, so its value is never repeated);
//  - single-title receipts (cash, payroll deduction, cancellation, a conversion's origin);
//  - invoice receipts still waiting for approval ("Aguardando Aprovação"): shown, never
//    counted as received;
//  - the title's own write-off, only while no receipt row exists.
// The transaction code of a line is the settlement transaction that wrote the title off
// with a type of the line's kind (PKG_TITULO_RECEBER.CODIGO_TRANSACAO); a cheque line's is
// the transaction that wrote its cheque off.
// Each line carries the currency it was received in (CODIGO_INDICE, CIFRA): a bank or
// cheque receipt's own currency (MOEDA_RECEBIMENTO) when it names one; otherwise the
// title's index when it is the configuration's national or one of its two foreign
// currencies, else the national one; the write-off line keeps the title's index.
// An invoice receipt shows the withholding receipt, payment day and invoice it came with,
// and "Pagar" as its origin when another module than receivables ('LTR') entered it.
// Each receipt shows who entered it and when; a bank receipt stored without them, its
// movement's.
const char* const kSqlBaixa = R"SQL(/*PRG #4050*/
SELECT R.DATA DATA, NVL(M.DATA, R.DATA) DATA_LIQUIDACAO, R.CODIGO_TIPO_BAIXA TIPO_BAIXA,
       SUBSTR(B.DESCRICAO, 1, 30) DESCRICAO_BAIXA, SUBSTR(M.CODIGO_ESPECIE_MOVIMENTO, 1, 3) ESPECIE,
       NVL(M.DOCUMENTO, '0') DOCUMENTO, NVL(C.CODIGO_BANCO, 0) BANCO, NVL(C.CODIGO_AGENCIA, '0') AGENCIA,
       NVL(C.NUMERO_CONTA, '0') CONTA, 'Aprovação' SITUACAO,
       TORKA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(T.SEQUENCIAL_TITULO_RECEBER, B.TIPO) ID_TRANSACAO_LIQUIDACAO,
       I.CIFRA, I.CODIGO_INDICE, R.VALOR_BRUTO VALOR, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) ACRESCIMOS,
       NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0) DESCONTOS, R.VALOR_LIQUIDO, 0 VALOR_COTACAO,
       NVL(R.USUARIO, M.USUARIO_CRIACAO) USUARIO, NVL(R.DATA_CRIACAO, M.DATA_CRIACAO) DATA_CRIACAO, ' ' NUMERO_COMPROVANTE_RETENCAO, CASE WHEN 1 = 0 THEN R.DATA END DATA_PAGAMENTO,
       ' ' NUMERO_FATURA, ' ' OBSERVACAO, 'Receber' DESCRICAO_ORIGEM_LANCAMENTO, 1 PARTE, R.ID_RECEBIMENTO_TITULO CHAVE_RECEBIMENTO
  FROM TORKA_FIN.RECEBIMENTO_TITULO R
  JOIN TORKA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
  LEFT JOIN TORKA.CONFIG_TORKA G ON 1 = 1
  LEFT JOIN TORKA_FIN.INDICE I ON I.CODIGO_INDICE = NVL(R.MOEDA_RECEBIMENTO, CASE WHEN T.CODIGO_INDICE IN (G.MOEDA_NACIONAL,
       G.MOEDA_ESTRANGEIRA1, G.MOEDA_ESTRANGEIRA2) THEN T.CODIGO_INDICE ELSE NVL(G.MOEDA_NACIONAL, T.CODIGO_INDICE) END)
  LEFT JOIN TORKA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA
  LEFT JOIN TORKA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = R.SEQUENCIAL_MOVIMENTO_BANCARIO
  LEFT JOIN TORKA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE
 WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL
UNION ALL
SELECT R.DATA, CAST(NULL AS DATE), R.CODIGO_TIPO_BAIXA, SUBSTR(B.DESCRICAO, 1, 30), 'PRE',
       NVL(Q.NUMERO_CHEQUE, '0'), NVL(Q.CODIGO_BANCO, 0), NVL(Q.CODIGO_AGENCIA, '0'), NVL(Q.NUMERO_CONTA, '0'),
       'Aprovação',
       (SELECT MAX(TB.ID_TRANSACAO_LIQUIDACAO) FROM TORKA_FIN.TRANSACAO_BAIXAS_EFETUADAS E
         JOIN TORKA_FIN.TRANSACAO_TIPO_BAIXA TB ON TB.ID_TRANSACAO_TIPO_BAIXA = E.ID_TRANSACAO_TIPO_BAIXA
        WHERE E.SEQUENCIAL_CHEQUE_PRE = Q.SEQUENCIAL_CHEQUE_PRE), I.CIFRA, I.CODIGO_INDICE, R.VALOR_BRUTO,
       NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0), NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0), R.VALOR_LIQUIDO, 0,
       R.USUARIO, R.DATA_CRIACAO, ' ', CAST(NULL AS DATE), ' ', ' ', 'Receber', 2,
       R.ID_RECEBIMENTO_TITULO_CHEQUE
  FROM TORKA_FIN.RECEBIMENTO_TITULO_CHEQUE R
  JOIN TORKA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
  LEFT JOIN TORKA.CONFIG_TORKA G ON 1 = 1
  LEFT JOIN TORKA_FIN.INDICE I ON I.CODIGO_INDICE = NVL(R.MOEDA_RECEBIMENTO, CASE WHEN T.CODIGO_INDICE IN (G.MOEDA_NACIONAL,
       G.MOEDA_ESTRANGEIRA1, G.MOEDA_ESTRANGEIRA2) THEN T.CODIGO_INDICE ELSE NVL(G.MOEDA_NACIONAL, T.CODIGO_INDICE) END)
  LEFT JOIN TORKA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA
  LEFT JOIN TORKA_FIN.CHEQUE_PRE Q ON Q.SEQUENCIAL_CHEQUE_PRE = (SELECT MIN(L.SEQUENCIAL_CHEQUE_PRE)
       FROM TORKA_FIN.LINK_RECEBIMENTO_CHEQUE L WHERE L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE)
 WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL
UNION ALL
SELECT R.DATA, CAST(NULL AS DATE), R.CODIGO_TIPO_BAIXA, SUBSTR(B.DESCRICAO, 1, 30), 'FAT', T.NUMERO_TITULO, 0,
       CAST(NULL AS VARCHAR2(10)), '0', 'Aprovação', TORKA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(T.SEQUENCIAL_TITULO_RECEBER, B.TIPO), I.CIFRA, I.CODIGO_INDICE, R.VALOR_BRUTO,
       NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0), NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0), R.VALOR_LIQUIDO, 0,
       R.USUARIO, R.DATA_CRIACAO, NVL(R.NUMERO_COMPROVANTE_RETENCAO, ' '), R.DATA_PAGAMENTO, NVL(R.NUMERO_FATURA, ' '),
       NVL(SUBSTR(R.OBSERVACAO, 1, 240), ' '),
       CASE WHEN R.ORIGEM_LANCAMENTO IS NOT NULL AND R.ORIGEM_LANCAMENTO <> 'LTR' THEN 'Pagar' ELSE 'Receber' END, 3,
       R.SEQUENCIAL_RECEBIMENTO_FATURA
  FROM TORKA_FIN.RECEBIMENTO_FATURA R
  JOIN TORKA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
  LEFT JOIN TORKA.CONFIG_TORKA G ON 1 = 1
  LEFT JOIN TORKA_FIN.INDICE I ON I.CODIGO_INDICE = CASE WHEN T.CODIGO_INDICE IN (G.MOEDA_NACIONAL, G.MOEDA_ESTRANGEIRA1,
       G.MOEDA_ESTRANGEIRA2) THEN T.CODIGO_INDICE ELSE NVL(G.MOEDA_NACIONAL, T.CODIGO_INDICE) END
  LEFT JOIN TORKA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA
 WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL
UNION ALL
SELECT R.DATA, CAST(NULL AS DATE), R.CODIGO_TIPO_BAIXA, SUBSTR(B.DESCRICAO, 1, 30), 'FAT', T.NUMERO_TITULO, 0,
       CAST(NULL AS VARCHAR2(10)), '0', 'Aguardando Aprovação', TORKA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(T.SEQUENCIAL_TITULO_RECEBER, B.TIPO), I.CIFRA, I.CODIGO_INDICE, R.VALOR_BRUTO,
       NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0), NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0), R.VALOR_LIQUIDO, 0,
       R.USUARIO, R.DATA_CRIACAO, NVL(R.NUMERO_COMPROVANTE_RETENCAO, ' '), R.DATA_PAGAMENTO, NVL(R.NUMERO_FATURA, ' '),
       NVL(SUBSTR(R.OBSERVACAO, 1, 240), ' '), 'Receber', 4,
       R.ID_RECEBIMENTO_FATURA_WF
  FROM TORKA_GER.RECEBIMENTO_FATURA_WF R
  JOIN TORKA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
  LEFT JOIN TORKA.CONFIG_TORKA G ON 1 = 1
  LEFT JOIN TORKA_FIN.INDICE I ON I.CODIGO_INDICE = CASE WHEN T.CODIGO_INDICE IN (G.MOEDA_NACIONAL, G.MOEDA_ESTRANGEIRA1,
       G.MOEDA_ESTRANGEIRA2) THEN T.CODIGO_INDICE ELSE NVL(G.MOEDA_NACIONAL, T.CODIGO_INDICE) END
  LEFT JOIN TORKA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA
 WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL AND R.SITUACAO = 'P'
UNION ALL
SELECT T.DATA_BAIXA, CAST(NULL AS DATE), T.CODIGO_TIPO_BAIXA, SUBSTR(B.DESCRICAO, 1, 30), 'BAI', T.NUMERO_TITULO, 0,
       CAST(NULL AS VARCHAR2(10)), '0', 'Aprovação', TORKA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(T.SEQUENCIAL_TITULO_RECEBER, B.TIPO), I.CIFRA, T.CODIGO_INDICE, T.VALOR, 0, 0,
       T.VALOR_RECEBIDO, 0, T.USUARIO_BAIXA, T.DATA_CRIACAO, ' ', CAST(NULL AS DATE), ' ', ' ', 'Receber', 5,
       T.SEQUENCIAL_TITULO_RECEBER
  FROM TORKA_FIN.TITULO_RECEBER T
  LEFT JOIN TORKA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE
  LEFT JOIN TORKA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA
 WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL AND T.DATA_BAIXA IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM TORKA_FIN.RECEBIMENTO_TITULO X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
   AND NOT EXISTS (SELECT 1 FROM TORKA_FIN.RECEBIMENTO_TITULO_CHEQUE X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
   AND NOT EXISTS (SELECT 1 FROM TORKA_FIN.RECEBIMENTO_FATURA X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
 ORDER BY 1, 7, 26, 27)SQL";

db::Database& bancoDoHistorico()
{
    db::Database* d = db::Database::Find(QStringLiteral("Data_Base"));
    if (!d)
        throw Exception(QStringLiteral("Data_Base não está conectado."));
    return *d;
}

template <typename F>
void emTransacaoDoComentario(F&& passo)
{
    db::Database& db = bancoDoHistorico();
    const bool propria = !db.InTransaction();
    if (propria)
        db.StartTransaction();
    try {
        passo();
        if (propria)
            db.Commit();
    } catch (...) {
        if (propria)
            db.Rollback();
        throw;
    }
}

} // namespace

HistoricoRecebimento::HistoricoRecebimento()
{
    Q_Baixa.Name = QStringLiteral("Q_Baixa");
    Q_Baixa.SQL().SetText(QString::fromUtf8(kSqlBaixa));
    Q_Baixa.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"})
            if (db::Field* f = d.FindField(QString::fromUtf8(c)))
                f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
}

void HistoricoRecebimento::Abre(double titulo)
{
    Q_Baixa.Close();
    Q_Baixa.ParamByName(QStringLiteral("SEQUENCIAL")).SetValue(titulo);
    Q_Baixa.Open();
}

bool HistoricoRecebimento::PossuiHistorico() const { return Q_Baixa.Active() && !Q_Baixa.IsEmpty(); }

namespace {

// The first two currencies other than the national one of the title's bank receipts,
// in the order of their movements.
std::pair<double, double> MoedasInternacionais(double titulo, const Variant& nacional)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT R.MOEDA_RECEBIMENTO FROM TORKA_FIN.RECEBIMENTO_TITULO R "
                                   "WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL AND R.MOEDA_RECEBIMENTO IS NOT NULL "
                                   "ORDER BY R.SEQUENCIAL_MOVIMENTO_BANCARIO, R.ID_RECEBIMENTO_TITULO"));
    q.ParamByName(QStringLiteral("SEQUENCIAL")).SetValue(titulo);
    q.Open();
    std::pair<double, double> m{0, 0};
    for (; !q.Eof(); q.Next()) {
        const double moeda = q.Fields(0).AsFloat();
        if (moeda == 0 || (!nacional.isNull() && moeda == nacional.AsFloat()))
            continue;
        if (m.first == 0)
            m.first = moeda;
        else if (m.second == 0 && moeda != m.first)
            m.second = moeda;
    }
    return m;
}

QString CifraDoIndice(double indice)
{
    if (indice == 0)
        return QString();
    return RetornaCampo(QStringLiteral("TORKA_FIN.INDICE"), QStringLiteral("CIFRA"), QStringLiteral("CODIGO_INDICE"), QString(),
                        Variant(indice))
        .AsString()
        .trimmed();
}

} // namespace

ResumoRecebido SomaRecebido(double titulo)
{
    const Variant nacional = RetornaConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    const Variant e1 = RetornaConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1"));
    const Variant e2 = RetornaConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA2"));
    const bool contaInternacional = RetornaConfiguracao(QStringLiteral("CONTA_MOEDA_INTERNACIONAL")).AsInteger() != 0;
    HistoricoRecebimento h;
    h.Abre(titulo);
    ResumoRecebido r;
    std::tie(r.moedaInternacional1, r.moedaInternacional2) = MoedasInternacionais(titulo, nacional);
    Currency emInternacional1, emInternacional2;
    const auto igual = [](const Variant& a, const Variant& b) { return !a.isNull() && !b.isNull() && a.AsFloat() == b.AsFloat(); };

    // An invoice receipt settled through an exchange contract is counted in the title's
    // currency and, in the national column, at the contract's conversion rate.
    db::Query cambio(QStringLiteral("Data_Base"));
    cambio.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) QTD, SUM(M.VALOR) VALOR, SUM(ROUND(M.VALOR * M.TAXA_CONVERSAO, 2)) VALOR_CONVERTIDO, "
        "MAX(T.CODIGO_INDICE) CODIGO_INDICE FROM TORKA_FIN.MOVIMENTO_CONTRATO_CAMBIO M "
        "JOIN TORKA_FIN.RECEBIMENTO_FATURA F ON F.SEQUENCIAL_RECEBIMENTO_FATURA = M.SEQUENCIAL_RECEBIMENTO_FATURA "
        "JOIN TORKA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = F.SEQUENCIAL_TITULO_RECEBER "
        "WHERE M.SEQUENCIAL_RECEBIMENTO_FATURA = :RECEBIMENTO"));

    for (h.Q_Baixa.First(); !h.Q_Baixa.Eof(); h.Q_Baixa.Next()) {
        const int parte = h.Q_Baixa.FieldValues(QStringLiteral("PARTE")).AsInteger();
        // A receipt waiting for approval has not been received yet.
        if (parte == 4)
            continue;
        const Currency valor = Currency::fromDouble(h.Q_Baixa.FieldValues(QStringLiteral("VALOR_LIQUIDO")).AsFloat());
        if (parte == 3) {
            cambio.Close();
            cambio.ParamByName(QStringLiteral("RECEBIMENTO")).SetValue(h.Q_Baixa.FieldValues(QStringLiteral("CHAVE_RECEBIMENTO")));
            cambio.Open();
            if (cambio.FieldValues(QStringLiteral("QTD")).AsInteger() > 0) {
                const Variant indice = cambio.FieldValues(QStringLiteral("CODIGO_INDICE"));
                const bool emE1 = igual(indice, e1), emE2 = igual(indice, e2);
                if (emE1)
                    r.estrangeira1 += valor;
                else if (emE2)
                    r.estrangeira2 += valor;
                r.nacional += igual(indice, nacional) ? valor
                                                      : Currency::fromDouble(cambio.FieldValues(QStringLiteral("VALOR_CONVERTIDO")).AsFloat());
                if (!emE1 && !emE2)
                    r.dolar += (indice.isNull() || indice.AsFloat() == 1)
                                   ? valor
                                   : Currency::fromDouble(cambio.FieldValues(QStringLiteral("VALOR")).AsFloat());
                continue;
            }
        }
        const Variant moeda = h.Q_Baixa.FieldValues(QStringLiteral("CODIGO_INDICE"));
        if (parte == 1 && r.moedaInternacional1 != 0 && igual(moeda, Variant(r.moedaInternacional1)))
            emInternacional1 += valor;
        else if (parte == 1 && r.moedaInternacional2 != 0 && igual(moeda, Variant(r.moedaInternacional2)))
            emInternacional2 += valor;
        if (igual(moeda, e1))
            r.estrangeira1 += valor;
        else if (igual(moeda, e2))
            r.estrangeira2 += valor;
        else if (moeda.isNull() || nacional.isNull() || igual(moeda, nacional) || parte != 1) {
            r.nacional += valor;
            r.dolar += valor;
        }
        // A bank receipt in a foreign currency the configuration does not name counts only
        // in its received currency's total.
    }

    // Each foreign total is captioned with the currency it sums.
    r.cifraNacional = CifraDoIndice(nacional.isNull() ? 0 : nacional.AsFloat());
    const auto escolhe = [&](Currency& total, const Variant& configurada, double recebida, const Currency& emRecebida,
                             QString& cifra) {
        if (!contaInternacional && (total != Currency() || recebida == 0)) {
            cifra = CifraDoIndice(configurada.isNull() ? 0 : configurada.AsFloat());
            return;
        }
        total = emRecebida;
        cifra = CifraDoIndice(recebida);
    };
    escolhe(r.estrangeira1, e1, r.moedaInternacional1, emInternacional1, r.cifraEstrangeira1);
    escolhe(r.estrangeira2, e2, r.moedaInternacional2, emInternacional2, r.cifraEstrangeira2);
    return r;
}

ComentariosTituloReceber::ComentariosTituloReceber()
{
    Q_Comentario.Name = QStringLiteral("Q_Comentario");
    Q_Comentario.SQL().SetText(QStringLiteral(
        "/*PRG #4050*/ SELECT DATA_OCORRENCIA, DATA_PROX_OCORRENCIA, SUBSTR(COMENTARIO, 1, 200) COMENTARIO_GRID, COMENTARIO, USUARIO, "
        "ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE "
        "FROM TORKA_FIN.COMENTARIO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
        "ORDER BY DATA_OCORRENCIA DESC, ID_COMENTARIO_TITULO_RECEBER DESC"));
    Q_Comentario.SetCachedUpdates(true);
    Upd_Comentario.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, DATA_OCORRENCIA, "
        "DATA_PROX_OCORRENCIA, COMENTARIO, USUARIO, ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE) VALUES "
        "(:ID_COMENTARIO_TITULO_RECEBER, :SEQUENCIAL_TITULO_RECEBER, :DATA_OCORRENCIA, :DATA_PROX_OCORRENCIA, :COMENTARIO, :USUARIO, "
        ":ID_OCORRENCIA_TITULO_RECEBER, :SEQUENCIAL_CHEQUE_PRE)"));
    Upd_Comentario.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIN.COMENTARIO_TITULO_RECEBER SET DATA_OCORRENCIA = :DATA_OCORRENCIA, DATA_PROX_OCORRENCIA = :DATA_PROX_OCORRENCIA, "
        "COMENTARIO = :COMENTARIO, USUARIO = :USUARIO, ID_OCORRENCIA_TITULO_RECEBER = :ID_OCORRENCIA_TITULO_RECEBER, "
        "SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER"));
    Upd_Comentario.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM TORKA_FIN.COMENTARIO_TITULO_RECEBER WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER"));
    Q_Comentario.SetUpdateObject(&Upd_Comentario);
    Q_Comentario.AfterOpen = [](db::Dataset& d) {
        if (db::Field* f = d.FindField(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER")))
            f->SetProviderFlags(f->ProviderFlags() | db::pfInKey);
    };
    Q_Comentario.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER"))
            .SetValue(ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_COMENTARIO_TITULO_RECEBER")));
        d.FieldByName(QStringLiteral("DATA_OCORRENCIA")).SetValue(DateTime::now());
        d.FieldByName(QStringLiteral("USUARIO")).SetValue(RetornaUsuario());
        d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetValue(titulo_);
    };
}

void ComentariosTituloReceber::Abre(double titulo)
{
    titulo_ = titulo;
    Q_Comentario.Close();
    Q_Comentario.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetValue(titulo);
    Q_Comentario.Open();
}

void ComentariosTituloReceber::Grava()
{
    emTransacaoDoComentario([this] {
        if (Q_Comentario.State() != db::DataSetState::Browse)
            Q_Comentario.Post();
        Q_Comentario.ApplyUpdates();
    });
    Q_Comentario.CommitUpdates();
}

bool ComentariosTituloReceber::PodeAlterar() const
{
    return !Q_Comentario.IsEmpty() && Q_Comentario.FieldValues(QStringLiteral("USUARIO")).AsString() == RetornaUsuario();
}

bool ComentariosTituloReceber::PodeExcluir(double empresa) const
{
    if (Q_Comentario.IsEmpty())
        return false;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT P.BO_PERMITE_USUARIO_EXCLUIR, P.BO_PERMITE_OUTROS_EXCLUIR, PU.USUARIO "
                                   "FROM TORKA_VEN.PARAMETROS P LEFT JOIN TORKA_VEN.PARAMETROS_USUARIO_COBRANCA PU "
                                   "ON PU.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND PU.USUARIO = :USUARIO "
                                   "WHERE P.CODIGO_EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("USUARIO")).SetValue(RetornaUsuario());
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
    q.Open();
    if (q.IsEmpty())
        return false;
    const bool proprio = Q_Comentario.FieldValues(QStringLiteral("USUARIO")).AsString() == RetornaUsuario();
    return (q.FieldValues(QStringLiteral("BO_PERMITE_USUARIO_EXCLUIR")).AsInteger() == 1 && proprio) ||
           (q.FieldValues(QStringLiteral("BO_PERMITE_OUTROS_EXCLUIR")).AsInteger() == 1 &&
            !q.FieldValues(QStringLiteral("USUARIO")).isNull());
}

void ComentariosTituloReceber::Exclui()
{
    try {
        emTransacaoDoComentario([this] {
            Q_Comentario.Delete();
            Q_Comentario.ApplyUpdates();
        });
    } catch (...) {
        Q_Comentario.CancelUpdates();
        throw;
    }
    Q_Comentario.CommitUpdates();
}

QString ComentariosTituloReceber::MensagemAlteracaoRecusada()
{
    return QStringLiteral("Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!");
}

QString ComentariosTituloReceber::MensagemExclusaoRecusada()
{
    return QStringLiteral("Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e Cobrança\" nos "
                          "Parâmetros de Vendas!");
}

} // namespace torka::receivables
