/*
 * Keeps the cost lines of the payables list's current title in a cached-update query and sums the
 * stored lines in a second query. Events on the line query fill new lines, check them before they
 * are posted and refuse forbidden deletions; a refusal shows its message and then aborts the
 * operation. Both queries take their key from the title row, so Reabre has to run after that row
 * changes or after lines are written directly in the database. Regeneration from the purchase
 * invoice has two entries, one that stores the title itself and one for a save already under way,
 * and both share the same test and the same routine call.
 */
#include "finance/payables/children/DistribuicaoCusto.h"

#include "core/U_TORKA.h"
#include "finance/payables/children/ConsultaSql.h"
#include "finance/payables/titles/TituloPagarDataset.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Savepoint.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <optional>

namespace torka::payables {

namespace {

// Abort raises an exception, so inside a BeforePost or BeforeDelete event the operation is
// cancelled. Since this never returns, callers need no else branch after it.
[[noreturn]] void MostraERecusa(const Recusa& r)
{
    ui::MessageDlg(r.mensagem, r.tipo, ui::mbOK);
    Abort();
}

// The outer joins keep a line whose cost object or history is empty, while a line without a
// matching EMPENHO is not returned. The CASE is needed because Oracle treats NULL as empty text in
// a concatenation: without it a line with no cost object would show "() " instead of nothing.
const char* const kLinhas =
    "SELECT /*PRG #4046*/ C.ID_CUSTO_TITULO_PAGAR, C.SEQUENCIAL_TITULO_PAGAR, C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO,\n"
    "  C.VALOR, C.OBSERVACAO, C.ID_HISTORICO, C.ORIGEM,\n"
    "  CASE WHEN O.CODIGO_OBJETO_CUSTO IS NULL THEN NULL\n"
    "       ELSE '(' || TRIM(TO_CHAR(O.CODIGO_OBJETO_CUSTO)) || ') ' || TRIM(O.DESCRICAO) END DESCRICAO_OBJETO_CUSTO,\n"
    "  '(' || TRIM(TO_CHAR(E.CODIGO_EMPENHO)) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO,\n"
    "  H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO\n"
    "FROM TORKA_FIN.CUSTO_TITULO_PAGAR C\n"
    "JOIN TORKA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"
    "LEFT JOIN TORKA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\n"
    "LEFT JOIN TORKA_FIS.HISTORICO H ON H.ID_HISTORICO = C.ID_HISTORICO\n"
    "WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
    "ORDER BY C.CODIGO_OBJETO_CUSTO";

// Grouped by the title's value, so a title without lines gives no row.
const char* const kTotais =
    "SELECT /*PRG #4046*/ SUM(C.VALOR) VALOR_DISTRIBUIDO, T.VALOR - SUM(C.VALOR) A_DISTRIBUIR\n"
    "FROM TORKA_FIN.CUSTO_TITULO_PAGAR C, TORKA_FIN.TITULO_PAGAR T\n"
    "WHERE T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR AND C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
    "GROUP BY T.VALOR";

} // namespace

// The handlers set here capture this, so the object must stay where it was built. The title
// dataset must outlive it, because the destructor still writes to it.
DistribuicaoCusto::DistribuicaoCusto(TituloPagarDataset& titulos) : titulos_(titulos)
{
    Q_Custo_Titulo_Pagar.Name = QStringLiteral("Q_Custo_Titulo_Pagar");
    Q_Custo_Titulo_Pagar.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Custo_Titulo_Pagar.SQL().SetText(QLatin1String(kLinhas));
    // With cached updates a posted line stays in memory until it is applied; the three statements
    // below are what is then sent. Only columns of CUSTO_TITULO_PAGAR are written, not the joined
    // descriptions.
    Q_Custo_Titulo_Pagar.SetCachedUpdates(true);
    Upd_Custo_Titulo_Pagar.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR,\n"
        "  ID_CUSTO_TITULO_PAGAR, OBSERVACAO, ID_HISTORICO)\n"
        "VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, :VALOR, :ID_CUSTO_TITULO_PAGAR, :OBSERVACAO, :ID_HISTORICO)"));
    // The OLD_ parameter carries the key as it was read, so the stored row is found by its
    // original key.
    Upd_Custo_Titulo_Pagar.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIN.CUSTO_TITULO_PAGAR SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR,\n"
        "  CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = :VALOR,\n"
        "  OBSERVACAO = :OBSERVACAO, ID_HISTORICO = :ID_HISTORICO\n"
        "WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR"));
    Upd_Custo_Titulo_Pagar.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR"));
    Q_Custo_Titulo_Pagar.SetUpdateObject(&Upd_Custo_Titulo_Pagar);
    DS_Custo_Titulo_Pagar.SetDataSet(&Q_Custo_Titulo_Pagar);
    Q_Custo_Titulo_Pagar.AfterOpen = [](db::Dataset& d) {
        d.FieldByName(QStringLiteral("VALOR")).SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    Q_Custo_Titulo_Pagar.AfterInsert = [this](db::Dataset&) { DepoisDeInserir(); };
    Q_Custo_Titulo_Pagar.BeforePost = [this](db::Dataset&) { AntesDeGravar(); };
    Q_Custo_Titulo_Pagar.BeforeDelete = [this](db::Dataset&) { AntesDeExcluir(); };
    Q_Custo_Titulo_Pagar.AfterScroll = [this](db::Dataset&) { ReabreTotais(); };

    Q_Total_Custo.Name = QStringLiteral("Q_Total_Custo");
    Q_Total_Custo.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Total_Custo.SQL().SetText(QLatin1String(kTotais));
    DS_Total_Custo.SetDataSet(&Q_Total_Custo);

    // Lets the title dataset ask whether the title has cost lines without knowing this class. A
    // closed line query answers no.
    titulos_.HaLinhasDeCusto = [this] { return Q_Custo_Titulo_Pagar.Active() && !Q_Custo_Titulo_Pagar.IsEmpty(); };
}

