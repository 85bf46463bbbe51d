#include "finance/treasury/modalities/CamposPaginas.h"

#include "finance/treasury/modalities/ListasModalidade.h"

#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"

#include <QGridLayout>
#include <algorithm>
#include <QRect>
#include <QRadioButton>

namespace torka::modalidades {

namespace {
enum class TipoCampo { Texto, Opcoes, Painel };

// One field of a page: an edit with its label, a choice with its items, or a panel that
// the following fields of the same page go into (until the next panel or "" ends it).
struct CampoPagina {
    int banco;
    int cnab240;         // -1 any layout, 0 other than "CNAB 240", 1 "CNAB 240"
    const char* pagina;  // sub-page (the page control is the bank's)
    TipoCampo tipo;
    const char* nome;
    const char* rotulo;
    const char* coluna;
    int x, y, largura;
    int tamanho = 0;     // edits: maximum length (0: the column's)
    const char* itens = nullptr;  // choices: "caption=value|caption=value"
    bool doTitulo = false;        // bound to the title's own column, not the modality's
};

using T = TipoCampo;
const char* const kTipoConta12 = "1 - Conta Corrente=1|2 - Poupança=2";
const char* const kTipoDocumento = "01- Nota Fiscal / Fatura=01|02 - Fatura=02|03 - Nota Fiscal=03|04 - Duplicata=04|05 - Outros=05";

const CampoPagina kCamposPaginas[] = {
    // Bradesco (Pagfor): account page.
    {237, 0, "TabSheet_cc", T::Opcoes, "AdrockDBRadioGroup7", "Tipo Conta", "TIPO_CONTA", 4, 4, 200, 0, kTipoConta12},
    {237, 0, "TabSheet_cc", T::Opcoes, "AdrockRadioGroup5", "Tipo de Documento", "TIPO_DOCUMENTO", 208, 4, 250, 0, kTipoDocumento},
    {237, 0, "TabSheet_cc", T::Texto, "AdrockDBDateTimeEdit1", "Hora Consulta Saldo", "HORA_CONSULTA_SALDO", 462, 4, 120, 4},
    // DOC / TED page.
    {237, 0, "TabSheet_doc", T::Opcoes, "AdrockRadioGroup3", "Finalidade", "FINALIDADE_DOC", 4, 4, 500, 0,
     "Crédito em Conta Corrente=1|Pagamento de Aluguel/Condomínios=2|Pagamento de Duplicatas/Títulos=3|Pagamento de Dividendos=4|"
     "Pagamento de Mensalidades Escolares=5|Pagamento de Salários=6|Pagamento de Fornec/Honor.=7|"
     "Operações de Câmbio/Fundos/Bolsa Valores=8|Repasse Arrec./Pagto Tributos=9|Transferência Internac. em Reais=10|"
     "DOC/TED para Poupança=11|DOC/TED para Depósito Judicial=12|Pensão Alimentícia=13|Restituição de Imposto de Renda=14|Outros=99"},
    // The title's own purpose, in the same place: shown instead for a DOC to the same holder.
    {237, 0, "TabSheet_doc", T::Opcoes, "AdrockRadioGroup4", "Finalidade", "FINALIDADE_DOC", 4, 4, 500, 0,
     "Crédito em Conta Corrente=1|DOC para Depósito Judicial=12", true},
    {237, 0, "TabSheet_doc", T::Opcoes, "AdrockRadioGroup2", "Tipo DOC/TED", "CAMPO_LIVRE", 508, 4, 120, 0,
     "C (Outra Titularidade)=C|D (Mesma Titularidade)=D"},
    {237, 0, "TabSheet_doc", T::Opcoes, "AdrockDBRadioGroup1", "Tipo Conta", "TIPO_CONTA", 508, 70, 244, 0,
     "Conta Corrente Individual=01|Conta Poupança Individual=02|Cota Depósito judicial/Dep. consignação Individual=03|"
     "Conta Corrente Conjunta=11|Conta Poupança Conjunta=12|Conta depósito judicial/Dep. consignação conjunta=13"},
    {237, 0, "TabSheet_doc", T::Texto, "AdrockDBDateTimeEdit4", "Hora Consulta Saldo", "HORA_CONSULTA_SALDO", 632, 4, 116, 4},
    // Cheque or payment order page.
    {237, 0, "TabSheet_ChequeOp", T::Texto, "Edit1", "Instrução", "INSTRUCAO", 4, 4, 400, 40},
    {237, 0, "TabSheet_ChequeOp", T::Texto, "AdrockDBDateTimeEdit2", "Hora Consulta Saldo", "HORA_CONSULTA_SALDO", 412, 4, 120, 4},
    // DDA tracking page.
    {237, 0, "TabDDA", T::Texto, "DBEdit115", "Banco", "CODIGO_BANCO_FORNECEDOR", 4, 4, 60, 3},
    {237, 0, "TabDDA", T::Texto, "edtCodigoRastreamento", "Código Rastreamento", "CODIGO_RASTREAMENTO", 70, 4, 260, 60},
    {237, 0, "TabDDA", T::Opcoes, "cxDBRadioGroup10", "Tipo Conta", "TIPO_CONTA", 4, 48, 200, 0, kTipoConta12},
    {237, 0, "TabDDA", T::Opcoes, "cxDBRadioGroup18", "Tipo de Documento", "TIPO_DOCUMENTO", 208, 48, 250, 0, kTipoDocumento},
    {237, 0, "TabDDA", T::Painel, "Panel14", nullptr, nullptr, 462, 4, 290},
    {237, 0, "TabDDA", T::Texto, "DBEdit116", "Moeda", "MOEDA", 0, 0, 40, 1},
    {237, 0, "TabDDA", T::Texto, "DBEdit117", "Campo Livre", "CAMPO_LIVRE", 46, 0, 230, 25},
    {237, 0, "TabDDA", T::Texto, "DBEdit118", "Dígito Código Barra", "DIGITO_CODIGO_BARRA", 0, 44, 40, 1},
    {237, 0, "TabDDA", T::Texto, "DBEdit119", "Reconhecimento Dívida", "RECONHECIMENTO_DIVIDA", 46, 44, 60, 2},
    {237, 0, "TabDDA", T::Texto, "DBEdit120", "Código Motivo Alegação", "CODIGO_MOTIVO_ALEGACAO", 112, 44, 80, 4},
    // HSBC: account page.
    {399, -1, "TabSheet1", T::Opcoes, "AdrockDBRadioGroup6", "Tipo Conta", "TIPO_CONTA", 4, 4, 200, 0, kTipoConta12},
    {399, -1, "TabSheet1", T::Opcoes, "AdrockDBRadioGroup11", "Câmara de Compensação", "CODIGO_COMPENSACAO", 4, 72, 200, 0,
     "DOC=700|TED=018"},
    {399, -1, "TabSheet1", T::Opcoes, "AdrockDBRadioGroup12", "Tipo do Serviço / Tipo do Pagamento", "FINALIDADE_DOC", 208, 4, 300, 0,
     "10=10|20=20|22=22|34=34|36=36|40=40|60=60|61=61|62=62|70=70|90=90|91=91|92=92|95=95|30=30|31=31|32=32|33=33|39=39"},
    {399, -1, "TabSheet1", T::Painel, "pnlCodigoPagamentoHSBC", nullptr, nullptr, 512, 4, 240},
    {399, -1, "TabSheet1", T::Texto, "DBEdit11", "Código Pagamento INSS", "CODIGO_PARAMETRO_PAG_INSS", 0, 0, 60, 4},
    {399, -1, "TabSheet1", T::Texto, "DBText4", "Descrição", "DESCRICAO_PARAMETRO_PAG_INSS", 0, 44, 236, 0},
    // Vehicle tax pages.
    {33, -1, "TabIpvaSantander", T::Texto, "dbeRenavamSantander", "Renavam", "RENAVAM", 4, 4, 100, 11},
    {33, -1, "TabIpvaSantander", T::Texto, "dbeNovoRenavamSantander", "Novo Renavam", "NOVO_RENAVAM", 108, 4, 100, 12},
    {33, -1, "TabIpvaSantander", T::Texto, "dbeUfSantander", "UF", "UNIDADE_FEDERATIVA", 212, 4, 30, 2},
    {33, -1, "TabIpvaSantander", T::Texto, "dbeMunicipioSantander", "Código Município", "CODIGO_MUNICIPIO", 246, 4, 80, 7},
    {33, -1, "TabIpvaSantander", T::Texto, "dbePlacaSantander", "Placa", "PLACA", 330, 4, 80, 8},
    {33, -1, "TabIpvaSantander", T::Opcoes, "rgParcelaIpvaSantander", "Parcela", "NUMERO_PARCELA_NOTIFICACAO", 4, 48, 400, 0, "ipva"},
    {341, -1, "TabIpvaItau", T::Texto, "dbeRenavamItau", "Renavam", "RENAVAM", 4, 4, 100, 11},
    {341, -1, "TabIpvaItau", T::Texto, "dbeUfItau", "UF", "UNIDADE_FEDERATIVA", 108, 4, 30, 2},
    {341, -1, "TabIpvaItau", T::Texto, "dbeMunicipioItau", "Código Município", "CODIGO_MUNICIPIO", 142, 4, 80, 7},
    {341, -1, "TabIpvaItau", T::Texto, "dbePlacaItau", "Placa", "PLACA", 226, 4, 80, 8},
    {341, -1, "TabIpvaItau", T::Opcoes, "rgParcelaIpvaItau", "Parcela", "NUMERO_PARCELA_NOTIFICACAO", 4, 48, 400, 0, "ipva+dpvat"},
    {356, -1, "TabIpvaReal", T::Texto, "dbeRenavamReal", "Renavam", "RENAVAM", 4, 4, 100, 11},
    {356, -1, "TabIpvaReal", T::Texto, "dbeUfReal", "UF", "UNIDADE_FEDERATIVA", 108, 4, 30, 2},
    {356, -1, "TabIpvaReal", T::Texto, "dbeMunicipioReal", "Código Município", "CODIGO_MUNICIPIO", 142, 4, 80, 7},
    {356, -1, "TabIpvaReal", T::Texto, "dbePlacaReal", "Placa", "PLACA", 226, 4, 80, 8},
    {356, -1, "TabIpvaReal", T::Painel, "pnlParcelaIpvaReal", nullptr, nullptr, 4, 48, 404},
    {356, -1, "TabIpvaReal", T::Opcoes, "rgParcelaIpvaReal", "Parcela", "NUMERO_PARCELA_NOTIFICACAO", 0, 0, 400, 0, "ipva"},
    {237, 1, "TabIpvaBradeco", T::Texto, "dbeRenavamBradesco", "Renavam", "RENAVAM", 4, 4, 100, 11},
    {237, 1, "TabIpvaBradeco", T::Texto, "dbeUfBradesco", "UF", "UNIDADE_FEDERATIVA", 108, 4, 30, 2},
    {237, 1, "TabIpvaBradeco", T::Texto, "dbeMunicipioBradesco", "Código Município", "CODIGO_MUNICIPIO", 142, 4, 80, 7},
    {237, 1, "TabIpvaBradeco", T::Texto, "dbePlacaBradesco", "Placa", "PLACA", 226, 4, 80, 8},
    {237, 1, "TabIpvaBradeco", T::Opcoes, "rgParcelaIpvaBradesco", "Parcela", "NUMERO_PARCELA_NOTIFICACAO", 4, 48, 400, 0, "ipva+dpvat"},
};

// The contributor of a tax or vehicle-tax page: its kind (the bank's coding of CNPJ and CPF),
// its identification and its name.
struct ContribuintePagina {
    int banco;
    int cnab240;
    const char* pagina;
    bool cnpjUm;  // CNPJ "1", CPF "2"; otherwise CNPJ "2", CPF "1"
    // Where the block starts when the page's fields leave a column free on the right (the
    // vehicle data and instalments, Unibanco's revenue code under its panels); (0, 0): under
    // the page's fields.
    int x = 0, y = 0;
};

const ContribuintePagina kContribuintes[] = {
    {1, -1, "TabTributoBB", true},          {356, -1, "TabTributoReal", true},
    {356, -1, "TabIpvaReal", true, 412, 48}, {341, -1, "TabTributoItau", false},
    {341, -1, "TabIpvaItau", true, 412, 48}, {33, -1, "TabTributoSantander", false},
    {33, -1, "TabIpvaSantander", true, 412, 48}, {237, 1, "TabTributoBradesco", true},
    {237, 1, "TabIpvaBradeco", true, 412, 48}, {409, -1, "TabTributoUnb", false, 192, 96},
    {756, -1, "TbSTributoSicoob", false},  {637, -1, "tabSofisaTributo", false},
    {41, -1, "tabBanrisulTributo", false},
};

OpcoesGrupo OpcoesDoCampo(const char* itens)
{
    const QString t = QString::fromUtf8(itens);
    if (t == QLatin1String("ipva"))
        return ParcelasIpva(false);
    if (t == QLatin1String("ipva+dpvat"))
        return ParcelasIpva(true);
    OpcoesGrupo g;
    for (const QString& item : t.split(QLatin1Char('|'))) {
        const int igual = item.lastIndexOf(QLatin1Char('='));
        g.itens << item.left(igual);
        g.valores << item.mid(igual + 1);
    }
    return g;
}

ui::TabSheet* PaginaCampo(ui::TabSheet* tab, const QString& nome)
{
    for (auto* p : tab->findChildren<ui::TabSheet*>())
        if (p->objectName() == nome)
            return p;
    return nullptr;
}

// HSBC's page control with its account and boleto pages.
void MontaPaginasHsbc(ui::TabSheet* tab)
{
    if (tab->findChild<ui::PageControl*>(QStringLiteral("PageControl3")))
        return;
    auto* paginas = new ui::PageControl(tab);
    paginas->setObjectName(QStringLiteral("PageControl3"));
    paginas->setGeometry(8, 222, 760, 240);
    paginas->AddPage(QStringLiteral("TabSheet1"), QStringLiteral("Crédito em Conta Corrente"));
    paginas->AddPage(QStringLiteral("TabSheet2"), QStringLiteral("Liquidação de Títulos em Carteira de Cobrança no HSBC"));
    paginas->hide();
}

void MontaContribuinte(ui::TabSheet* pagina, const ContribuintePagina& c, db::DataSource* fonte)
{
    const QString sufixo = QLatin1Char('_') + QLatin1String(c.pagina);
    if (pagina->findChild<QWidget*>(QStringLiteral("rgTipoContribuinte") + sufixo))
        return;
    // Where it goes: in the page's free right column, the kinds in four columns (two when the
    // column is narrow) with identification and name under them; else under the page's fields,
    // across the page, or, when those leave only one row, the kinds with identification and name
    // beside them.
    constexpr int direita = 752, altura = 210;
    int colunas = 4;
    QRect tipo, id, nome;
    if (c.x > 0) {
        const int largura = direita - c.x;
        colunas = largura >= 500 ? 4 : 2;
        tipo = QRect(c.x, c.y, largura, colunas == 4 ? 68 : 24 + 4 * 20);
        id = QRect(c.x, tipo.bottom() + 4, 132, 37);
        nome = QRect(c.x + 136, id.y(), largura - 136, 37);
    } else {
        int livre = 4;
        for (QWidget* w : pagina->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            livre = std::max(livre, w->geometry().bottom() + 5);
        if (livre + 68 + 4 + 37 <= altura) {
            tipo = QRect(4, livre, direita - 4, 68);
            id = QRect(4, tipo.bottom() + 4, 180, 37);
            nome = QRect(190, id.y(), 380, 37);
        } else {
            tipo = QRect(4, livre, 500, 68);
            id = QRect(508, livre, 110, 37);
            nome = QRect(622, livre, direita - 622, 37);
        }
    }
    const OpcoesGrupo g = TiposContribuinte(c.cnpjUm);
    auto* rg = new ui::DBRadioGroup(pagina);
    rg->setObjectName(QStringLiteral("rgTipoContribuinte") + sufixo);
    rg->SetItems(g.itens);
    rg->Values = g.valores;
    rg->setTitle(QStringLiteral("Tipo Contribuinte"));
    delete rg->layout();
    auto* grade = new QGridLayout(rg);
    grade->setVerticalSpacing(0);
    const int linhas = (int(g.itens.size()) + colunas - 1) / colunas;
    for (int i = 0; i < int(g.itens.size()); ++i)
        grade->addWidget(rg->Buttons(i), i % linhas, i / linhas);
    rg->setGeometry(tipo);
    rg->Bind(fonte, QStringLiteral("TIPO_CONTRIBUINTE"));
    const struct {
        const char* nome;
        const char* rotulo;
        const char* coluna;
        QRect onde;
    } kEdits[] = {{"dbeIdContribuinte", "Identificação Contribuinte", "ID_CONTRIBUINTE", id},
                  {"dbeNomeContribuinte", "Nome Contribuinte", "NOME_CONTRIBUINTE", nome}};
    for (const auto& k : kEdits) {
        auto* l = new ui::Label(pagina);
        l->setObjectName(QLatin1String(k.nome) + sufixo + QStringLiteral("_rotulo"));
        l->setGeometry(k.onde.x(), k.onde.y(), k.onde.width(), 16);
        l->SetCaption(QString::fromUtf8(k.rotulo));
        auto* e = new ui::DBEdit(pagina);
        e->setObjectName(QLatin1String(k.nome) + sufixo);
        e->setGeometry(k.onde.x(), k.onde.y() + 16, k.onde.width(), 21);
        e->SetCharCase(ui::CharCase::Upper);
        e->Bind(fonte, QLatin1String(k.coluna));
    }
}
} // namespace

void MontaCamposPaginas(ui::TabSheet* tab, int banco, const QString& leiaute, db::DataSource* fonte, db::DataSource* fonteTitulo)
{
    const bool cnab240 = leiaute.trimmed() == QLatin1String("CNAB 240");
    if (banco == 399)
        MontaPaginasHsbc(tab);
    QWidget* painel = nullptr;
    QString paginaDoPainel;
    for (const CampoPagina& c : kCamposPaginas) {
        if (c.banco != banco || (c.cnab240 >= 0 && (c.cnab240 == 1) != cnab240))
            continue;
        ui::TabSheet* pagina = PaginaCampo(tab, QLatin1String(c.pagina));
        if (!pagina || tab->findChild<QWidget*>(QLatin1String(c.nome)))
            continue;
        if (paginaDoPainel != QLatin1String(c.pagina))
            painel = nullptr;
        if (c.tipo == T::Painel) {
            auto* p = new ui::Panel(pagina);
            p->setObjectName(QLatin1String(c.nome));
            p->setGeometry(c.x, c.y, c.largura, 100);
            p->SetBevelOuter(ui::BevelCut::None);
            painel = p;
            paginaDoPainel = QLatin1String(c.pagina);
            continue;
        }
        QWidget* pai = painel ? painel : static_cast<QWidget*>(pagina);
        if (c.tipo == T::Opcoes) {
            const OpcoesGrupo g = OpcoesDoCampo(c.itens);
            auto* rg = new ui::DBRadioGroup(pai);
            rg->setObjectName(QLatin1String(c.nome));
            rg->SetItems(g.itens);
            rg->Values = g.valores;
            rg->setTitle(QString::fromUtf8(c.rotulo));
            // A long choice goes into columns of at most eight items.
            const int n = int(g.itens.size());
            const int colunas = (n + 7) / 8;
            const int linhas = (n + colunas - 1) / colunas;
            if (colunas > 1) {
                delete rg->layout();
                auto* grade = new QGridLayout(rg);
                grade->setVerticalSpacing(0);
                for (int i = 0; i < n; ++i)
                    grade->addWidget(rg->Buttons(i), i % linhas, i / linhas);
            }
            if (QLayout* l = rg->layout())
                l->setSpacing(0);
            rg->setGeometry(c.x, c.y, c.largura, 28 + linhas * 18);
            if (db::DataSource* f = c.doTitulo ? fonteTitulo : fonte)
                rg->Bind(f, QLatin1String(c.coluna));
            continue;
        }
        auto* l = new ui::Label(pai);
        l->setGeometry(c.x, c.y, std::max(c.largura, 120), 16);
        l->SetCaption(QString::fromUtf8(c.rotulo));
        auto* e = new ui::DBEdit(pai);
        e->setObjectName(QLatin1String(c.nome));
        e->setGeometry(c.x, c.y + 16, c.largura, 21);
        if (c.tamanho > 0)
            e->SetMaxLength(c.tamanho);
        e->SetCharCase(ui::CharCase::Upper);
        e->Bind(fonte, QLatin1String(c.coluna));
        if (QLatin1String(c.nome).startsWith(QLatin1String("DBText")))
            e->SetReadOnly(true);
    }
    for (const ContribuintePagina& c : kContribuintes)
        if (c.banco == banco && (c.cnab240 < 0 || (c.cnab240 == 1) == cnab240))
            if (ui::TabSheet* pagina = PaginaCampo(tab, QLatin1String(c.pagina)))
                MontaContribuinte(pagina, c, fonte);
}

} // namespace torka::modalidades
