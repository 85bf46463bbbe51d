/*
 * Builds the sub-pages of a bank's tab in the payable editor and sets their controls to the state
 * an arrangement asks for. MontaPaginasBanco asks ArranjaModalidade for the bank's pages and for
 * the control names its codes mention, then creates the controls under those names, bound to the
 * row's columns. MontaListasBanco adds the look-up lists and needs the pages to be there already.
 * AplicaArranjo then shows, hides, enables and captions controls by name, and AplicaEscolhas
 * writes preselected choices into the row. Object names are the only link between building and
 * applying, so a renamed control silently drops out of its arrangement.
 */
#include "finance/treasury/modalities/PaginasBanco.h"

#include "finance/treasury/modalities/ListasBanco.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QRegularExpression>

#include <functional>

namespace torka::modalidades {

namespace {
// The suffix of a bank tab's own field names (dbeAgencia_TabBrasil).
QString SufixoDoTab(ui::TabSheet* tab) { return QLatin1Char('_') + tab->objectName(); }

// Captions of the sub-pages by name.
QString LegendaDaPagina(const QString& nome)
{
    // The first entry contained in the page name wins, so order matters:
    // "ContasTributosComCodigoBarras" has to stand before "Tributo", or a bar-code page without
    // the "Tab" prefix would be captioned as a plain tax page.
    static const std::pair<const char*, const char*> kLegendas[] = {
        {"TabCreditoCC", "Crédito em Conta Corrente"},
        {"TabDupBancaria", "Liquidação de Títulos em Carteira de Cobrança"},
        {"TabTributo", "Tributo"},
        {"TabIpva", "Ipva"},
        {"TabContasTributosComCodigoBarras", "Contas e Tributos com Código de Barras"},
        {"TabPix", "Pix"},
        {"tbPIX", "Pix"},
        {"TabSheet_cc", "Crédito em Conta Corrente"},
        {"TabSheet_doc", "DOC - Documento de Ordem de Crédito"},
        {"TabSheet_terceiro", "Título de Terceiro"},
        {"TabSheet_ChequeOp", "Cheque OP"},
        {"TabDDA", "Rastreamento de Titulos (DDA)"},
        {"ContaCorrente", "Crédito em Conta Corrente"},
        {"CreditoCC", "Crédito em Conta Corrente"},
        {"ContasTributosComCodigoBarras", "Contas e Tributos com Código de Barras"},
        {"DupBancaria", "Liquidação de Títulos em Carteira de Cobrança"},
        {"TT", "Liquidação de Títulos em Carteira de Cobrança"},
        {"Titulo", "Liquidação de cobrança"},
        {"Tributo", "Tributo"},
        {"PIX", "PIX"},
    };
    // The match is case-sensitive and may fall anywhere in the name: "tabSafraContaCorrente"
    // misses the entries starting with "Tab" and gets its caption from "ContaCorrente".
    for (const auto& [parte, legenda] : kLegendas)
        if (nome.contains(QLatin1String(parte)))
            return QString::fromUtf8(legenda);
    // A page that fits no entry shows its object name as the caption.
    return nome;
}

// The column of a tax panel's field, by kind.
struct CampoTributo {
    // The part of the panel's name that follows "pnl"; NomeDoPainelDeTributo matches it as a
    // prefix, so a bank suffix may follow.
    const char* tipo;
    const char* rotulo;
    // Column of the modality row to which the panel's edit is bound.
    const char* coluna;
};
const CampoTributo kCamposTributo[] = {
    {"DataExercicio", "Exercício", "EXERCICIO"},
    {"ParcelaTributo", "Nº Parcela / Notificação", "NUMERO_PARCELA_NOTIFICACAO"},
    {"ReceitaTributo", "Código Receita", "CODIGO_RECEITA_TRIBUTO"},
    {"ValorOutrasEntidades", "Valor Outras Entidades", "VALOR_OUTRAS_ENTIDADES"},
    {"IeTributo", "Inscrição Estadual", "INSCRICAO_ESTADUAL"},
    {"DividaAtivaTributo", "Dívida Ativa", "CODIGO_DIVIDA_ATIVA"},
    {"TipoServicoTributo", "Tipo Serviço", "FINALIDADE_DOC"},
    {"FGTS", "Identificação FGTS", "ID_FGTS"},
    {"Honorario", "Honorários", "VALOR_HONORARIO"},
    {"NumReferencia", "Nº Referência", "NUMERO_REFERENCIA_TRIBUTO"},
    {"CodigoPagamento", "Código Pagamento", "CODIGO_PARAMETRO_PAG_INSS"},
};

// Service and chamber choices whose items the arrangement enables one by one.
struct GrupoOpcoes {
    // Object name of the radio group, the one the arrangement uses, either plain or with an item
    // index as in "rgCamaraCompensacaoBB[1]".
    const char* nome;
    // Object name of the page that takes the group. A bank without that page skips the entry,
    // which is why no bank number is needed here.
    const char* pagina;
    const char* coluna;
    // Caption and stored value of each item. The arrangement enables and chooses items by their
    // position, so moving or inserting one shifts the meaning of those indexes.
    std::vector<std::pair<const char*, const char*>> itens;
    const char* painel = nullptr;  // the panel the arrangement shows or hides around it
    const char* titulo = nullptr;
    QRect onde = {};               // empty: the next free place of the page
    int colunas = 1;               // items side by side
};
const std::vector<std::pair<const char*, const char*>> kIndicativoFormaPagamento = {
    {"Débito em Conta Corrente", "01"}, {"Débito Empréstimo/Financiamento", "02"}, {"Débito Cartão de Crédito", "03"}};
const std::vector<std::pair<const char*, const char*>> kOcorrenciaSafra = {
    {"Inclusão", "01"}, {"Alteração", "02"}, {"Exclusão", "03"}, {"Autorização", "04"}, {"Bloqueio", "05"}, {"Desbloqueio", "06"}};
const std::vector<std::pair<const char*, const char*>> kTipoDocumentoSafra = {
    {"DUP", "DUP"}, {"NF", "NF"}, {"REC", "REC"}, {"NFF", "NFF"}, {"BLQ", "BLQ"}, {"OUT", "OUT"}, {"NP", "NP"}};
// The order of entries counts for groups without a rectangle of their own: each takes the next
// free place on its page. On TabCreditoCCSantander the chamber group comes first and lands at (4,
// 4), the account type second at (376, 4).
const GrupoOpcoes kGrupos[] = {
    {"rgTipoServicoBB", "TabCreditoCCBB", "FINALIDADE_DOC",
     {{"Pagamento Fornecedor", "20"}, {"Pagamento Salários", "30"}, {"Pagamento Sinistros Segurados", "50"},
      {"Pagamento Despesas Viajante em Trânsito", "60"}, {"Pagamento Autorizado", "70"}, {"Pagamento Credenciados", "75"},
      {"Pagto Representantes/Vendedores Autorizados", "80"}, {"Pagamento Benefícios", "90"}, {"Pagamento Diversos", "98"},
      {"Pagamento de Contas, Tributos e Impostos", "22"}}},
    {"rgTipoServicoItau", "TabCreditoCCItau", "FINALIDADE_DOC",
     {{"Dividendos", "10"}, {"Debêntures ", "15"}, {"Fornecedores", "20"}, {"Tributos", "22"}, {"Salários", "30"},
      {"Fundos De Investimentos", "40"}, {"Sinistros De Seguros", "50"}, {"Despesas Viajante Em Trânsito", "60"},
      {"Representantes Autorizados", "80"}, {"Benefícios", "90"}, {"Diversos", "98"}}},
    {"rgTipoServicoDupItau", "TabDupBancariaItau", "FINALIDADE_DOC",
     {{"Pagamento Fornecedores", "20"}, {"Pagamentos Diversos", "98"}, {"Tributos", "22"}}},
    {"rgTipoServicoBradesco", "TabCreditoCCBradesco", "FINALIDADE_DOC",
     {{" Crédito em Conta", "01"}, {"Pagamento de Aluguel/Condomínio", "02"}, {"Pagamento de Duplicata/Títulos", "03"},
      {"Pagamento de Dividendos", "04"}, {"Pagamento de Mensalidade Escolar", "05"}, {"Pagamento de Salários", "06"},
      {"Pagamento a Fornecedores", "07"}, {"Operações de Câmbios/Fundos/Bolsa de Valores", "08"},
      {"Repasse de Arrecadação/Pagamento de Tributos", "09"}}},
    {"rgTipoServicoDupBradesco", "TabDupBancariaBradesco", "FINALIDADE_DOC",
     {{"Pagamento Fornecedores", "20"}, {"Pagamentos Diversos", "98"}, {"Tributos", "22"}}},
    {"rgCamaraCompensacaoUnb", "TabCreditoCCUnb", "CODIGO_COMPENSACAO", {{"DOC", "5"}, {"TED", "7"}, {"TED Especial", "8"}}},
    {"rgTipoServicoUnb", "TabCreditoCCUnb", "FINALIDADE_DOC",
     {{"Pagamento Salários", "1"}, {"Pagamento de Fornecedores", "2"}, {"Pagamento de Terceiros", "3"}, {"Seviços", "4"},
      {"Ordem de Pagamento", "7"}, {"Cheque Administrativo", "8"}}},
    {"rgpBanrisulCamaraCompensacao", "tabBanrisulContaCorrente", "CODIGO_COMPENSACAO",
     {{"DOC", "700"}, {"TED", "018"}, {"PIX", "009"}}},
    {"ckb_Banrisul_tipo_chave_pix", "tabBanrisulContaCorrente", "TIPO_CHAVE",
     {{"Telefone", "01"}, {"E-mail", "02"}, {"CPF/CNPJ", "03"}, {"Chave Aleatória", "04"}, {"Dados Bancários", "05"}}, nullptr,
     nullptr, QRect(376, 4, 368, 84), 2},
    {"rgpSafraCamaraCompensacao", "tabSafraContaCorrente", "CODIGO_COMPENSACAO", {{"DOC", "01"}, {"TED", "02"}, {"CC", "03"}}},
    {"rgpSofisaCamaraCompensacao", "tabSofisaContaCorrente", "CODIGO_COMPENSACAO", {{"DOC", "700"}, {"TED", "018"}}},
    {"cxDBRadioGroup28", "TbSCreditoCCSicoob", "CODIGO_COMPENSACAO", {{"DOC", "700"}, {"TED", "018"}}},
    // The payment-form indicator of the account pages; Safra's occurrence and document kind.
    {"rgpBanrisulIndicativoFormaPagamento", "tabBanrisulContaCorrente", "INDICATIVO_FORMA_PAGAMENTO", kIndicativoFormaPagamento,
     nullptr, "Indicativo Forma de Pagamento", QRect(376, 92, 368, 98)},
    {"rgpSofisaIndicativoFormaPagamento", "tabSofisaContaCorrente", "INDICATIVO_FORMA_PAGAMENTO", kIndicativoFormaPagamento,
     nullptr, "Indicativo Forma de Pagamento", QRect(376, 4, 368, 98)},
    {"rgSicoobIndicativoFormaPagamento", "TbSCreditoCCSicoob", "INDICATIVO_FORMA_PAGAMENTO", kIndicativoFormaPagamento,
     nullptr, "Indicativo Forma de Pagamento", QRect(376, 4, 368, 98)},
    {"rgSafraTipoDocumento", "tabSafraContaCorrente", "TIPO_DOCUMENTO", kTipoDocumentoSafra, nullptr, "Tipo de Documento",
     QRect(376, 4, 368, 70), 4},
    {"rgSafraCodigoOcorrencia", "tabSafraContaCorrente", "INDICATIVO_FORMA_PAGAMENTO", kOcorrenciaSafra, nullptr,
     "Código de Ocorrência", QRect(376, 80, 368, 70), 3},
    {"rgSafraTipoDocumentoTT", "tabSafraTitulo", "TIPO_DOCUMENTO", kTipoDocumentoSafra, nullptr, "Tipo de Documento",
     QRect(376, 4, 368, 70), 4},
    {"rgSafraCodigoOcorrenciaTT", "tabSafraTitulo", "INDICATIVO_FORMA_PAGAMENTO", kOcorrenciaSafra, nullptr,
     "Código de Ocorrência", QRect(376, 80, 368, 70), 3},
    {"rgCamaraCompensacaoSantander", "TabCreditoCCSantander", "CODIGO_COMPENSACAO",
     {{"TED CIP", "018"}, {"TED STR", "810"}, {"DOC", "700"}, {"TED CIP ou STR", "888"}}, "pnlCamaraCompensacaoSantander"},
    {"rgTipoContaSantander", "TabCreditoCCSantander", "TIPO_CONTA", {{"Conta Corrente", "CC"}, {"Conta Poupança", "PP"}},
     "pnlTipoContaSantander", "Tipo Conta"},
    {"rgCamaraCompensacaoBB", "TabCreditoCCBB", "CODIGO_COMPENSACAO", {{"DOC", "700"}, {"TED", "018"}}, nullptr},
    {"rgCamaraCompensacaoReal", "TabCreditoCCReal", "CODIGO_COMPENSACAO", {{"DOC", "700"}, {"TED", "018"}}, nullptr},
    {"rgTipoServicoReal", "TabCreditoCCReal", "FINALIDADE_DOC",
     {{"Bloqueto Eletrônico", "03"}, {"Pagamento Dividendos", "10"}, {"Consulta de Tributos a pagar", "14"},
      {"Pagamento Fornecedor", "20"}, {"Pagamento de Contas, Tributos e Impostos", "22"}, {"Alegação do Sacado", "29"},
      {"Pagamento Salários", "30"}, {"Pagamento Sinistros Segurados", "50"}, {"Pagamento Despesas Viajante em Trânsito", "60"},
      {"Pagamento Autorizado", "70"}, {"Pagamento Credenciados", "75"}, {"Pagamento Representantes/Vendedores Autorizados", "80"},
      {"Pagamento Benefícios", "90"}, {"Pagamentos Diversos", "98"}}},
};

// The tab's own fields that play the parts the arrangement names.
struct Apelido {
    // Part of the key: an alias is used only for its own bank, so general names such as "DBEdit6"
    // can serve one bank without touching another.
    int banco;
    const char* nome;
    const char* campo;  // prefix of the tab's field (suffix _<tab>)
};
// ControleDoArranjo turns these names into the tab's own fields. For bank 1, "dbAgFornBB" becomes
// "dbeAgencia" plus "_" and the tab's object name. Several names may lead to the same kind of
// field.
const Apelido kApelidos[] = {
    {1, "dbeCodBancoForn", "dbeBancoFornecedor"},         {1, "dbAgFornBB", "dbeAgencia"},
    {1, "dbDigAgFornBB", "dbeDigitoAgencia"},             {1, "dbCcFornBB", "dbeConta"},
    {1, "dbDigCcFornBB", "dbeDigitoConta"},               {33, "dbeCodBancoFornSantander", "dbeBancoFornecedor"},
    {341, "dbAgFornItau", "dbeAgencia"},                  {341, "dbDigAgFornItau", "dbeDigitoAgencia"},
    {341, "dbCcFornItau", "dbeConta"},                    {341, "dbDigCcFornItau", "dbeDigitoConta"},
    {341, "lblAgFornItau", "lblAgencia"},                 {341, "lblContaFornItau", "lblConta"},
    {237, "dbAgFornBradesco", "dbeAgencia"},              {237, "dbDigAgFornBradesco", "dbeDigitoAgencia"},
    {237, "dbCcFornBradesco", "dbeConta"},                {237, "dbDigCcFornBradesco", "dbeDigitoConta"},
    {237, "lblAgFornBradesco", "lblAgencia"},             {237, "lblContaFornBradesco", "lblConta"},
    {356, "dbeCodBancoFornReal", "dbeBancoFornecedor"},   {356, "dbCcFornReal", "dbeConta"},
    {356, "dbDigCcFornReal", "dbeDigitoConta"},           {41, "edtBanrisulBancoFornecedor", "dbeBancoFornecedor"},
    {41, "edtBanrisulAgenciaFornecedor", "dbeAgencia"},   {41, "edtBanrisulDigitoAgenciaFornecedor", "dbeDigitoAgencia"},
    {41, "edtBanrisulContaCorrenteFornecedor", "dbeConta"}, {41, "edtBanrisulDigitoContaCorrenteFornecedor", "dbeDigitoConta"},
    {422, "edtSafraBancoFornecedor", "dbeBancoFornecedor"}, {422, "edtSafraAgenciaFornecedor", "dbeAgencia"},
    {422, "edtSafraDigitoAgenciaFornecedor", "dbeDigitoAgencia"}, {422, "edtSafraContaCorrenteFornecedor", "dbeConta"},
    {422, "edtSafraDigitoContaCorrenteFornecedor", "dbeDigitoConta"},
    {399, "DBEdit6", "dbeBancoFornecedor"},               {399, "DBEdit7", "dbeAgencia"},
    {399, "DBEdit9", "dbeDigitoAgencia"},                 {399, "DBEdit8", "dbeConta"},
    {399, "DBEdit10", "dbeDigitoConta"},                  {399, "DBEdit4", "dbeFavorecido"},
    {399, "DBEdit5", "dbeCnpjCpf"},                       {237, "DBEdit19", "dbeBancoFornecedor"},
    {237, "DBEdit32", "dbeFavorecido"},                   {237, "DBEdit33", "dbeCnpjCpf"},
};

// The parent owns the panel. It is not shown here: Qt keeps a child created under a visible parent
// hidden until show() is called, so a caller that needs it at once has to show it.
ui::Panel* NovoPainel(QWidget* pai, const QString& nome, const QRect& onde)
{
    auto* p = new ui::Panel(pai);
    p->setObjectName(nome);
    p->setGeometry(onde);
    p->SetBevelOuter(ui::BevelCut::None);
    return p;
}

// Moves the tab's label and field of a part into a panel that takes their place.
void EnvolveEmPainel(ui::TabSheet* tab, const QString& painel, const char* rotulo, const char* campo)
{
    // An existing panel means the fields were already moved; leaving here makes repeated building
    // harmless.
    if (painel.isEmpty() || tab->findChild<QWidget*>(painel))
        return;
    QWidget* l = tab->findChild<QWidget*>(QLatin1String(rotulo) + SufixoDoTab(tab));
    QWidget* c = tab->findChild<QWidget*>(QLatin1String(campo) + SufixoDoTab(tab));
    // Both parts are needed for the common rectangle; with one missing the tab stays as it was.
    if (!l || !c)
        return;
    // The panel covers exactly the two controls. A label at (8, 40) sized 100 x 16 and a field at
    // (8, 56) sized 200 x 21 give a panel at (8, 40) sized 200 x 37, in which the field sits at
    // (0, 16).
    const QRect r = l->geometry().united(c->geometry());
    ui::Panel* p = NovoPainel(tab, painel, r);
    for (QWidget* w : {l, c}) {
        // The geometry is read before the move because setParent resets the position and hides the
        // widget. That is also why it is placed again, in the panel's coordinates, and shown
        // explicitly. The object names stay, so findChild on the tab, which searches all levels,
        // still finds both.
        const QRect g = w->geometry();
        w->setParent(p);
        w->setGeometry(g.translated(-r.topLeft()));
        w->show();
    }
    p->show();
}

// Compares the whole name, case included, and gives nullptr when the control has no such page; the
// callers take that as "nothing to build or show".
ui::TabSheet* PaginaDoTab(ui::PageControl* paginas, const QString& nome)
{
    for (int i = 0; i < paginas->PageCount(); ++i)
        if (paginas->Pages(i)->objectName() == nome)
            return paginas->Pages(i);
    return nullptr;
}

// Recognises a tax field panel by "pnl" plus one of the kinds in kCamposTributo. On a match it
// returns the name unchanged and puts the kind in *tipo; otherwise it returns an empty string and
// leaves *tipo alone.
QString NomeDoPainelDeTributo(const QString& nome, int banco, QString* tipo)
{
    for (const CampoTributo& c : kCamposTributo) {
        const QString t = QLatin1String(c.tipo);
        if (nome.startsWith(QStringLiteral("pnl") + t) || (banco == 356 && t == QLatin1String("DataExercicio") && nome == QLatin1String("pnlDataExercicio")) ||
            (banco == 341 && t == QLatin1String("CodigoPagamento") && nome == QLatin1String("pnlCodigoPagamento"))) {
            *tipo = t;
            return nome;
        }
    }
    return QString();
}
} // namespace

// Middle part of the names on the tax bar-code page. An empty result marks a bank without such a
// suffix, and AlternaEntradaCodBarra then does nothing.
QString SufixoCodBarTributo(int banco)
{
    switch (banco) {
    case 33: return QStringLiteral("Santander");
    case 41: return QStringLiteral("Banrisul");
    case 237: return QStringLiteral("Bradesco");
    case 637: return QStringLiteral("Sofisa");
    case 756: return QStringLiteral("Sicoob");
    default: return QString();
    }
}

// Single source of the block names for building, clearing and locking. Bank 41 gives
// "EdtLinDig1BanrisulCtaTriComCodigoBarra" for block 1 and
// "edtLinDig2BanrisulCtaTriComCodigoBarra" for block 2; findChild is case-sensitive, so the
// difference has to be kept.
QString NomeBlocoCodBarTributo(int banco, int i)
{
    // Banrisul's first block edit is spelled with a capital, the others are not.
    const QString prefixo = banco == 41 && i > 1 ? QStringLiteral("edtLinDig") : QStringLiteral("EdtLinDig");
    return prefixo + QString::number(i) + SufixoCodBarTributo(banco) + QStringLiteral("CtaTriComCodigoBarra");
}

namespace {
QString NomeBloco(int banco, int i) { return NomeBlocoCodBarTributo(banco, i); }

// The tax bar-code page: the code, its four blocks, the value and the due date.
void MontaCodBarTributo(ui::TabSheet* pagina, int banco, db::DataSource* fonte)
{
    const QString sufixo = SufixoCodBarTributo(banco) + QStringLiteral("CtaTriComCodigoBarra");
    // The code edit stands for the whole page: once it exists, nothing below is created a second
    // time.
    if (pagina->findChild<QWidget*>(QStringLiteral("EdtCodBarra") + sufixo))
        return;
    auto rotulo = [pagina](const QString& texto, int x, int y) {
        auto* l = new ui::Label(pagina);
        l->setGeometry(x, y, 200, 16);
        l->SetCaption(texto);
    };
    rotulo(QStringLiteral("Código de Barras"), 4, 4);
    // Bound to the row: each row shows its own code, a new row starts empty.
    auto* codigo = new ui::DBEdit(pagina);
    codigo->setObjectName(QStringLiteral("EdtCodBarra") + sufixo);
    codigo->setGeometry(4, 20, 380, 21);
    // The code holds up to 44 characters while the four blocks below take 12 each, 48 in all. They
    // are different texts and live in separate columns.
    codigo->SetMaxLength(44);
    codigo->Bind(fonte, QStringLiteral("CODIGO_BARRA_BOLETO"));
    rotulo(QStringLiteral("Linha Digitável"), 4, 46);
    for (int i = 1; i <= 4; ++i) {
        auto* bloco = new ui::DBEdit(pagina);
        bloco->setObjectName(NomeBloco(banco, i));
        // Blocks are 120 wide with a gap of 4, so they start at 4, 128, 252 and 376. The last one
        // ends at 496, just before the clear button at 500.
        bloco->setGeometry(4 + (i - 1) * 124, 62, 120, 21);
        bloco->SetMaxLength(12);
        bloco->Bind(fonte, QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i));
    }
    // The clear buttons of the code and of the four blocks, by bank.
    const struct {
        // A null blocos means the bank gets no clear button for the blocks, as with 41; a bank
        // absent from the table gets no clear button at all.
        int banco;
        const char* codigo;
        const char* blocos;
    } kLimpa[] = {{237, "SpeedButton27", "SpeedButton13"}, {33, "SpeedButton24", "SpeedButton28"}, {41, "SpeedButton39", nullptr},
                  {756, "SpeedButton30", "SpeedButton32"}, {637, "btnCodBarraSofisaCtaTriComCodigoBarra", "btnSofisaCodBrrasLimpaLinhaDigitavel"}};
    // Tells whether the row may be changed. It is also the null check: the click actions use
    // fonte->DataSet() only after it returned true.
    auto editando = [fonte] {
        db::Dataset* d = fonte ? fonte->DataSet() : nullptr;
        return d && (d->State() == db::DataSetState::Insert || d->State() == db::DataSetState::Edit);
    };
    // The action is copied into the button because it runs long after this function has returned.
    // What it captures must live as long as the button: the edits are children of the same page,
    // but fonte belongs to the caller and has to outlive the tab.
    auto limpa = [pagina](const char* nome, const QRect& onde, const std::function<void()>& acao) {
        auto* b = new ui::SpeedButton(pagina);
        b->setObjectName(QLatin1String(nome));
        b->setGeometry(onde);
        b->setText(QStringLiteral("X"));
        b->setToolTip(QStringLiteral("Limpar"));
        b->OnClick = [acao](QObject*) { acao(); };
    };
    for (const auto& l : kLimpa) {
        if (l.banco != banco)
            continue;
        // Empties what is shown in any state, but clears the column only while the row is being
        // inserted or edited.
        limpa(l.codigo, QRect(388, 20, 22, 21), [codigo, fonte, editando] {
            codigo->SetText(QString());
            codigo->setFocus();
            if (editando())
                fonte->DataSet()->FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).Clear();
        });
        if (l.blocos)
            limpa(l.blocos, QRect(500, 62, 22, 21), [pagina, banco, fonte, editando] {
                // The blocks are looked up by name at click time, so one that is not there is
                // simply passed over.
                for (int i = 1; i <= 4; ++i)
                    if (auto* bloco = pagina->findChild<ui::DBEdit*>(NomeBlocoCodBarTributo(banco, i))) {
                        bloco->SetText(QString());
                        // The bound blocks keep showing what the row holds.
                        if (db::Field* f = editando() ? bloco->Field() : nullptr)
                            f->Clear();
                    }
                // The whole typed line has a column of its own beside the four blocks; without
                // clearing it too, the row would keep the old line while its blocks are empty.
                if (editando())
                    fonte->DataSet()->FieldByName(QStringLiteral("LINHA_DIGITAVEL_BOLETO")).Clear();
            });
    }
    rotulo(QStringLiteral("Vencimento"), 4, 88);
    auto* vencimento = new ui::DBEdit(pagina);
    // The suffix in the names of the due date and the value lets AlternaEntradaCodBarra find them
    // later; the payment date is never locked there.
    vencimento->setObjectName(QStringLiteral("edtVencimento") + sufixo);
    vencimento->setGeometry(4, 104, 100, 21);
    vencimento->Bind(fonte, QStringLiteral("DATA_VENCIMENTO_BOLETO"));
    rotulo(QStringLiteral("Pagamento"), 112, 88);
    auto* pagamento = new ui::DBEdit(pagina);
    pagamento->setObjectName(QStringLiteral("edtPagamento") + sufixo);
    pagamento->setGeometry(112, 104, 100, 21);
    pagamento->Bind(fonte, QStringLiteral("DATA_PAGAMENTO_BOLETO"));
    rotulo(QStringLiteral("Valor"), 220, 88);
    auto* valor = new ui::DBEdit(pagina);
    valor->setObjectName(QStringLiteral("edtValor") + sufixo);
    valor->setGeometry(220, 104, 110, 21);
    valor->Bind(fonte, QStringLiteral("VALOR"));
}
} // namespace

