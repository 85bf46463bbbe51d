/*
 * Prints the freight letters of the selected CT-e and their trips' fuelling orders, and has the
 * database generate the letters' entry invoices. The accepted CT-e are split between two lists in
 * TORKA.CLAUSULA_IN, key 6 for letters never printed and key 5 for those already printed, each
 * with its own query. First prints run before reprints because a letter can move from the first
 * list to the second during the run. Both paths meet in imprimeCartas, which orders registration
 * and output around a transaction. The queries stay open afterwards, and geraNotaEntradaCartaFrete
 * reads the letters from them.
 */
#include "edoc/frame/frete/CartaFrete.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "core/reports/U_Preview.h"
#include "edoc/frame/frete/ConsultasCartaFrete.h"
#include "edoc/frame/frete/RelatorioAbastecimento.h"
#include "edoc/frame/frete/RelatorioCartaFrete.h"
#include "edoc/frame/frete/U_ReimpressaoCartaFrete.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QCheckBox>
#include <QList>

namespace torka::edoc::frete {

namespace {

// The buttons off while the papers print, and on again however the run ends.
struct BotoesDesligados {
    // Held by reference, so the function must outlive this object; tela_ does in both uses.
    const std::function<void(bool)>& habilitar;
    explicit BotoesDesligados(const std::function<void(bool)>& h) : habilitar(h)
    {
        if (habilitar)
            habilitar(false);
    }
    ~BotoesDesligados()
    {
        if (habilitar)
            habilitar(true);
    }
};

// The statement is run again for the key because the rows under it may have changed since the last
// opening.
void Reabre(db::Query& q, int chave)
{
    q.Close();
    q.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
    q.Open();
}

double Sequencial(db::Dataset& q) { return q.FieldByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE")).AsFloat(); }

void GeraNotaEntrada(const Variant& idCte)
{
    db::Query bloco;
    bloco.SQL().SetText(
        QStringLiteral("BEGIN\n  TORKA_FIS.PKG_CTE.gerar_nota_entrada_carta_frete(:id_cte);\nEND;"));
    bloco.ParamByName(QStringLiteral("id_cte")).SetValue(idCte);
    bloco.ExecSQL();
}

} // namespace

TelaCartaFrete TelaPadrao()
{
    TelaCartaFrete t;
    t.saida = [](report::Report& r, bool imprimir) {
        if (imprimir) {
            report::PrintRequest pedido;
            pedido.Device = report::OutputDevice::Printer;
            pedido.ShowPrintDialog = false;
            r.Print(pedido);
            return;
        }
        reports::TF_Preview tela;
        r.DeviceType = report::OutputDevice::Screen;
        tela.Execute(r);
    };
    t.perguntaReimpressao = [](const QString& numeros, bool& rascunho) {
        TF_ReimpressaoCartaFrete tela(numeros);
        const bool sim = tela.ShowModal() == ui::mrYes;
        // Filled in on either answer; controlarReimpressaoCartaFrete uses it only after a yes.
        rascunho = tela.chkRascunho->isChecked();
        return sim;
    };
    t.aviso = [](const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK); };
    t.logotipo = [] { return RetornaLogotipoEmpresa(); };
    return t;
}

// Callbacks left empty are taken from TelaPadrao one by one, so a caller may replace just one.
// selecionarCTe gets no default and is called without a test, so it has to be given;
// habilitarBotoes may stay empty.
CartaFrete::CartaFrete(TelaCartaFrete tela) : tela_(std::move(tela))
{
    const TelaCartaFrete padrao = TelaPadrao();
    if (!tela_.saida)
        tela_.saida = padrao.saida;
    if (!tela_.perguntaReimpressao)
        tela_.perguntaReimpressao = padrao.perguntaReimpressao;
    if (!tela_.aviso)
        tela_.aviso = padrao.aviso;
    if (!tela_.logotipo)
        tela_.logotipo = padrao.logotipo;
    Q_CartaFrete.Name = QStringLiteral("Q_CartaFrete");
    Q_CartaFreteImpressa.Name = QStringLiteral("Q_CartaFreteImpressa");
    for (db::Query* q : {&Q_CartaFrete, &Q_CartaFreteImpressa})
        q->SQL().SetText(SqlCartaFrete());
    Q_CTE_Viagem_Abastecimento.Name = QStringLiteral("Q_CTE_Viagem_Abastecimento");
    Q_CTE_Viagem_Abastecimento.SQL().SetText(SqlViagemAbastecimento());
}

void CartaFrete::imprimeCartaFrete(bool imprimir)
{
    LimpaClausulaIn(5);
    LimpaClausulaIn(6);
    BotoesDesligados botoes(tela_.habilitarBotoes);
    // Must run before the query below, which reads the selection from key 1; the returned dataset
    // is not needed here.
    tela_.selecionarCTe();
    db::Query selecao;
    selecao.Name = QStringLiteral("Q_CTeSelecionado");
    selecao.SQL().SetText(SqlCTeCartaFrete());
    selecao.Open();
    if (selecao.IsEmpty()) {
        tela_.aviso(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"));
        Abort();
    }
    for (; !selecao.Eof(); selecao.Next()) {
        // A CT-e of normal emission prints its letter once authorised; one in contingency at once.
        if (selecao.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() != QLatin1String("A") &&
            selecao.FieldByName(QStringLiteral("FORMA_EMISSAO")).AsInteger() == 1) {
            tela_.aviso(QStringLiteral("O CT-e ") + selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString() +
                        QStringLiteral(" Não esta com situação Autorizada! Por favor Verifique."));
            // Leaves out this CT-e alone. A SITUACAO other than A with FORMA_EMISSAO 1 ends here;
            // the same SITUACAO with another FORMA_EMISSAO goes on to the lists.
            continue;
        }
        InsereClausulaIn(selecao.FieldByName(QStringLiteral("IMPRESSA")).AsInteger() == 1 ? 5 : 6,
                         selecao.FieldByName(QStringLiteral("ID_CTE")).Value());
    }
    // Opened even when no CT-e was accepted, so neither query keeps the letters of an earlier run.
    Reabre(Q_CartaFreteImpressa, 5);
    Reabre(Q_CartaFrete, 6);
    if (!Q_CartaFrete.IsEmpty())
        primeiraImpressao(imprimir);
    // Tested only after the first prints, which may have reopened this query with letters moved to
    // it.
    if (!Q_CartaFreteImpressa.IsEmpty())
        controlarReimpressaoCartaFrete(imprimir);
}

void CartaFrete::primeiraImpressao(bool imprimir)
{
    // The callback works on the same query that imprimeCartas prints next, so reopening it there
    // decides what is printed.
    imprimeCartas(Q_CartaFrete, false, imprimir, [this] {
        // A letter another user printed since it was listed goes to the reprint control.
        QList<Variant> tomadas;
        for (Q_CartaFrete.First(); !Q_CartaFrete.Eof(); Q_CartaFrete.Next())
            if (!registrarPrimeiraEmissao(Sequencial(Q_CartaFrete)))
                tomadas << Q_CartaFrete.FieldByName(QStringLiteral("ID_CTE")).Value();
        if (tomadas.isEmpty())
            return;
        // A letter lost to another print changes from key 6 to key 5. With CT-e 10, 11 and 12
        // listed and the letter of 11 already registered, key 6 keeps 10 and 12 and key 5 gains
        // 11.
        for (const Variant& cte : tomadas) {
            db::Query move;
            move.SQL().SetText(QStringLiteral("DELETE FROM TORKA.CLAUSULA_IN WHERE CHAVE = 6 AND NUMERO = :NUMERO"));
            move.ParamByName(QStringLiteral("NUMERO")).SetValue(cte);
            move.ExecSQL();
            InsereClausulaIn(5, cte);
        }
        Reabre(Q_CartaFreteImpressa, 5);
        Reabre(Q_CartaFrete, 6);
    });
}

void CartaFrete::controlarReimpressaoCartaFrete(bool imprimir)
{
    db::Query listado;
    listado.SQL().SetText(QStringLiteral("SELECT 1 FROM TORKA_FIS.Parametros_Usuario_2via\nWHERE usuario = trim(user)"));
    listado.Open();
    // These values serve a user without a row in the table: marked copies, no registration and no
    // question.
    bool semValor = true, registra = false;
    if (!listado.IsEmpty()) {
        QStringList numeros;
        for (Q_CartaFreteImpressa.First(); !Q_CartaFreteImpressa.Eof(); Q_CartaFreteImpressa.Next())
            numeros << QString::number(Q_CartaFreteImpressa.FieldByName(QStringLiteral("NUMERO_CARTA_FRETE")).AsFloat(), 'f', 0);
        // Draft is the value that stands if the question callback does not set one.
        bool rascunho = true;
        if (!tela_.perguntaReimpressao(numeros.join(QStringLiteral(", ")), rascunho))
            return;
        semValor = rascunho;
        registra = !rascunho;
    }
    imprimeCartas(Q_CartaFreteImpressa, semValor, imprimir, [this, registra] {
        if (registra)
            for (Q_CartaFreteImpressa.First(); !Q_CartaFreteImpressa.Eof(); Q_CartaFreteImpressa.Next())
                registrarEmissaoCartaFrete(Sequencial(Q_CartaFreteImpressa));
    });
}

// The registration runs first and may reopen cartas, so the test for rows has to come after it;
// with no letter left, nothing is output.
void CartaFrete::imprimeCartas(db::Query& cartas, bool semValor, bool imprimir, const std::function<void()>& registra)
{
    db::Database& base = db::Database::ByName(cartas.DatabaseName());
    // A transaction already open belongs to the caller: it is neither committed nor rolled back
    // here.
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        registra();
        // After this commit a preview that fails leaves its letters registered, and the
        // transaction tests below find none open.
        if (!imprimir && propria)
            base.Commit();
        if (!cartas.IsEmpty()) {
            report::DatasetPipeline dados(cartas);
            OpcoesCartaFrete opcoes;
            opcoes.semValor = semValor;
            opcoes.retirarCabecalho = [this](double emitente) { return verificarRetiradaCabecalhoCartaFrete(emitente); };
            opcoes.logotipo = tela_.logotipo;
            std::unique_ptr<report::Report> r = MontaRelatorioCartaFrete(dados, opcoes);
            tela_.saida(*r, imprimir);
        }
        if (propria && base.InTransaction())
            base.Commit();
    } catch (...) {
        if (propria && base.InTransaction())
            base.Rollback();
        throw;
    }
}

// Returns whether this call wrote the letter's first row. False means a row was there already, and
// primeiraImpressao moves the letter to the reprint list; the sequence number drawn for it is then
// not used.
bool CartaFrete::registrarPrimeiraEmissao(double sequencialCartaFrete)
{
    db::Query q;
    q.SQL().SetText(SqlPrimeiraEmissao());
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_FIS.SQ_CTE_CARTA_FRETE_EMISSAO")));
    q.ParamByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE")).SetAsFloat(sequencialCartaFrete);
    q.ExecSQL();
    return q.RowsAffected() > 0;
}

void CartaFrete::registrarEmissaoCartaFrete(double sequencialCartaFrete)
{
    db::Query q;
    q.SQL().SetText(SqlRegistraEmissao());
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_FIS.SQ_CTE_CARTA_FRETE_EMISSAO")));
    q.ParamByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE")).SetAsFloat(sequencialCartaFrete);
    q.ExecSQL();
}

bool CartaFrete::verificarRetiradaCabecalhoCartaFrete(double emitenteIdEntidade)
{
    db::Query q;
    // Only rows with the flag at 1 are selected, so an empty result means the header stays.
    q.SQL().SetText(QStringLiteral("SELECT p.retirar_cabecalho_carta_frete FROM torka_ven.Parametros p\n"
                                   "WHERE p.sequencial_transportadora = :sequencial_transportadora\n"
                                   "AND p.retirar_cabecalho_carta_frete = 1"));
    q.ParamByName(QStringLiteral("sequencial_transportadora")).SetAsFloat(emitenteIdEntidade);
    q.Open();
    return !q.IsEmpty() && q.Fields(0).AsInteger() == 1;
}

// A query that is not open is skipped. Letters of the first list go to the procedure without a
// test, since only reprinted ones are looked up in nota_entrada first.
void CartaFrete::geraNotaEntradaCartaFrete()
{
    if (Q_CartaFrete.Active())
        for (Q_CartaFrete.First(); !Q_CartaFrete.Eof(); Q_CartaFrete.Next())
            GeraNotaEntrada(Q_CartaFrete.FieldByName(QStringLiteral("ID_CTE")).Value());
    if (Q_CartaFreteImpressa.Active())
        for (Q_CartaFreteImpressa.First(); !Q_CartaFreteImpressa.Eof(); Q_CartaFreteImpressa.Next())
            if (RetornaCampo(QStringLiteral("torka_mat.nota_entrada"), QStringLiteral("sequencial_nota_entrada"),
                             QStringLiteral("sequencial_carta_frete"), QString(),
                             Q_CartaFreteImpressa.FieldByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE")).Value())
                    .isNull())
                GeraNotaEntrada(Q_CartaFreteImpressa.FieldByName(QStringLiteral("ID_CTE")).Value());
}

void CartaFrete::previewAbastecimentoViagem(bool imprimir)
{
    try {
        // Key 5 also serves the reprint list; its rows are replaced here, while an open
        // Q_CartaFreteImpressa is not reopened.
        LimpaClausulaIn(5);
        db::Dataset* selecao = tela_.selecionarCTe();
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            InsereClausulaIn(5, selecao->FieldByName(QStringLiteral("ID_CTE")).Value());
    } catch (const Exception&) {
    }
    Q_CTE_Viagem_Abastecimento.Close();
    Q_CTE_Viagem_Abastecimento.Open();
    if (Q_CTE_Viagem_Abastecimento.IsEmpty()) {
        tela_.aviso(QStringLiteral("Não foi Encontrado Dados para a Impressão!"));
        return;
    }
    // Declared before the report that reads through it, so it is destroyed after it.
    report::DatasetPipeline dados(Q_CTE_Viagem_Abastecimento);
    std::unique_ptr<report::Report> r = MontaRelatorioAbastecimento(dados, tela_.logotipo);
    if (imprimir) {
        tela_.saida(*r, true);
        return;
    }
    // Only the preview turns the buttons off; the printing branch has returned before this.
    BotoesDesligados botoes(tela_.habilitarBotoes);
    tela_.saida(*r, false);
}

} // namespace torka::edoc::frete