// The hook captures this, so leaving it set would let the title dataset call into a destroyed
// object.
DistribuicaoCusto::~DistribuicaoCusto() { titulos_.HaLinhasDeCusto = nullptr; }

db::Query& DistribuicaoCusto::Titulo() const { return titulos_.Q_TituloPagar; }

void DistribuicaoCusto::Reabre()
{
    Q_Custo_Titulo_Pagar.Close();
    Q_Custo_Titulo_Pagar.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .SetValue(Titulo().FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
    Q_Custo_Titulo_Pagar.Open();
    ReabreTotais();
}

// The sums come from stored rows, so line edits still in the cache do not count. For a stored
// title of 1000.00 with stored lines of 600.00 and 150.00, VALOR_DISTRIBUIDO is 750.00 and
// A_DISTRIBUIR is 250.00.
void DistribuicaoCusto::ReabreTotais()
{
    Q_Total_Custo.Close();
    Q_Total_Custo.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .SetValue(Titulo().FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
    Q_Total_Custo.Open();
    for (const char* campo : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
        Q_Total_Custo.FieldByName(QLatin1String(campo)).SetDisplayFormat(QStringLiteral("##,###,##0.00"));
}

double DistribuicaoCusto::ADistribuir()
{
    ReabreTotais();
    // No totals row means no stored lines, and then the whole value in the title row is left. With
    // lines the result may be zero, or negative when they exceed the title's value.
    return Q_Total_Custo.IsEmpty() ? Titulo().FieldByName(QStringLiteral("VALOR")).AsFloat()
                                   : Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR")).AsFloat();
}

void DistribuicaoCusto::DepoisDeInserir()
{
    db::Query& q = Q_Custo_Titulo_Pagar;
    // The key is taken from the sequence when the line is created, because the insert statement
    // expects it as a parameter.
    q.FieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR")).SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_CUSTO_TITULO_PAGAR")));
    q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(Titulo().FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
    // A new line proposes what is still to be distributed.
    q.FieldByName(QStringLiteral("VALOR")).SetAsFloat(ADistribuir());
}

// Copies the line's fields into a LinhaCusto, lets VerificaLinhaCusto judge it, then writes back
// what the check settled. A refusal aborts before anything is written back, so the line stays in
// editing.
void DistribuicaoCusto::AntesDeGravar()
{
    db::Query& q = Q_Custo_Titulo_Pagar;
    auto campo = [&q](const char* nome) -> db::Field& { return q.FieldByName(QLatin1String(nome)); };
    const bool nova = q.State() == db::DataSetState::Insert;
    if (nova && campo("VALOR").IsNull())
        campo("VALOR").SetAsFloat(0);
    LinhaCusto linha;
    linha.empenho = campo("CODIGO_EMPENHO").Value();
    linha.objeto = campo("CODIGO_OBJETO_CUSTO").Value();
    linha.codigoHistorico = campo("CODIGO_HISTORICO").Value();
    linha.nova = nova;
    // True only for an existing line whose EMPENHO or cost object differs from the value before
    // the edit. Changing EMPENHO from 10 to 12 sets it; changing only VALOR does not.
    linha.contaAlterada = !nova && (!(campo("CODIGO_EMPENHO").OldValue() == linha.empenho) ||
                                    !(campo("CODIGO_OBJETO_CUSTO").OldValue() == linha.objeto));
    if (linha.empenho.isNull())
        MostraERecusa({QStringLiteral("Cadastre um empenho válido!"), ui::MsgDlgType::Information});
    // Kept because the check can replace the cost object in linha; the comparison below detects
    // that.
    const Variant objetoAntes = linha.objeto;
    if (const auto recusa = VerificaLinhaCusto(TituloDaLinha(Titulo()), linha, ConfiguracaoCusto::Le()))
        MostraERecusa(*recusa);
    if (!(objetoAntes == linha.objeto)) {
        campo("CODIGO_OBJETO_CUSTO").SetValue(linha.objeto);
        // The description comes from a join and does not follow the code by itself, so it is
        // looked up again, or cleared when the object became null.
        campo("DESCRICAO_OBJETO_CUSTO")
            .SetValue(linha.objeto.isNull()
                          ? Variant()
                          : ValorSql(QStringLiteral("SELECT '(' || TRIM(TO_CHAR(CODIGO_OBJETO_CUSTO)) || ') ' || TRIM(DESCRICAO) "
                                                    "FROM TORKA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :O"),
                                     {{"O", linha.objeto}}));
    }
    // The line is edited by CODIGO_HISTORICO but stored by ID_HISTORICO, so the id held in linha
    // after the check is what reaches the table.
    campo("ID_HISTORICO").SetValue(linha.idHistorico);
}

void DistribuicaoCusto::AntesDeExcluir()
{
    if (CustoGuiadoPelaNota(TituloDaLinha(Titulo()), ConfiguracaoCusto::Le()))
        MostraERecusa(RecusaNotaEntrada());
}

bool DistribuicaoCusto::PermiteAlterarDistribuicao(OperacaoCusto operacao)
{
    // The payables:: prefix is required: without it the name would find this member instead of the
    // free function. Unlike the event handlers, a refusal here returns false and does not abort,
    // so the caller must test the result.
    if (const auto recusa = payables::PermiteAlterarDistribuicao(TituloDaLinha(Titulo()), operacao, ConfiguracaoCusto::Le())) {
        ui::MessageDlg(recusa->mensagem, recusa->tipo, ui::mbOK);
        return false;
    }
    return true;
}

void DistribuicaoCusto::Verifica_Rateio()
{
    // The rule is off when AtivaOuDesativa is false, and also during an approval that may not
    // change the distribution. With aprovacao and altera_distribuicao both true it still applies.
    const bool aplica = AtivaOuDesativa && !(aprovacao && !altera_distribuicao);
    const auto recusa = VerificaRateio(TituloDaLinha(Titulo()), aplica);
    if (!recusa)
        return;
    // Must come before Abort, which leaves the method. A title already in edit or insert state is
    // left as it is.
    if (Titulo().State() == db::DataSetState::Browse)
        Titulo().Edit();
    ui::MessageDlg(*recusa, ui::MsgDlgType::Error, ui::mbOK);
    Abort();
}

// Needs an invoice, a configured start date and an issue date not before that start; a title
// issued on the start day itself qualifies. Then missing lines, no earlier stored value or a
// changed value ask for regeneration: stored 1000.00 against a current 1200.00 gives true.
bool DistribuicaoCusto::PrecisaRegenerar(const TituloCusto& titulo, const Variant& guardado)
{
    const ConfiguracaoCusto config = ConfiguracaoCusto::Le();
    if (titulo.notaEntrada == 0 || !config.inicioCustoNota.isValid() || !titulo.emissao.isValid() ||
        config.inicioCustoNota > titulo.emissao)
        return false;
    const bool semLinhas = !Q_Custo_Titulo_Pagar.Active() || Q_Custo_Titulo_Pagar.IsEmpty();
    return semLinhas || guardado.isNull() || guardado.AsFloat() != titulo.valor;
}

void DistribuicaoCusto::RotinaDaNota(const TituloCusto& titulo)
{
    // A failing routine is shown and the work goes on with the lines as stored: whatever it
    // wrote before failing is undone alone, the title's own save stays.
    db::Database& base = db::Database::ByName(QStringLiteral("Data_Base"));
    // A savepoint is only taken inside an open transaction, hence the optional.
    std::optional<db::Savepoint> antes;
    if (base.InTransaction())
        antes.emplace(base);
    try {
        ExecutaSql(QStringLiteral("BEGIN TORKA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:NOTA, :TITULO, :VENCIMENTO); END;"),
                   {{"NOTA", titulo.notaEntrada}, {"TITULO", titulo.chave}, {"VENCIMENTO", DateTime::fromQDate(titulo.vencimento)}});
        if (antes)
            antes->Release();
    } catch (const EAbort&) {
        // Caught ahead of the general handler, so that an abort passes on without the error
        // message below.
        throw;
    } catch (const Exception& erro) {
        ui::MessageDlg(QStringLiteral("Erro ao atualizar a Distribuição Financeira. (") + erro.Message() + QLatin1Char(')'),
                       ui::MsgDlgType::Error, ui::mbOK);
        // An error that took the transaction with it leaves no save to go on with.
        if (antes && !base.InTransaction())
            Abort();
        if (antes)
            antes->RollbackTo();
    }
}

void DistribuicaoCusto::GeraCustoTituloPagar()
{
    db::Query& t = Titulo();
    const TituloCusto titulo = TituloDaLinha(t);
    // Read from the table because the title row may already hold an unsaved new value; comparing
    // the row with itself would never show a change.
    const Variant guardado = ValorSql(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                                      {{"T", titulo.chave}});
    if (!PrecisaRegenerar(titulo, guardado))
        return;
    // The invoice's routine reads the stored value, so the title's pending changes are written
    // first, in the same transaction; a regeneration that fails keeps the lines as stored.
    const bool editando = t.State() == db::DataSetState::Edit || t.State() == db::DataSetState::Insert;
    db::Database& base = db::Database::ByName(QStringLiteral("Data_Base"));
    // Only a transaction started here is committed or rolled back here; one that was already open
    // is left to whoever opened it.
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        if (editando) {
            t.Post();
            t.ApplyUpdates();
        }
        RotinaDaNota(titulo);
        if (propria)
            base.Commit();
    } catch (...) {
        if (propria && base.InTransaction())
            base.Rollback();
        // A failure after Post leaves the row in browse state, so editing is resumed. If Post
        // itself failed, the row is still being edited and needs nothing.
        if (editando && t.State() == db::DataSetState::Browse)
            t.Edit();
        throw;
    }
    if (editando) {
        // The cached title changes are marked as done only after the work above succeeded. On a
        // failure they stay pending and can be applied again.
        t.CommitUpdates();
        t.Edit();
    }
    Reabre();
}