// Decides which of the two entries can be typed into. It only switches read-only flags and changes
// no value, so it can be called again whenever the mode or the code changes.
void AlternaEntradaCodBarra(ui::TabSheet* tab, int banco, const QString& modo, bool codigoTemVencimento)
{
    const QString sufixo = SufixoCodBarTributo(banco);
    if (sufixo.isEmpty())
        return;
    // Only an exact "B" means entry by bar code; anything else, an empty mode included, opens the
    // four blocks and locks the code.
    const bool porCodigo = modo == QLatin1String("B");
    if (auto* codigo = tab->findChild<ui::Edit*>(QStringLiteral("EdtCodBarra") + sufixo + QStringLiteral("CtaTriComCodigoBarra")))
        codigo->SetReadOnly(!porCodigo);
    for (int i = 1; i <= 4; ++i)
        if (auto* bloco = tab->findChild<ui::DBEdit*>(NomeBloco(banco, i)))
            bloco->SetReadOnly(porCodigo);
    // The value is locked in both modes.
    if (auto* valor = tab->findChild<ui::DBEdit*>(QStringLiteral("edtValor") + sufixo + QStringLiteral("CtaTriComCodigoBarra")))
        valor->SetReadOnly(true);
    // The due date stays open for typing when the code does not carry one.
    if (auto* vencimento = tab->findChild<ui::DBEdit*>(QStringLiteral("edtVencimento") + sufixo + QStringLiteral("CtaTriComCodigoBarra")))
        vencimento->SetReadOnly(codigoTemVencimento);
}

