#include "registry/entities/representatives/U_Entidade2_Representante.h"

#include "ui_U_Entidade2_Representante.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "core/U_TORKA_Telas.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "registry/entities/EditoresPapel.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/representatives/ControlesAgente.h"
#include "registry/entities/representatives/U_Entidade2_Cliente_Agente.h"
#include "registry/entities/representatives/U_Entidade2_Representante_Adiciona_Cliente.h"
#include "registry/entities/representatives/U_Entidade2_Representante_Detalhe.h"

#include <QCoreApplication>
#include <algorithm>

namespace torka::registry {

namespace {

// The searches of the agent's own code fields: the field, the statement (first column
// returned) and whether the button focuses its edit first.
struct BuscaCampo {
    const char* campo;
    const char* sql;
    bool focaEdit;
};
const BuscaCampo kBuscas[] = {
    {"ID_TIPO_COMISSAO", "SELECT ID_TIPO_COMISSAO, DESCRICAO FROM TORKA_FIN.TIPO_COMISSAO", true},
    {"ID_TIPO_FECHAMENTO_COMISSAO", "SELECT ID_TIPO_FECHAMENTO_COMISSAO, DESCRICAO FROM TORKA_FIN.TIPO_FECHAMENTO_COMISSAO",
     false},
    {"ID_TIPO_COMISSAO_EQUIPE",
     "SELECT ID_TIPO_COMISSAO, DESCRICAO, DECODE(COMPOSICAO, 'S', 'Padrão', 'O', 'Sobre Preço', 'R', 'Repasse', "
     "'Margem') METODO_APURACAO FROM TORKA_FIN.TIPO_COMISSAO",
     true},
    {"NUMERO_CONTA",
     "SELECT DISTINCT CONTA, CLASSIFICACAO, DESCRICAO FROM TORKA_FIS.CONTA_CONTABIL WHERE "
     "TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) = 0 AND ATIVA = 1 ORDER BY CLASSIFICACAO",
     true},
    {"CODIGO_OBJETO_CUSTO", "SELECT CODIGO_OBJETO_CUSTO, DESCRICAO FROM TORKA_GER.OBJETO_CUSTO ORDER BY CODIGO_OBJETO_CUSTO", true},
    {"CODIGO_GERENTE",
     "SELECT CODIGO_REPRESENTANTE, RAZAO_SOCIAL, NOME_FANTASIA FROM TORKA_FIN.REPRESENTANTE WHERE TIPO_AGENTE IN ('S', "
     "'G') ORDER BY RAZAO_SOCIAL",
     true},
};

// The caption of the clients' tax-number column for the entity's legal form: the company's
// own names for foreign documents where its country is not Brazil.
QString TituloDocumento(const QString& forma)
{
    const bool brasil = RetornaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).AsInteger() == 55;
    const auto nome = [&](const char* coluna, const char* padrao) {
        const QString n = brasil ? QString() : RetornaConfiguracao(QLatin1String(coluna)).AsString();
        return n.isEmpty() ? controles::T(padrao) : n;
    };
    if (forma.startsWith(u'E'))
        return controles::T("NºDocumento");
    return forma.startsWith(u'F') ? nome("EXTERIOR_NOMENCLATURA_FISICA", "CPF") : nome("NOMENCLATURA_REGISTRO_EXTERIOR", "CNPJ");
}

} // namespace

