/*
 * Reads and writes the rows that split one invoice's value over commitment, cost object and
 * account, and totals what is split and what remains. Abre comes first: it sets the invoice key
 * that new rows and the totals use. Edits are cached and reach the table through the update
 * object's three statements. The totals are summed by the database, so they count only rows it
 * already holds.
 */
#include "purchasing/invoices/distribution/DistribuicaoCusto.h"

#include "core/U_TORKA.h"

namespace torka::purchasing::distribution {

namespace {

// The left joins keep a share whose commitment, cost object or account is empty. The joined
// descriptions are for display; no statement below writes them.
const char* const kSqlLinhas =
    "SELECT /*PRG #1754*/ NEC.*, E.DESCRICAO DESCRICAO_EMPENHO, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, "
    "CC.DESCRICAO DESCRICAO_CONTA_CONTABIL, CC.CONTA FROM TORKA_MAT.NOTA_ENTRADA_CUSTO NEC "
    "LEFT JOIN TORKA_GER.EMPENHO E ON E.CODIGO_EMPENHO = NEC.CODIGO_EMPENHO "
    "LEFT JOIN TORKA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = NEC.CODIGO_OBJETO_CUSTO "
    "LEFT JOIN TORKA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = NEC.CODIGO_CONTA_CONTABIL "
    "WHERE NEC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA";
const char* const kSqlInsere =
    "INSERT /*PRG# 6774*/ INTO TORKA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, "
    "CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) VALUES (:ID_NOTA_ENTRADA_CUSTO, :SEQUENCIAL_NOTA_ENTRADA, "
    ":CODIGO_EMPENHO, :CODIGO_OBJETO_CUSTO, :CODIGO_CONTA_CONTABIL, :VALOR, :ORIGEM)";
// The OLD_ parameter carries the key as it was read. The invoice and ORIGEM are not in the SET
// list, so a change to them would not reach the table.
const char* const kSqlAltera =
    "UPDATE /*PRG# 6774*/ TORKA_MAT.NOTA_ENTRADA_CUSTO SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, "
    "CODIGO_EMPENHO = :CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL, VALOR = :VALOR "
    "WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO";
const char* const kSqlExclui =
    "DELETE /*PRG# 6774*/ FROM TORKA_MAT.NOTA_ENTRADA_CUSTO WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO";
// Two-decimal amounts: the sum of the shares in cents, so many rows add up exactly.
const char* const kSqlTotais =
    "SELECT /*PRG #1754*/ ROUND(NVL(SUM(C.VALOR), 0), 2) VALOR_DISTRIBUIDO, "
    "ROUND(NVL(N.VALOR_TOTAL, 0) - NVL(SUM(C.VALOR), 0), 2) A_DISTRIBUIR FROM TORKA_MAT.NOTA_ENTRADA N "
    "LEFT JOIN TORKA_MAT.NOTA_ENTRADA_CUSTO C ON C.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
    "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA GROUP BY N.VALOR_TOTAL";

} // namespace

DistribuicaoCusto::DistribuicaoCusto() : DS_DistribuicaoCusto(&Q_DistribuicaoCusto), DS_Total_Custo(&Q_Total_Custo)
{
    Q_DistribuicaoCusto.Name = QStringLiteral("Q_DistribuicaoCusto");
    Q_DistribuicaoCusto.SQL().SetText(QString::fromUtf8(kSqlLinhas));
    Q_DistribuicaoCusto.SetCachedUpdates(true);
    Upd_DistribuicaoCusto.InsertSQL().SetText(QString::fromUtf8(kSqlInsere));
    Upd_DistribuicaoCusto.ModifySQL().SetText(QString::fromUtf8(kSqlAltera));
    Upd_DistribuicaoCusto.DeleteSQL().SetText(QString::fromUtf8(kSqlExclui));
    Q_DistribuicaoCusto.SetUpdateObject(&Upd_DistribuicaoCusto);
    Q_Total_Custo.Name = QStringLiteral("Q_Total_Custo");
    Q_Total_Custo.SQL().SetText(QString::fromUtf8(kSqlTotais));
    // A row added on the tab: its key, the invoice, ORIGEM "M", and the value still to
    // distribute proposed.
    Q_DistribuicaoCusto.OnNewRecord = [this](db::Dataset& q) {
        // The key is drawn when the row is added and not when it is saved, so a row given up
        // leaves a gap.
        q.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_CUSTO")).SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_MAT.SQ_NOTA_ENTRADA_CUSTO")));
        q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetAsFloat(nota_);
        q.FieldByName(QStringLiteral("ORIGEM")).SetAsString(QStringLiteral("M"));
        // Read again so that the proposal below does not rest on an older total.
        AbreTotais();
        q.FieldByName(QStringLiteral("VALOR")).SetAsFloat(ADistribuir());
    };
}

void DistribuicaoCusto::Abre(double nota)
{
    // Set before anything is opened, as AbreTotais and OnNewRecord take the key from here.
    nota_ = nota;
    Q_DistribuicaoCusto.Close();
    Q_DistribuicaoCusto.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetAsFloat(nota);
    Q_DistribuicaoCusto.Open();
    Q_DistribuicaoCusto.FieldByName(QStringLiteral("VALOR")).SetDisplayFormat(QStringLiteral(",0.00"));
    AbreTotais();
}

// With an invoice of 1000.00 and shares of 333.33 and 333.33, it gives 666.66 distributed and
// 333.34 to distribute. An invoice without shares still yields its row, with 0 and the whole
// total.
void DistribuicaoCusto::AbreTotais()
{
    Q_Total_Custo.Close();
    Q_Total_Custo.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetAsFloat(nota_);
    Q_Total_Custo.Open();
    for (const char* campo : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
        Q_Total_Custo.FieldByName(QLatin1String(campo)).SetDisplayFormat(QStringLiteral(",0.00"));
}

double DistribuicaoCusto::Distribuido() const
{
    return Q_Total_Custo.Active() && !Q_Total_Custo.IsEmpty() ? Q_Total_Custo.FieldByName(QStringLiteral("VALOR_DISTRIBUIDO")).AsFloat()
                                                               : 0;
}

// Gives 0 also when the totals are closed or the invoice was not found, so 0 alone does not prove
// that everything is distributed.
double DistribuicaoCusto::ADistribuir() const
{
    return Q_Total_Custo.Active() && !Q_Total_Custo.IsEmpty() ? Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR")).AsFloat() : 0;
}

} // namespace torka::purchasing::distribution