// Can be called again for the same tab: each part first looks for its own controls and creates
// only what is not there. The tab's own label and edit fields must exist beforehand, since the
// favoured-party panels are wrapped around them.
void MontaPaginasBanco(ui::TabSheet* tab, int banco, const QString& leiaute, db::DataSource* fonte)
{
    // A context with no code yields what belongs to the bank as a whole: the name of its page
    // control and its list of pages.
    ContextoArranjo c;
    c.banco = banco;
    c.leiaute = leiaute;
    c.estado = EstadoLinha::Edicao;
    const Arranjo vazio = ArranjaModalidade(c);
    // A bank without an arrangement or without a page control keeps its tab untouched.
    if (!vazio.arranjado || vazio.controlePaginas.isEmpty())
        return;
    auto* paginas = tab->findChild<ui::PageControl*>(vazio.controlePaginas);
    if (!paginas) {
        paginas = new ui::PageControl(tab);
        paginas->setObjectName(vazio.controlePaginas);
        paginas->setGeometry(8, 222, 760, 240);
    }
    // Raises a page control that is too low and leaves a taller one alone: 200 becomes 240, 300
    // stays 300.
    paginas->setGeometry(paginas->x(), paginas->y(), paginas->width(), std::max(paginas->height(), 240));
    for (const QString& p : vazio.paginas)
        if (!PaginaDoTab(paginas, p))
            paginas->AddPage(p, LegendaDaPagina(p));

    // Every control the bank's codes name.
    QStringList nomes;
    QStringList codigos;
    // Bank 237 has separate code lists by layout. Comparing the two tests takes the "CNAB 240"
    // entries when the given layout is "CNAB 240", and the other entries for any other layout, an
    // empty one included. For the remaining banks the layout plays no part.
    for (const CodigosDoBanco& b : CodigosArranjados())
        if (b.banco == banco && (banco != 237 || (b.leiaute == QLatin1String("CNAB 240")) == (leiaute.trimmed() == QLatin1String("CNAB 240"))))
            codigos += b.codigos;
    // The state with no modality chosen names controls too, so the empty code is asked for as
    // well.
    codigos << QString();
    // Runs the arrangement once per code just to gather names; nothing is applied to the screen
    // here. A control named by a single code is therefore built from the start and only shown or
    // hidden later.
    for (const QString& k : codigos) {
        c.codigo = k;
        const Arranjo a = ArranjaModalidade(c);
        for (const auto& [n, v] : a.visivel)
            nomes << n;
        for (const auto& [n, v] : a.habilitado)
            nomes << n;
        for (const auto& [n, v] : a.textos)
            nomes << n;
    }
    // Keeps the first occurrence of each name, so the tax panels below are laid out in the order
    // in which the codes first mention them.
    nomes.removeDuplicates();

    // The favoured name and document panels around the tab's own fields.
    const char* nome = nullptr;
    const char* documento = nullptr;
    for (const QString& n : nomes) {
        if (n.startsWith(QLatin1String("pnlFavorecido")) || n == QLatin1String("PnlBanrisulFavorecido") ||
            n == QLatin1String("PnlSafraFavorecido") || n == QLatin1String("pnlSofisaFavorecido") ||
            n == QLatin1String("PnlFavorecidoCPF_CNPJSicoob"))
            nome = nullptr, EnvolveEmPainel(tab, n, "lblFavorecido", "dbeFavorecido");
        else if (n.startsWith(QLatin1String("pnlDadosFavorecido")))
            documento = nullptr, EnvolveEmPainel(tab, n, "lblCnpjCpf", "dbeCnpjCpf");
    }
    (void)nome;
    (void)documento;

    // The tax page's field panels.
    ui::TabSheet* tributo = nullptr;
    for (const QString& p : vazio.paginas)
        if (p.startsWith(QLatin1String("TabTributo")))
            tributo = PaginaDoTab(paginas, p);
    int posicao = 0;
    // Builds one panel with caption and edit for each tax name still missing.
    // NomeDoPainelDeTributo also fills tipo, which the steps below rely on.
    for (const QString& n : nomes) {
        QString tipo;
        if (!tributo || NomeDoPainelDeTributo(n, banco, &tipo).isEmpty() || tab->findChild<QWidget*>(n))
            continue;
        // Cannot stay null: tipo was taken from this same table a moment ago.
        const CampoTributo* campo = nullptr;
        for (const CampoTributo& k : kCamposTributo)
            if (tipo == QLatin1String(k.tipo))
                campo = &k;
        // Four panels to a line in steps of 186 by 46: position 5 falls at (190, 50).
        // AplicaArranjo uses the same grid when it closes the gaps, so the two have to change
        // together.
        ui::Panel* p = NovoPainel(tributo, n, QRect(4 + (posicao % 4) * 186, 4 + (posicao / 4) * 46, 182, 42));
        ++posicao;
        auto* l = new ui::Label(p);
        // The exercise caption needs a name the arrangement can address. "pnlDataExercicio" has 16
        // characters, so mid(16) leaves the bank's ending: "pnlDataExercicioItau" gives
        // "lblExercicioItau". Bank 356 uses the name without an ending.
        l->setObjectName(tipo == QLatin1String("DataExercicio") ? (banco == 356 ? QStringLiteral("lblExercicio") : QStringLiteral("lblExercicio") + n.mid(16)) : n + QStringLiteral("_rotulo"));
        l->setGeometry(2, 0, 178, 16);
        l->SetCaption(QString::fromUtf8(campo->rotulo));
        auto* e = new ui::DBEdit(p);
        e->setObjectName(n + QStringLiteral("_campo"));
        e->setGeometry(2, 18, 176, 21);
        e->SetCharCase(ui::CharCase::Upper);
        e->Bind(fonte, QLatin1String(campo->coluna));
    }

    // The tax page of a look-up-list bank: exercise, reference and payment code with its
    // description (the search button is the screen's).
    const ControlesTributoLista lt = TributoDaLista(banco);
    // An empty page name means the bank has no tax page of this kind; an exercise field already on
    // the tab means the page was built before.
    if (!lt.pagina.isEmpty() && !tab->findChild<QWidget*>(lt.exercicio))
        if (ui::TabSheet* pagina = PaginaDoTab(paginas, lt.pagina)) {
            const struct {
                // References into lt, which lives until the function ends, so they stay valid for
                // the whole loop.
                const QString& rotulo;
                const QString& campo;
                const char* legenda;
                const char* coluna;
                QRect onde;
                int tamanho;
            } kCampos[] = {{lt.rotuloExercicio, lt.exercicio, "Exercício (MMAAAA)", "EXERCICIO", QRect(4, 4, 120, 21), 6},
                           {lt.rotuloReferencia, lt.referencia, "Nº Referência", "NUMERO_REFERENCIA_TRIBUTO", QRect(190, 4, 180, 21), 0},
                           {lt.rotuloCodigo, lt.codigo, "Código Pagamento", "CODIGO_PARAMETRO_PAG_INSS", QRect(376, 4, 110, 21), 0}};
            for (const auto& k : kCampos) {
                auto* l = new ui::Label(pagina);
                l->setObjectName(k.rotulo);
                l->setGeometry(k.onde.x(), k.onde.y(), 180, 16);
                l->SetCaption(QString::fromUtf8(k.legenda));
                auto* e = new ui::DBEdit(pagina);
                e->setObjectName(k.campo);
                e->setGeometry(k.onde.translated(0, 18));
                e->SetCharCase(ui::CharCase::Upper);
                // A size of 0 stands for no limit of its own; only the exercise is cut, at 6
                // characters.
                if (k.tamanho > 0)
                    e->SetMaxLength(k.tamanho);
                e->Bind(fonte, QLatin1String(k.coluna));
            }
            auto* descricao = new ui::DBEdit(pagina);
            descricao->setObjectName(lt.descricaoCodigo);
            descricao->setGeometry(376, 48, 368, 21);
            descricao->Bind(fonte, QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
            // The description is for display only and cannot be typed over; it sits directly below
            // the payment code it belongs to.
            descricao->SetReadOnly(true);
        }

    // The tax bar-code page.
    for (const QString& p : vazio.paginas)
        if (p.contains(QLatin1String("ContasTributosComCodigoBarras")))
            if (ui::TabSheet* pagina = PaginaDoTab(paginas, p))
                MontaCodBarTributo(pagina, banco, fonte);

    // The Citibank branch of an administrative cheque.
    if (banco == 745 && !tab->findChild<QWidget*>(QStringLiteral("pnlFilialCCCtb")))
        if (ui::TabSheet* conta = PaginaDoTab(paginas, QStringLiteral("TabCreditoCCCtb"))) {
            // Named so that the arrangement can show or hide the branch code and its caption
            // together.
            ui::Panel* p = NovoPainel(conta, QStringLiteral("pnlFilialCCCtb"), QRect(4, 4, 400, 42));
            auto* l = new ui::Label(p);
            l->setGeometry(2, 0, 120, 16);
            l->SetCaption(QStringLiteral("Filial"));
            auto* e = new ui::DBEdit(p);
            e->setObjectName(QStringLiteral("dbeFilialCitiBank"));
            e->setGeometry(2, 18, 50, 21);
            e->SetMaxLength(3);
            e->Bind(fonte, QStringLiteral("CODIGO_FILIAL"));
            auto* nomeFilial = new ui::Label(p);
            // Starts without a caption; its name lets the branch's description be set from
            // elsewhere.
            nomeFilial->setObjectName(QStringLiteral("lblFilialCitiBank"));
            nomeFilial->setGeometry(60, 21, 300, 16);
        }

    // Itaú's payer and drawer (a guarantor) on the boleto page.
    if (banco == 341 && !tab->findChild<QWidget*>(QStringLiteral("pnlPagadorItau")))
        if (ui::TabSheet* boleto = PaginaDoTab(paginas, QStringLiteral("TabDupBancariaItau"))) {
            ui::Panel* p = NovoPainel(boleto, QStringLiteral("pnlPagadorItau"), QRect(376, 4, 376, 104));
            const struct {
                const char* rotulo;
                const char* nome;
                const char* tipo;
                const char* documento;
                const char* sufixo;
            } kPartes[] = {{"Pagador", "RAZAO_SOCIAL_PAGADOR", "TIPO_PESSOA_PAGADOR", "CNPJ_CPF_PAGADOR", "PagadorItau"},
                           {"Sacador Avalista", "RAZAO_SOCIAL_SACADOR", "TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR", "SacadorItau"}};
            int y = 0;
            // Each party takes 48 pixels: caption on top, three edits 16 below it. The second
            // party's edits end at 85, inside the panel's height of 104.
            for (const auto& k : kPartes) {
                auto* l = new ui::Label(p);
                l->setGeometry(2, y, 300, 16);
                l->SetCaption(QString::fromUtf8(k.rotulo));
                const struct {
                    const char* prefixo;
                    const char* coluna;
                    int x, largura;
                } kCampos[] = {{"dbeRazao", k.nome, 2, 210}, {"dbeTipoPessoa", k.tipo, 216, 24}, {"dbeCnpjCpf", k.documento, 244, 128}};
                for (const auto& c : kCampos) {
                    auto* e = new ui::DBEdit(p);
                    // Prefix and party make the name, for example "dbeRazaoPagadorItau" and
                    // "dbeCnpjCpfSacadorItau".
                    e->setObjectName(QLatin1String(c.prefixo) + QLatin1String(k.sufixo));
                    e->setGeometry(c.x, y + 16, c.largura, 21);
                    e->SetCharCase(ui::CharCase::Upper);
                    e->Bind(fonte, QLatin1String(c.coluna));
                }
                y += 48;
            }
            p->show();
        }

    // The choices whose items are enabled one by one.
    for (const GrupoOpcoes& g : kGrupos) {
        if (tab->findChild<QWidget*>(QLatin1String(g.nome)))
            continue;
        // The table covers several banks; an entry whose page is not on this tab is passed over.
        ui::TabSheet* pagina = PaginaDoTab(paginas, QLatin1String(g.pagina));
        if (!pagina)
            continue;
        QWidget* pai = pagina;
        // Counts the radio groups already on the page, those inside panels and those with a fixed
        // rectangle included, because findChildren searches all levels.
        const int ocupados = int(pagina->findChildren<ui::RadioGroup*>().size());
        const int linhas = int(g.itens.size());
        // An entry without a rectangle carries an invalid QRect and is placed two to a line, in
        // steps of 372 by 120. The height follows the items up to a limit: 3 items give 98, 10
        // items would give 252 and are cut to 226.
        const QRect onde = g.onde.isValid() ? g.onde
                                            : QRect(4 + (ocupados % 2) * 372, 4 + (ocupados / 2) * 120, 368, std::min(32 + linhas * 22, 226));
        // The panel takes over the place meant for the group, and the group then fills it from (0,
        // 0), so hiding the panel hides all of it.
        if (g.painel) {
            pai = NovoPainel(pagina, QLatin1String(g.painel), onde);
            pai->show();
        }
        auto* rg = new ui::DBRadioGroup(pai);
        rg->setObjectName(QLatin1String(g.nome));
        QStringList itens;
        // Values runs parallel to the items: entry i is what the column stores for button i. Both
        // lists are filled in the same loop to stay in step.
        rg->Values.clear();
        for (const auto& [texto, valor] : g.itens) {
            itens << QString::fromUtf8(texto);
            rg->Values << QLatin1String(valor);
        }
        rg->SetItems(itens);
        if (g.colunas > 1) {
            delete rg->layout();
            auto* grade = new QGridLayout(rg);
            grade->setVerticalSpacing(0);
            grade->setContentsMargins(6, 2, 6, 2);
            for (int i = 0; i < int(itens.size()); ++i)
                grade->addWidget(rg->Buttons(i), i / g.colunas, i % g.colunas);
        }
        rg->setGeometry(g.painel ? QRect(QPoint(0, 0), onde.size()) : onde);
        // A title in the table wins; without one the column decides, and the last text serves the
        // FINALIDADE_DOC groups.
        rg->setTitle(g.titulo                                         ? QString::fromUtf8(g.titulo)
                     : g.coluna == QLatin1String("CODIGO_COMPENSACAO") ? QStringLiteral("Câmara de Compensação")
                     : g.coluna == QLatin1String("TIPO_CHAVE")          ? QStringLiteral("Tipo Chave")
                                                                        : QStringLiteral("Tipo do Serviço / Tipo do Pagamento"));
        rg->Bind(fonte, QLatin1String(g.coluna));
    }
    paginas->show();
}

// Only these four banks choose the modality from a look-up list; the empty name tells
// MontaListasBanco to build nothing.
QString NomeListaModalidade(int banco)
{
    switch (banco) {
    case 41: return QStringLiteral("cmbBanrisulModalidade");
    case 422: return QStringLiteral("cmbSafraModalidade");
    case 637: return QStringLiteral("cmbSofisaModalidade");
    case 756: return QStringLiteral("DBLkC_ModalidadeSicoob");
    default: return QString();
    }
}

// Returns the bank's modality list, or nullptr for a bank without one. Call it after
// MontaPaginasBanco: if the account page is missing, only the modality list is made, and later
// calls return that list before reaching the other three. The list sources are handed over by
// address, so listas has to outlive the tab's controls.
ui::DBLookupComboBox* MontaListasBanco(ui::TabSheet* tab, int banco, ListasBanco& listas, db::DataSource* fonte)
{
    const QString nome = NomeListaModalidade(banco);
    if (nome.isEmpty())
        return nullptr;
    if (auto* existente = tab->findChild<ui::DBLookupComboBox*>(nome))
        return existente;
    auto* lista = new ui::DBLookupComboBox(tab);
    lista->setObjectName(nome);
    // The list takes the place of the tab's description field, which is hidden rather than
    // deleted; without that field a fixed place is used.
    if (QWidget* descricao = tab->findChild<QWidget*>(QStringLiteral("dbeDescricaoModalidade") + SufixoDoTab(tab))) {
        lista->setGeometry(descricao->geometry());
        descricao->hide();
    } else
        lista->setGeometry(8, 8, 360, 22);
    lista->SetList(&listas.DS_ModalidadePagFor, QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("DESCRICAO_MODALIDADE"));
    lista->Bind(fonte, QStringLiteral("MODALIDADE_PAGAMENTO"));

    // The account page's service, complement and TED purpose (Safra has its own choices).
    ContextoArranjo c;
    c.banco = banco;
    const Arranjo vazio = ArranjaModalidade(c);
    auto* paginas = tab->findChild<ui::PageControl*>(vazio.controlePaginas);
    // The first page of the bank's arrangement is taken as the account page, so the order of that
    // list matters here.
    ui::TabSheet* conta = paginas && !vazio.paginas.isEmpty() ? PaginaDoTab(paginas, vazio.paginas.first()) : nullptr;
    if (!conta || banco == 422)
        return lista;
    // Banks without a list returned at the top and 422 has just left, so the last case can only be
    // 756.
    const QString prefixo = banco == 41 ? QStringLiteral("cmbBanrisul") : banco == 637 ? QStringLiteral("cmbSofisa")
                                                                                        : QStringLiteral("cmbSicoob");
    const struct {
        const char* sufixo;
        const char* rotulo;
        db::DataSource* lista;
        // Serves both as the key column of the list and as the column of the row that receives the
        // choice.
        const char* chave;
        const char* descricao;
    } kListas[] = {{"FinalidadeDoc", "Tipo do Serviço", &listas.DS_FinalidadeDocPagto, "FINALIDADE_DOC", "DESCRICAO_FINALIDADE_DOC"},
                   {"CompTipoServico", "Complemento Tipo Serviço", &listas.DS_CompTipoServicoPagto, "COMP_TIPO_SERVICO",
                    "DESCRICAO_COMP_TIPO_SERVICO"},
                   {"FinalidadeTed", "Finalidade TED", &listas.DS_FinalidadeTedPagto, "FINALIDADE_TED", "DESCRICAO_FINALIDADE_TED"}};
    // Starts just below the chamber group, which begins at 4 and with 3 items is 98 high, ending
    // at 102. The three lines fall at 108, 134 and 160.
    int y = 108;
    for (const auto& l : kListas) {
        // One line each under the chamber choice: the caption, then the list.
        auto* rotulo = new ui::Label(conta);
        rotulo->setGeometry(4, y + 3, 150, 16);
        rotulo->SetCaption(QString::fromUtf8(l.rotulo));
        auto* combo = new ui::DBLookupComboBox(conta);
        combo->setObjectName(prefixo + QLatin1String(l.sufixo));
        combo->setGeometry(156, y, 212, 22);
        combo->SetList(l.lista, QLatin1String(l.chave), QLatin1String(l.descricao));
        combo->Bind(fonte, QLatin1String(l.chave));
        y += 26;
    }
    return lista;
}

// Resolves a name of the arrangement to a widget: first a control of that name on the tab, then
// the bank's alias, then the whole form. The result may be nullptr, so each caller checks it. Once
// an alias matches, its result is final, even when the tab lacks that field.
QWidget* ControleDoArranjo(ui::TabSheet* tab, int banco, const QString& nome)
{
    if (QWidget* w = tab->findChild<QWidget*>(nome))
        return w;
    for (const Apelido& a : kApelidos)
        if (a.banco == banco && nome == QLatin1String(a.nome))
            return tab->findChild<QWidget*>(QLatin1String(a.campo) + SufixoDoTab(tab));
    // The panel outside the bank tab (Santander's observation) is looked for on the form.
    if (QWidget* forma = tab->window())
        return forma->findChild<QWidget*>(nome);
    return nullptr;
}

// Puts an arrangement on the screen without choosing items or writing fields by itself. Names that
// resolve to nothing are passed over, so one arrangement can serve tabs that have only some of its
// controls.
void AplicaArranjo(ui::TabSheet* tab, int banco, const Arranjo& a)
{
    if (!a.arranjado)
        return;
    // Splits an item name into group and index: "rgTipoServicoBB[3]" gives "rgTipoServicoBB" and
    // 3, the fourth item.
    static const QRegularExpression kItem(QStringLiteral("^(.+)\\[(\\d+)\\]$"));
    auto* paginas = a.controlePaginas.isEmpty() ? nullptr : tab->findChild<ui::PageControl*>(a.controlePaginas);
    if (paginas) {
        // Hiding comes first, so an arrangement that also names an existing page brings the
        // control back just below.
        if (a.ocultaControle)
            paginas->setVisible(false);
        // Without a page, or with a name the control does not have, the tabs keep their present
        // state.
        ui::TabSheet* mostrada = a.pagina.isEmpty() ? nullptr : PaginaDoTab(paginas, a.pagina);
        if (mostrada) {
            paginas->setVisible(true);
            mostrada->SetTabVisible(true);
            for (int i = 0; i < paginas->PageCount(); ++i) {
                ui::TabSheet* p = paginas->Pages(i);
                if (p == mostrada)
                    continue;
                // Being listed as visible outweighs ocultaOutras. A tab in neither list keeps its
                // state unless all others are to be hidden.
                if (a.abasVisiveis.contains(p->objectName()))
                    p->SetTabVisible(true);
                else if (a.ocultaOutras || a.abasOcultas.contains(p->objectName()))
                    p->SetTabVisible(false);
            }
            // Otherwise the page is only made available and the user stays on the current one.
            if (a.ativa)
                paginas->SetActivePage(mostrada);
            if (!a.legenda.isEmpty())
                paginas->setTabText(paginas->indexOf(mostrada), a.legenda);
        }
    }
    for (const auto& [nome, visivel] : a.visivel)
        if (QWidget* w = ControleDoArranjo(tab, banco, nome))
            w->setVisible(visivel);
    for (const auto& [nome, habilitado] : a.habilitado) {
        const auto m = kItem.match(nome);
        if (m.hasMatch()) {
            // An index in the name is for radio groups only; when the group is not found or is
            // another kind of control, nothing is enabled or disabled.
            if (auto* rg = qobject_cast<ui::RadioGroup*>(ControleDoArranjo(tab, banco, m.captured(1))))
                rg->SetItemEnabled(m.captured(2).toInt(), habilitado);
        } else if (QWidget* w = ControleDoArranjo(tab, banco, nome))
            w->setEnabled(habilitado);
    }
    // The tax page's visible field panels close up, four to a line.
    if (paginas)
        for (int i = 0; i < paginas->PageCount(); ++i) {
            ui::TabSheet* p = paginas->Pages(i);
            if (!p->objectName().startsWith(QLatin1String("TabTributo")))
                continue;
            // Runs after the visibility loop, whose result it needs. Positions count only panels
            // that are not hidden, so if the second of three is hidden, the third moves from x 376
            // to x 190.
            int posicao = 0;
            // Takes only the page's direct panels. The test is isHidden and not isVisible, because
            // on a page that is not in front isVisible is false for all of them and nothing would
            // be moved.
            for (auto* painel : p->findChildren<ui::Panel*>(Qt::FindDirectChildrenOnly))
                if (!painel->isHidden()) {
                    painel->move(4 + (posicao % 4) * 186, 4 + (posicao / 4) * 46);
                    ++posicao;
                }
        }
    for (const auto& [nome, texto] : a.textos)
        if (auto* l = qobject_cast<ui::Label*>(ControleDoArranjo(tab, banco, nome)))
            l->SetCaption(texto);
    for (const auto& [nome, tamanho] : a.tamanhoMaximo)
        if (auto* e = qobject_cast<ui::Edit*>(ControleDoArranjo(tab, banco, nome)))
            e->SetMaxLength(tamanho);
    // Comes after the captions, so a label found in both lists ends up empty.
    for (const QString& nome : a.rotuloLimpo)
        if (auto* l = qobject_cast<ui::Label*>(ControleDoArranjo(tab, banco, nome)))
            l->SetCaption(QString());
    for (const QString& nome : a.entradasLimpas)
        if (auto* e = qobject_cast<ui::Edit*>(ControleDoArranjo(tab, banco, nome)))
            e->SetText(QString());
}

// Kept apart from AplicaArranjo because it changes data: for a bound group the choice goes into
// the row's field, not just onto the screen.
void AplicaEscolhas(ui::TabSheet* tab, int banco, const Arranjo& a)
{
    for (const auto& [nome, item] : a.itemEscolhido) {
        auto* rg = qobject_cast<ui::RadioGroup*>(ControleDoArranjo(tab, banco, nome));
        // Skips a missing group, a negative index and an index past the last item.
        if (!rg || item < 0 || item >= rg->Items().size())
            continue;
        db::Field* f = rg->Field();
        // A group without a field has no row to hold the choice, so the button itself is set.
        if (!f) {
            rg->SetItemIndex(item);
            continue;
        }
        // The stored value belongs to the item's position: item 1 of rgCamaraCompensacaoBB writes
        // "018". Where no value is given for the position, the caption is stored.
        const QString valor = item < rg->Values.size() ? rg->Values[item] : rg->Items()[item];
        // Writes only on a real difference, so applying the same choice again does not touch the
        // row. Null is tested separately, so that a null field is written even if its text would
        // compare equal to the value.
        if (f->IsNull() || f->AsString() != valor)
            f->SetAsString(valor);
    }
}

} // namespace torka::modalidades
