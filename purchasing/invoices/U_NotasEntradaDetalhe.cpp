/*
 * Drives the purchase-invoice editor over a row that belongs to the list. On show it reads the
 * invoice's titles, derives a layout from the row and its category (Dados, then RegrasDaNota) and
 * lays it over tabs, panels and boxes; leaving the category box takes the same road again. The
 * layout is kept in layout_, which the dataset's key check and the energy rule also read. Grava
 * only prepares the audit text of a changed number; the OnCommit handler writes it, so that both
 * stand or fall in one transaction. visualizacao and EmEdicao decide whether the handlers may
 * write to the row.
 */
#include "purchasing/invoices/U_NotasEntradaDetalhe.h"

#include "purchasing/invoices/AbaFinanceiro.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Telas.h"
#include "finance/payables/children/ConsultaSql.h"
#include "platform/db/Database.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"
#include "purchasing/invoices/EnergiaTimbradoNota.h"
#include "purchasing/invoices/NotaEntradaDataset.h"
#include "purchasing/invoices/distribution/DistribuicaoCusto.h"
#include "purchasing/invoices/PaginasItensImpostos.h"
#include "purchasing/invoices/summary/ResumoTributacao.h"
#include "ui_U_NotasEntradaDetalhe.h"

#include <QScopeGuard>

namespace torka::purchasing {

using payables::ExecutaSql;
using payables::ExisteSql;
using payables::ValorSql;

namespace {

const QColor kBranco(Qt::white);
const QColor kCinza(240, 240, 240);  // the system's button face

// Enabling and colour change together, so that a locked box also looks locked.
void Pinta(ui::Edit* e, bool habilitado)
{
    e->setEnabled(habilitado);
    e->SetColor(habilitado ? kBranco : kCinza);
}

int Configuracao(const char* coluna) { return RetornaConfiguracao(QLatin1String(coluna)).AsInteger(); }

// Sets the column only when its text changes, so that showing an invoice changes nothing.
void PoeSeMudou(db::Field& campo, const Variant& valor)
{
    // Null is compared apart from the text, so going from null to an empty text still counts as a
    // change.
    if (campo.IsNull() != valor.isNull() || campo.AsString() != valor.AsString())
        campo.SetValue(valor);
}

} // namespace

TF_NotasEntradaDetalhe::TF_NotasEntradaDetalhe(QWidget* owner, NotaEntradaDataset& dados)
    : TF_DetailGrid2(owner), tela(std::make_unique<Ui::TF_NotasEntradaDetalhe>()), dados_(dados)
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_NotasEntradaDetalhe"));
    SetCaption(QStringLiteral("Detalhes Nota Entrada"));
    // Created before the binder below, which takes the address of its DS_Total_Custo.
    financeiro = std::make_unique<AbaFinanceiro>(*this, dados_);
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_Nota_Entrada"), &dados_.DS_Nota_Entrada)
        .DataSource(QStringLiteral("DS_Total_Custo"), &financeiro->dados.DS_Total_Custo)
        .Apply();
    MainTable = &dados_.Q_Nota_Entrada;
    FirstTabField = tela->DBEdit28;
    // The editor never creates invoices.
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    tela->cbFormaPagamento->SetItems({QStringLiteral("CONTADO"), QStringLiteral("CREDITO")});
    // Captions and codes pair by position: "1 - Por conta do destinatário" stands for F and "9 -
    // Sem frete" for 9. A new entry must go into both lists at the same place.
    tela->cbModalidadeFrete->SetItems({QStringLiteral("0 - Por conta do emitente"), QStringLiteral("1 - Por conta do destinatário"),
                                       QStringLiteral("2 - Por conta de terceiros"), QStringLiteral("9 - Sem frete")},
                                      {QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("2"), QStringLiteral("9")});
    // AplicaLayout does not touch these two tabs, so no category or origin brings them back.
    tela->TabSheet5->SetTabVisible(false);
    tela->TabSheet6->SetTabVisible(false);
    {
        // The states the invoice's and the destination's boxes offer.
        QStringList estados;
        db::Query uf;
        uf.SQL().SetText(QStringLiteral("SELECT /*PRG# 6774*/ UF FROM TORKA_MAT.ESTADO ORDER BY UF"));
        uf.Open();
        for (uf.First(); !uf.Eof(); uf.Next())
            estados << uf.FieldByName(QStringLiteral("UF")).AsString();
        tela->cbUF->SetItems(estados);
        tela->cbUFDestino->SetItems(estados);
    }