TF_Entidade2_Representante::TF_Entidade2_Representante(QWidget* owner, TF_Entidade2_Detalhe& entidade)
    : TF_DetailGrid2(owner), agente(entidade.cadastro), entidade_(entidade)
{
    Ui_TF_Entidade2_Representante tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Representante"));
    SetCaption(QStringLiteral("Agente"));
    B_Novo->setVisible(false);
    B_Novo->setFixedWidth(0);
    PageControl1 = tela.PageControl1;
    agente.mostra = [this](const registry::Recusa& r) { mostraRecusa(r); };
    agente.Abre();
    montaComissoes(PageControl1->AddPage(QStringLiteral("TabComissoes"), controles::T("Comissões")));
    montaClientes(PageControl1->AddPage(QStringLiteral("TabClientes"), controles::T("Clientes")),
                  PageControl1->AddPage(QStringLiteral("TabHistorico"), controles::T("Histórico Bloqueio")));
    montaPreferencias(PageControl1->AddPage(QStringLiteral("TabPreferencias"), controles::T("Preferências")));
    for (const controles::AbaLista& a : controles::AbasListas())
        if (!a.preferencias)
            montaLista(PageControl1->AddPage(QStringLiteral("Tab%1").arg(int(a.lista)), controles::T(a.titulo)), a.lista);
    pesquisa = [](Lista lista, const QString& sql) {
        forms::PedidoPesquisa pedido{sql};
        pedido.ResultField = std::max(DescricaoDaLista(lista).colunaPesquisa, 1);
        return forms::F_PesquisaGlobal2 ? forms::F_PesquisaGlobal2->Open(pedido) : Variant();
    };
    abreEditor = [this](TF_Entidade2_Representante_Detalhe& editor) { return editor.ShowModal(); };
    abreAdicionaCliente = [this] {
        TF_Entidade2_Representante_Adiciona_Cliente dialogo(this, agente);
        dialogo.ShowModal();
    };
    pesquisaCampo = [](const QString&, const QString& sql) {
        return forms::F_PesquisaGlobal2 ? forms::F_PesquisaGlobal2->Open(forms::PedidoPesquisa{sql}) : Variant();
    };
    for (const BuscaCampo& b : kBuscas)
        poeBusca(b.campo, b.sql, b.focaEdit);
    OnCreate = nullptr;
    B_Grava->OnClick = [this](QObject*) { Grava(); };
    B_Sair->OnClick = [this](QObject*) { SetModalResult(ui::mrCancel); };
    OnShow = [this](QObject*) { aoMostrar(); };
    OnCloseQuery = [this](QObject*, bool& podeFechar) { aoFechar(podeFechar); };
    agente.dsRepresentante.OnDataChange = [this](db::DataSource&, db::Field*) {
        B_Grava->setEnabled(editando());
        gbComissaoEquipe->setVisible(agente.EquipeVisivel());
    };
    ui::ConnectHandler(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        HabilitaControles(PageControl1, !SomenteConsulta &&
                                            entidade_.cadastro.qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() != 0);
        regraBotoesClientes();
    });
    F_Entidade2_Representante = this;
}

TF_Entidade2_Representante::~TF_Entidade2_Representante()
{
    if (F_Entidade2_Representante == this)
        F_Entidade2_Representante = nullptr;
}

void TF_Entidade2_Representante::mostraRecusa(const registry::Recusa& r)
{
    MostraRecusa(r);
    if (!r.campo.isEmpty())
        if (auto* w = findChild<QWidget*>(QStringLiteral("ed") + r.campo))
            w->setFocus();
}

bool TF_Entidade2_Representante::editando() const { return agente.EmEdicao(); }