// The row is already written here, so its stored value no longer tells the previous one and the
// caller has to supply it. A Null makes an invoice-driven title regenerate whatever its value.
void DistribuicaoCusto::GeraCustoGravado(const Variant& valorGuardado)
{
    const TituloCusto titulo = TituloDaLinha(Titulo());
    if (!PrecisaRegenerar(titulo, valorGuardado))
        return;
    RotinaDaNota(titulo);
    Reabre();
}

void DistribuicaoCusto::IncluiTabelaRateio(int tabela, const QString& descricao)
{
    if (ui::MessageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + descricao + QLatin1Char('?'),
                       ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    ExecutaSql(QStringLiteral("BEGIN TORKA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(p_id_tabela_rateio => :TABELA, "
                              "p_sequencial_titulo_pagar => :TITULO); END;"),
               {{"TABELA", tabela}, {"TITULO", Titulo().FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))}});
    // The procedure writes the lines straight to the table, so the open query would not show them
    // without this.
    Reabre();
}

// Only warns and never aborts. A title of 1000.00 with 750.00 stored in lines reports 250; fully
// distributed or exceeded, it stays silent; with no lines it reports the whole value.
void DistribuicaoCusto::AvisaFaltaDistribuir()
{
    ReabreTotais();
    if (aprovacao && !altera_distribuicao)
        return;
    double falta = 0;
    if (Q_Total_Custo.IsEmpty())
        falta = Titulo().FieldByName(QStringLiteral("VALOR")).AsFloat();
    else if ((falta = Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR")).AsFloat()) <= 0)
        return;
    ui::MessageDlg(QStringLiteral("Atenção! Faltam ") + FloatToStr(falta) + QStringLiteral(" a serem distribuídos na apuração dos custos!!!"),
                   ui::MsgDlgType::Warning, ui::mbOK);
}

} // namespace torka::payables