    // Edits to these two queries stay in the client's cache until they are applied.
    for (db::Query* q : {&Q_Titulo_Pagar, &Q_Vencimentos_Nota})
        q->SetCachedUpdates(true);
    Q_Titulo_Pagar.SQL().SetText(QStringLiteral(
        "SELECT /*PRG# 6774*/ T.* FROM TORKA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    // The first half takes the titles linked to the invoice; the second adds titles that name the
    // invoice themselves, but only when no link exists for them at all. A title that names invoice
    // 7 and is linked to invoice 9 is therefore listed for 9 and not for 7.
    Q_Vencimentos_Nota.SQL().SetText(QStringLiteral(
        "SELECT V.SEQUENCIAL_TITULO_PAGAR FROM TORKA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
        "UNION SELECT T.SEQUENCIAL_TITULO_PAGAR FROM TORKA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
        "AND NOT EXISTS (SELECT 1 FROM TORKA_MAT.VENCIMENTOS_NOTA V2 WHERE V2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"));

    LigaBuscasCabecalho();
    tela->DBEdit28->OnExit = [this](QObject*) { CategoriaExit(); };
    tela->DBEdit_Modelo->OnExit = [this](QObject*) { ModeloExit(); };
    tela->edtNumeroTimbrado->OnExit = [this](QObject*) { TimbradoExit(); };
    tela->DBEdit_Descontos->OnExit = [this](QObject*) { DescontosExit(); };
    // Reads layout_ at the time of the call, so the dataset gets the answer of the latest layout
    // and not the one at construction.
    dados_.ChaveHabilitada = [this] { return layout_.chaveAcesso; };
    dados_.FocaCampo = [this](CampoNota campo) { FocaCampo(campo); };

    paginas = std::make_unique<PaginasItensImpostos>(*this, dados_);
    tela->PageControl1->OnChange = [this](QObject*) {
        paginas->MudouAba();
        if (financeiro)
            financeiro->MudouAba();
    };

    // FormShowNota and FormCloseNota call the base's FormShow and FormClose themselves, each at
    // the point where its own steps need it.
    OnShow = [this](QObject* s) { FormShowNota(s); };
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormCloseNota(s, a); };
    // Does nothing for an operation other than 0. The order is the audit line, the "Financeiro"
    // tab's step and last the procedure, which so runs on the state the earlier steps left in the
    // transaction.
    OnCommit = [this](std::uint8_t operacao) {
        if (operacao != 0)
            return;
        // Inside the save's transaction: the audit line of a changed number goes with the save,
        // and the database's bookkeeping reads the row just written.
        if (!logNumero_.isEmpty())
            GravaLogAuditoria(logNumero_, QStringLiteral("update"), QStringLiteral("F_NotasEntradaDetalhe"));
        financeiro->DentroDaGravacao();
        const double nota = Q().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat();
        // Without an invoice key there is no row for the procedure to work on.
        if (nota != 0)
            ExecutaSql(QStringLiteral("BEGIN TORKA_MAT.ATUALIZA_NOTA_ENTRADA(:SEQUENCIAL_NOTA); END;"), {{"SEQUENCIAL_NOTA", nota}});
    };
}

// The call goes to the database and may throw. Destructors are noexcept by default, so an
// exception leaving this one would end the program; hence the catch-all.
TF_NotasEntradaDetalhe::~TF_NotasEntradaDetalhe()
{
    // The flag is cleared with the editor; a connection already gone has nothing to clear.
    try {
        SetarNotaSuprimento(false);
    } catch (...) {
    }
}

void TF_NotasEntradaDetalhe::SetarNotaSuprimento(bool flag)
{
    ExecutaSql(QStringLiteral("BEGIN TORKA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO(:P_NOTA_SUPRIMENTO); END;"),
               {{"P_NOTA_SUPRIMENTO", flag ? 1 : 0}});
}

db::Query& TF_NotasEntradaDetalhe::Q() const { return dados_.Q_Nota_Entrada; }

// A field can be written only in these two states; the handlers test this so that an invoice
// merely being browsed is left alone.
bool TF_NotasEntradaDetalhe::EmEdicao() const
{
    return Q().State() == db::DataSetState::Edit || Q().State() == db::DataSetState::Insert;
}

// Gathers what RegrasDaNota and ExibeChaveAcesso judge by. It reads the current row afresh at each
// call, so values a handler has just written count at once, even before they are saved.
DadosNota TF_NotasEntradaDetalhe::Dados() const
{
    DadosNota d;
    const auto campo = [this](const char* nome) -> db::Field& { return Q().FieldByName(QLatin1String(nome)); };
    d.origem = campo("ORIGEM").AsString();
    d.descOrigem = campo("DESC_ORIGEM").AsString();
    d.automatica = campo("AUTOMATICA").AsInteger();
    d.codigoPais = CodigoPaisEmpresa;
    d.objetoCustoEntrada = Configuracao("UTILIZA_OBJETO_CUSTO_ENTRADA") == 1;
    d.modeloDocumento = campo("CODIGO_MODELO_DOCUMENTO").AsString();
    d.imprimeNota = campo("IMPRIME_NOTA").AsInteger();
    // Looked up by the id that ModeloExit stores and not by the typed code, so the id must be in
    // the row before Dados is called. A null id matches no row.
    d.modeloEletronico = ValorSql(QStringLiteral("SELECT ELETRONICO FROM TORKA_FIS.MODELO_DOCUMENTO_EFD "
                                                 "WHERE ID_MODELO_DOCUMENTO_EFD = :ID"),
                                  {{"ID", campo("ID_MODELO_DOCUMENTO_EFD").Value()}})
                             .AsInteger() == 1;
    return d;
}

// Reads the category that stands in the row now, without waiting for MostraFolders.
bool TF_NotasEntradaDetalhe::validar_emissao_compra() const
{
    return LeCategoriaNota(Q().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).AsFloat()).validarEmissaoOrdemCompra == 1;
}