void TF_Entidade2_Representante::aoMostrar()
{
    agente.Abre();
    clientes.Abre(false);
    listas.Abre();
    const QString ramo = RetornaRamoAtividade(RetornaEmpresa().AsFloat());
    if (auto* equipe = findChild<ui::TabSheet*>(QStringLiteral("Tab%1").arg(int(Lista::Equipe))))
        equipe->SetTabVisible(ramo == u"AGRI");
    if (auto* cotas = findChild<ui::TabSheet*>(QStringLiteral("Tab%1").arg(int(Lista::Cotas))))
        cotas->SetTabVisible(ramo == u"OUTR");
    rgAgrupamento->SetItemIndex(std::max(agente.Agrupamento(), 0));
    if (agente.qryRepresentante.IsEmpty())
        rgTipoAgente->SetItemIndex(3);
    gbComissaoEquipe->setVisible(agente.EquipeVisivel() || rgTipoAgente->ItemIndex() <= 1);
    const bool ativa =
        !SomenteConsulta && entidade_.cadastro.qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() != 0;
    if (auto* grade = findChild<ui::DBGrid*>(QStringLiteral("grdClientes")))
        grade->SetColumnCaption(2, TituloDocumento(entidade_.cadastro.qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString()));
    if (auto* limite = findChild<QWidget*>(QStringLiteral("gbAcrescimoMaxPedido")))
        limite->setVisible(!RetornaCampo(QStringLiteral("TORKA_RH.FUNCIONARIO"), QStringLiteral("1"), QStringLiteral("USERNAME"),
                                         QStringLiteral("VISUALIZA_PERC_LIMITE_PEDIDO = 1"), Variant(RetornaUsuario()))
                                 .isNull());
    lbGerente->setText(agente.NomeGerente());
    HabilitaControles(this, ativa);
    B_Grava->setEnabled(false);
    B_Sair->setEnabled(true);
    regraBotoesClientes();
}

void TF_Entidade2_Representante::regraBotoesClientes()
{
    const bool removidos = clientes.Removidos();
    B_AdicionaCliente->setEnabled(!SomenteConsulta && !removidos);
    B_ExcluiCliente->setEnabled(!SomenteConsulta && !removidos);
    B_AtivaCliente->setEnabled(!SomenteConsulta && clientes.AtivaHabilitado());
}

bool TF_Entidade2_Representante::gravaNumeracao()
{
    ListaRepresentante& n = listas[Lista::Numeracao];
    const db::DataSetState s = n.query.State();
    return (s != db::DataSetState::Edit && s != db::DataSetState::Insert) || n.Grava();
}

void TF_Entidade2_Representante::Grava()
{
    ExecutaOnExit();
    if (gravaNumeracao() && agente.EmEdicao() && agente.GravaRepresentante())
        SetModalResult(ui::mrOk);
}

void TF_Entidade2_Representante::aoFechar(bool& podeFechar)
{
    if (!gravaNumeracao()) {
        podeFechar = false;
        return;
    }
    if (editando() && ModalResult() != ui::mrOk) {
        switch (ui::MessageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                               ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION)) {
        case ui::mrYes:
            if (!agente.GravaRepresentante()) {
                podeFechar = false;
                return;
            }
            break;
        case ui::mrNo:
            agente.qryRepresentante.Cancel();
            break;
        default:
            podeFechar = false;
            return;
        }
    }
    if (auto r = agente.VerificaFechamento()) {
        MostraRecusa(*r);
        podeFechar = false;
    }
}

void RegistraEditorRepresentante()
{
    RegistraEditorPapel(Papel::Representante,
                        [](TF_Entidade2_Detalhe& e) { MostraEditorPapel(F_Entidade2_Representante, e); });
    RegistraEditorAgenteCliente();
    EditoresAgentes.mostraAgente = &MostraAgenteDoCliente;
}

void MostraAgenteDoCliente(double idEntidadeAgente)
{
    TF_Entidade2_Detalhe* entidade = F_Entidade2_Detalhe;
    if (!entidade)
        return;
    const double cliente = entidade->qryEntidade.FieldByName(QStringLiteral("ID_ENTIDADE")).AsFloat();
    const auto volta = [entidade, cliente] { entidade->PreparaDetalhe(cliente, false); };
    try {
        entidade->PreparaDetalhe(idEntidadeAgente, false);
        ui::CreateForm(F_Entidade2_Representante, nullptr, *entidade);
        struct Libera {
            ~Libera() { ui::FreeAndNil(F_Entidade2_Representante); }
        } libera;
        F_Entidade2_Representante->SomenteConsulta = true;
        HabilitaControles(F_Entidade2_Representante, false);
        F_Entidade2_Representante->B_Sair->setEnabled(true);
        F_Entidade2_Representante->ShowModal();
    } catch (...) {
        volta();
        throw;
    }
    volta();
}

} // namespace torka::registry

#include "moc_U_Entidade2_Representante.cpp"