item_editor::ItensProduto& TF_NotasEntradaDetalhe::Produtos() { return paginas->produtos; }

// Asked of the database at each call, so a right given or withdrawn while the editor is open takes
// effect.
bool TF_NotasEntradaDetalhe::usuario_autorizado_alterar_notas() const
{
    return ValorSql(QStringLiteral("SELECT ALTERAR_VALOR_NOTA FROM TORKA_RH.FUNCIONARIO WHERE USERNAME = :USUARIO"),
                    {{"USUARIO", RetornaUsuario().trimmed()}})
               .AsInteger() == 1;
}

// The order counts: the title queries are opened before TravaDataEntrada tests them, and
// MostraFolders fills layout_ before the energy rule uses it. The item and "Financeiro" tabs are
// shown last, when flags, layout and discounts are set.
void TF_NotasEntradaDetalhe::FormShowNota(QObject* sender)
{
    dif_mercadoria = 0;
    ExibeChaveAcesso();
    Pinta(tela->DBEdit_SubstituicaoIcms, false);
    tela->PageControl1->SetActivePage(tela->TabSheet1);
    FormShow(sender);
    GERAR_ITEM_ENTRADA = Configuracao("GERAR_ITEM_ENTRADA");
    plano_contas_unificado = Configuracao("PLANO_CONTAS_UNIFICADO");
    alterou_tributacao = false;

    const Variant nota = Q().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).Value();
    Q_Titulo_Pagar.Close();
    Q_Titulo_Pagar.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetValue(nota);
    Q_Titulo_Pagar.Open();
    Q_Vencimentos_Nota.Close();
    Q_Vencimentos_Nota.ParamByName(QStringLiteral("NOTA")).SetValue(nota);
    Q_Vencimentos_Nota.Open();
    // Needs Q_Vencimentos_Nota open, as it returns at once on a closed query.
    TravaDataEntrada();
    // The document number and the complement's ("a"), each where the installation shows it.
    tela->DBEdit25->setVisible(Configuracao("DOCUMENTO_NOTA_ENTRADA") == 1);
    const bool complemento = Configuracao("VISUALIZA_NUMERO_COMPLEMENTO") == 1;
    tela->DBEdit30->setVisible(complemento);
    tela->lblComplemento->setVisible(complemento);

    // The number as it stood at opening; Grava compares with it to decide whether an audit line is
    // due.
    if (Q().State() == db::DataSetState::Edit)
        numero_antigo = Q().FieldByName(QStringLiteral("NOTA_ENTRADA")).AsInteger();
    // Origin R locks the panel. In view mode it is left as it is, so that this line cannot unlock
    // what the viewing road made read-only.
    if (!visualizacao)
        tela->Panel3->setEnabled(Q().FieldByName(QStringLiteral("ORIGEM")).AsString() != QLatin1String("R"));
    MostraFolders();
    {
        const QString origem = Q().FieldByName(QStringLiteral("ORIGEM")).AsString();
        // The flag is on unless the invoice is a DEVOLUCAO or its origin is F or E. Origin R with
        // another description gives 1; origin F gives 0 whatever the description. The destructor
        // sets it back to 0.
        SetarNotaSuprimento(Q().FieldByName(QStringLiteral("DESC_ORIGEM")).AsString() != QLatin1String("DEVOLUCAO") &&
                            origem != QLatin1String("F") && origem != QLatin1String("E"));
    }
    Valida_UF_Destino();
    // Run only in edit, since the rule may fill in or clear the cost object.
    if (plano_contas_unificado == 1 && !visualizacao && Q().State() == db::DataSetState::Edit)
        verifica_conta_contabil();
    tela->lblEmpenho->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    // Both start equal, so DescontosExit sees no change until another discount is entered.
    new_descontos = old_descontos = Q().FieldByName(QStringLiteral("DESCONTOS")).AsFloat();
    // The flag picks the list to load: false for the connection type, true for the voltage group.
    for (auto [combo, grupo] : {std::pair{tela->cbTipoLigacao, false}, std::pair{tela->cbGrupoTensao, true}}) {
        const OpcoesCodigo opcoes = LeOpcoesEnergia(grupo);
        combo->SetItems(opcoes.legendas, opcoes.codigos);
    }
    // Comes after MostraFolders, which sets layout_.energiaEletrica.
    RegraEnergiaEletrica();
    paginas->Mostra();
    financeiro->Mostra();
}

// Goes through PoeSeMudou, so an unchanged sum leaves the column untouched.
void TF_NotasEntradaDetalhe::SOMAICMSST()
{
    if (!EmEdicao())
        return;
    PoeSeMudou(Q().FieldByName(QStringLiteral("SUBSTITUICAO_ICMS")),
               Variant(summary::SomaIcmsSt(Q().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat())));
}

// The entry date stays open only while the invoice has neither a linked title nor an item with a
// material; a single title locks it even without items. For a DEVOLUCAO, or with SITUACAO_NFE A,
// the box is left as it was.
void TF_NotasEntradaDetalhe::TravaDataEntrada()
{
    if (!Q_Vencimentos_Nota.Active() || Q().FieldByName(QStringLiteral("DESC_ORIGEM")).AsString() == QLatin1String("DEVOLUCAO") ||
        Q().FieldByName(QStringLiteral("SITUACAO_NFE")).AsString() == QLatin1String("A"))
        return;
    const bool itens = ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                                                "AND SEQUENCIAL_MATERIAL IS NOT NULL"),
                                 {{"NOTA", Q().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).Value()}});
    tela->DBDateEdit_Entrada->setEnabled(Q_Vencimentos_Nota.IsEmpty() && !itens);
}

// In edit it first brings the row in line with the category, then computes the layout from that
// row. In view mode or while browsing the first half is skipped, so only the screen changes.
void TF_NotasEntradaDetalhe::MostraFolders()
{
    const double categoria = Q().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).AsFloat();
    const CategoriaNota cat = LeCategoriaNota(categoria);
    if (EmEdicao() && !visualizacao) {
        // A null ATIVA counts as active. An inactive or unknown category gives null, which empties
        // the name and sets the two flags below to 0.
        const auto ativa = ValorSql(QStringLiteral("SELECT DESCRICAO FROM TORKA_MAT.CATEGORIA_NOTA_ENTRADA WHERE ID_CATEGORIA = :C "
                                                   "AND NVL(ATIVA, 1) = 1"),
                                    {{"C", categoria}});
        PoeSeMudou(Q().FieldByName(QStringLiteral("NOME_CATEGORIA")), ativa);
        // The flags of an active category only, as its name.
        const bool ativaExiste = !ativa.isNull();
        vnotaTransferenciaICMS = ativaExiste ? cat.notaTransferenciaIcms : 0;
        V_PossuiRegimeEspecial = ativaExiste ? cat.possuiRegimeEspecial : 0;
        if (cat.existe)
            PoeSeMudou(Q().FieldByName(QStringLiteral("IMPRIME_NOTA")), Variant(cat.imprimeNotaDevolucao));
    }
    // Dados reads IMPRIME_NOTA from the row, so this must follow the block above, which may have
    // just changed it.
    layout_ = RegrasDaNota(Dados(), cat);
    AplicaLayout();
}

// Carries layout_ over to the controls without deciding anything itself; a new rule belongs in
// RegrasDaNota. Only the last lines touch the row.
void TF_NotasEntradaDetalhe::AplicaLayout()
{
    const LayoutNota& l = layout_;
    auto* t = tela.get();
    t->TabSheet2->SetTabVisible(l.produtos);
    t->TabSheet10->SetTabVisible(l.servicos);
    t->TabSheet7->SetTabVisible(l.descricaoLivre);
    t->TabSheet8->SetTabVisible(l.especie);
    t->TabSheet4->SetTabVisible(l.devolucao);
    t->TabSheet3->SetTabVisible(l.impostos);
    t->gbIcmsIpi->setVisible(l.grupoIcmsIpi);
    t->gbOutrosImpostos->setVisible(l.outrosImpostos);
    t->gbIcmsIpi->setTitle(l.legendaImpostos);
    t->btnModificaImposto->setEnabled(l.modificaImpostos);
    t->gbComplemento->setVisible(l.complemento);
    t->PnlTransportadora->setVisible(l.transporte);
    for (QWidget* w : {static_cast<QWidget*>(t->DBEdit_Transportadora), static_cast<QWidget*>(t->b_transportadora),
                       static_cast<QWidget*>(t->DBEdit_Placa), static_cast<QWidget*>(t->DBEdit_UFPlaca),
                       static_cast<QWidget*>(t->lblTransportadora), static_cast<QWidget*>(t->lblPlaca)})
        w->setVisible(l.transportadora);
    for (QWidget* w : {static_cast<QWidget*>(t->edtModalidadeTransporte), static_cast<QWidget*>(t->b_modalidade_transporte),
                       static_cast<QWidget*>(t->lblModalidadeTransporte)})
        w->setVisible(l.modalidadeTransporte);
    // Visibility and enabling are separate answers: the transport panel can be shown and still be
    // locked.
    HabilitaControles(t->PnlTransportadora, l.transporteHabilitado);
    t->PnlComplemento->setVisible(l.painelComplemento);
    for (QWidget* w : {static_cast<QWidget*>(t->edtOrdemCompra), static_cast<QWidget*>(t->b_ordem_compra),
                       static_cast<QWidget*>(t->lblOrdemCompra)})
        w->setVisible(l.ordemCompra);
    t->pnlEmpenho->setVisible(l.empenho);
    t->PnlControleTimbrado->setVisible(l.timbrado);
    t->pnlNotaEnergiaEletrica->setVisible(l.energiaEletrica);
    t->lblParte->setText(l.parte);
    // The same two boxes serve client and supplier by changing their column. Both must switch
    // together, or the tax number of one party would stand beside the name of the other.
    t->DBEdit1->SetDataField(l.parteCliente ? QStringLiteral("CGC_CLIENTE") : QStringLiteral("CGC_FORNECEDOR"));
    t->DBEdit_RazaoParte->SetDataField(l.parteCliente ? QStringLiteral("RAZAO_SOCIAL_CLIENTE")
                                                      : QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
    Pinta(t->DBEdit_ChaveAcessoNFe, l.chaveAcesso);
    // From here on the row is written, so viewing and browsing stop.
    if (visualizacao || !EmEdicao())
        return;
    // Only filled columns are cleared, so an invoice without transport data is not marked as
    // changed.
    if (l.limpaTransporte)
        for (const char* c : {"SEQUENCIAL_TRANSPORTADORA", "PLACA_VEICULO", "UF_PLACA", "PESO_LIQUIDO", "PESO_BRUTO"})
            if (!Q().FieldByName(QLatin1String(c)).IsNull())
                Q().FieldByName(QLatin1String(c)).Clear();
}

// The destination state belongs only to a category with frete 1. Changing to a category without it
// hides the box and, in edit, clears the state, so that no unseen value is saved.
void TF_NotasEntradaDetalhe::Valida_UF_Destino()
{
    const CategoriaNota cat = LeCategoriaNota(Q().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).AsFloat());
    vRealizaApontamentoRetornoNotaRemessa = cat.existe ? cat.apontamentoRetornoRemessa : 0;
    const bool mostra = cat.existe && cat.frete == 1;
    tela->lblUFDestino->setVisible(mostra);
    tela->cbUFDestino->setVisible(mostra);
    if (!mostra && !visualizacao && EmEdicao() && !Q().FieldByName(QStringLiteral("UF_DESTINO")).IsNull())
        Q().FieldByName(QStringLiteral("UF_DESTINO")).Clear();
}

// Opens the access key only for an electronic model with IMPRIME_NOTA 0; with IMPRIME_NOTA 1 the
// box is locked whatever the model. The result goes into layout_ because the dataset asks for it
// through ChaveHabilitada.
void TF_NotasEntradaDetalhe::ExibeChaveAcesso()
{
    if (!Q().Active())
        return;
    const DadosNota d = Dados();
    layout_.chaveAcesso = d.imprimeNota == 0 && d.modeloEletronico;
    Pinta(tela->DBEdit_ChaveAcessoNFe, layout_.chaveAcesso);
}

void TF_NotasEntradaDetalhe::CategoriaExit()
{
    // The row must be in edit before MostraFolders, which otherwise would not write the name and
    // the print flag of the new category.
    if (!visualizacao && !EmEdicao())
        Q().Edit();
    MostraFolders();
    Valida_UF_Destino();
    // MostraFolders replaces the whole layout, so the key rule runs after it and has the last
    // word.
    ExibeChaveAcesso();
}

// Turns the typed model code into the id and description the row keeps. An empty code clears both;
// an unknown one clears both, warns and puts the cursor back in the box.
void TF_NotasEntradaDetalhe::ModeloExit()
{
    if (visualizacao)
        return;
    const QString codigo = Q().FieldByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO")).AsString().trimmed();
    db::Field& id = Q().FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"));
    db::Field& descricao = Q().FieldByName(QStringLiteral("DESCRICAO_MODELO_DOCUMENTO"));
    if (codigo.isEmpty()) {
        id.Clear();
        descricao.Clear();
    } else {
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT ID_MODELO_DOCUMENTO_EFD, DESCRICAO FROM TORKA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO = :CODIGO"));
        q.ParamByName(QStringLiteral("CODIGO")).SetAsString(codigo);
        q.Open();
        if (q.Eof()) {
            id.Clear();
            descricao.Clear();
            ui::MessageDlg(QStringLiteral("Modelo do Documento inválido ou não cadastrado!"), ui::MsgDlgType::Warning, ui::mbOK);
            tela->PageControl1->SetActivePage(tela->TabSheet1);
            tela->DBEdit_Modelo->setFocus();
            // Stops here, as the lines below would read fields of an empty result.
            Abort();
        }
        id.SetValue(q.Fields(0).Value());
        descricao.SetValue(q.Fields(1).Value());
        // Only the energy panel is brought up to date here, without a full MostraFolders.
        layout_.energiaEletrica = ModeloEnergiaEletrica(codigo);
        tela->pnlNotaEnergiaEletrica->setVisible(layout_.energiaEletrica);
        RegraEnergiaEletrica();
    }
    // The id may have changed, and with it whether the model is electronic.
    ExibeChaveAcesso();
}

void TF_NotasEntradaDetalhe::RegraEnergiaEletrica()
{
    // Viewing writes nothing: the panel follows the model, the columns stay as stored.
    if (!visualizacao && EmEdicao())
        AplicaRegraEnergiaEletrica(Q(), layout_.energiaEletrica);
}

void TF_NotasEntradaDetalhe::TimbradoExit()
{
    if (visualizacao || !EmEdicao())
        return;
    // A returned text is the reason for refusing the number; no text means it was accepted.
    if (const auto recusa = AplicaNumeroTimbrado(Q())) {
        ui::MessageDlg(*recusa, ui::MsgDlgType::Error, ui::mbOK);
        Abort();
    }
}

void TF_NotasEntradaDetalhe::DescontosExit()
{
    if (visualizacao || !EmEdicao())
        return;
    new_descontos = Q().FieldByName(QStringLiteral("DESCONTOS")).AsFloat();
    // new_descontos holds the typed value only while this handler runs. With 10 before and 25
    // typed, rateioValor finds 25 in it; on every way out the guard then sets it to what
    // old_descontos holds.
    const auto fim = qScopeGuard([this] { new_descontos = old_descontos; });
    // Nothing to spread when the value is the same or neither value is positive. Going from 50 to
    // 0 does go on, because the old discount was positive.
    if (new_descontos == old_descontos || (new_descontos <= 0 && old_descontos <= 0))
        return;
    const Variant nota = Q().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).Value();
    if (!ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"), {{"NOTA", nota}}))
        return;
    // The question comes up only when an item has a manual taxation; otherwise the spreading
    // starts unasked. Any answer but yes puts the old discount back.
    if (ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                                 "AND TRIBUTACAO_ALTERADA_MANUAL = 1"),
                  {{"NOTA", nota}}) &&
        ui::MessageDlg(QStringLiteral("Existem tributações que foram alteradas manualmente, devido a essa alteração as tributações "
                                      "serão reprocessadas e as alterações manuais serão perdidas, deseja continuar?"),
                       ui::MsgDlgType::Warning, ui::mbYesNo) != ui::mrYes) {
        Q().FieldByName(QStringLiteral("DESCONTOS")).SetAsFloat(old_descontos);
        return;
    }
    if (rateioValor)
        rateioValor();
}

// Brings the box of a failed check to the user. Nenhum returns before w is used, as it would still
// be null.
void TF_NotasEntradaDetalhe::FocaCampo(CampoNota campo)
{
    QWidget* w = nullptr;
    switch (campo) {
    case CampoNota::Modelo: w = tela->DBEdit_Modelo; break;
    case CampoNota::Numero: w = tela->DBEdit4; break;
    case CampoNota::Serie: w = tela->DBEdit_Serie; break;
    case CampoNota::Chave: w = tela->DBEdit_ChaveAcessoNFe; break;
    case CampoNota::Nenhum: return;
    }
    // The page comes first: a box on a hidden page is not visible in Qt, and the test below would
    // skip the focus.
    if (campo != CampoNota::Numero)
        tela->PageControl1->SetActivePage(tela->TabSheet1);
    if (w->isEnabled() && w->isVisible())
        w->setFocus();
}

void TF_NotasEntradaDetalhe::Grava()
{
    if (visualizacao)
        return;
    if (!EmEdicao())
        Q().Edit();
    // Moving the focus makes the box in use lose it, so its exit handler runs before the number is
    // read and the row is saved.
    if (tela->DBEdit1->isEnabled() && tela->DBEdit1->isVisible())
        tela->DBEdit1->setFocus();
    logNumero_.clear();
    const int numero = Q().FieldByName(QStringLiteral("NOTA_ENTRADA")).AsInteger();
    // A change from 120 to 125 gives "(Alteração) Numero Antigo da Nota: 120 - Numero Novo da
    // Nota: 125", then user and date. The text is only kept here; OnCommit writes it during the
    // base save.
    if (numero != numero_antigo) {
        Usuario = RetornaUsuario();
        logNumero_ = QStringLiteral("(Alteração) Numero Antigo da Nota: ") + QString::number(numero_antigo) + QStringLiteral(" - ") +
                     QStringLiteral("Numero Novo da Nota: ") + QString::number(numero) + QStringLiteral(" - Usuário: ") + Usuario +
                     QStringLiteral(" - Data: ") + FormatDateTime(QStringLiteral("dd/mm/yyyy"), DataServidor());
        Log_Torka = logNumero_;
    }
    TF_DetailGrid2::Grava();
    // Reached only when the save did not throw. After a failed save the old number is kept, so the
    // next try builds the audit text again.
    numero_antigo = numero;
    logNumero_.clear();
}

void TF_NotasEntradaDetalhe::FormCloseNota(QObject* sender, ui::CloseAction& action)
{
    if (visualizacao) {
        // Opened to be seen: whatever was typed goes, nothing is asked or written.
        if (EmEdicao())
            Q().Cancel();
        return;
    }
    // An invoice in situation D that is only being browsed is put in edit, so the base close meets
    // it as an open edit.
    if (Q().Active() && Q().FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("D") && !EmEdicao())
        Q().Edit();
    FormClose(sender, action);
    // The base close refused, so the editor stays open and its tabs must not be closed.
    if (action == ui::CloseAction::None)
        return;
    paginas->Fecha();
    // Even when the base close agreed, a false from the distribution's check keeps the editor
    // open.
    if (!financeiro->verifica_total_distribuicao())
        action = ui::CloseAction::None;
}

} // namespace torka::purchasing

#include "moc_U_NotasEntradaDetalhe.cpp"
