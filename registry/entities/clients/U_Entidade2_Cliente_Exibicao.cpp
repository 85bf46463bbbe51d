// TF_Entidade2_Cliente as it is shown: what the installation and the user's rights open and
// hide, the credit panel, the code edits' searches and exits, and the tab changes.
#include "registry/entities/clients/U_Entidade2_Cliente.h"

#include "ui_U_Entidade2_Cliente.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "core/U_TORKA_Telas.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/clients/AbasFilhasCliente.h"
#include "registry/entities/clients/CreditoCliente.h"
#include "registry/entities/clients/LocaisEntregaCliente.h"
#include "registry/entities/clients/details/AbaEcfCliente.h"
#include "registry/entities/clients/details/AbaSuframaCliente.h"
#include "registry/entities/clients/details/AbasDetalhesCliente.h"
#include "registry/entities/clients/details/PesquisaCodigo.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/values/Exceptions.h"

#include <QPalette>

namespace torka::registry {

namespace {

QString Campo(const db::Dataset& q, const char* nome) { return q.FieldByName(QLatin1String(nome)).AsString(); }

// One row of a statement's single value, Null when there is none.
Variant Valor(const QString& sql, const std::vector<std::pair<QString, Variant>>& valores = {})
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : valores)
        q.ParamByName(nome).SetValue(valor);
    q.Open();
    return q.IsEmpty() ? Variant() : q.Fields(0).Value();
}

} // namespace

void TF_Entidade2_Cliente::mostraAba(const char* nome, bool visivel)
{
    if (auto* w = PageControl1->findChild<QWidget*>(QLatin1String(nome)))
        if (const int i = PageControl1->indexOf(w); i >= 0)
            PageControl1->setTabVisible(i, visivel);
}

void TF_Entidade2_Cliente::ligaPesquisas(Ui_TF_Entidade2_Cliente& tela)
{
    const auto editando = [this] {
        if (!cliente.EmEdicao())
            qryCliente.Edit();
    };
    // The profile's code edits: the row is put into editing before the search.
    const std::pair<ui::DBEdit*, ui::SpeedButton*> perfis[] = {
        {tela.edtTipoCliente, tela.btnTipoCliente}, {tela.edtTipoAtendimento, tela.btnTipoAtendimento},
        {tela.edtTamanho, tela.btnTamanho},         {tela.edtMetragem, tela.btnMetragem},
        {tela.edtFuncionarios, tela.btnFuncionarios}, {tela.edtPublico, tela.btnPublico},
        {tela.edtNivel, tela.btnNivel}};
    for (const auto& [edicao, botao] : perfis)
        LigaPesquisa(edicao, botao, [this, editando, campo = edicao->DataField()]() -> std::optional<PesquisaCodigo> {
            editando();
            const auto p = perfil.PesquisaPerfil(campo.toLatin1().constData());
            if (const auto* r = std::get_if<registry::Recusa>(&p)) {
                this->recusa(*r);
                return std::nullopt;
            }
            return PesquisaCodigo{std::get<QString>(p), {}, 1, PesquisaCodigo::Dialogo::Global5};
        });
    LigaPesquisa(tela.dbeTipoCadastro, tela.b_tipo_cadastro, [] {
        return std::optional<PesquisaCodigo>(PesquisaCodigo{
            QStringLiteral("SELECT DISTINCT T.DESCRICAO \"Descrição\", T.CODIGO \"Código\" FROM TORKA_FIN.TIPO_CADASTRO T JOIN "
                           "TORKA_FIN.TIPO_CADASTRO_USUARIO U ON U.ID_TIPO_CADASTRO = T.ID_TIPO_CADASTRO WHERE UPPER(U.USUARIO) "
                           "= '%1' ORDER BY 2")
                .arg(RetornaUsuario().trimmed().toUpper().remove(QLatin1Char('\''))),
            {}, 2, PesquisaCodigo::Dialogo::Global5});
    });
    LigaPesquisa(edtRota, tela.btnRota, [botao = tela.btnRota]() -> std::optional<PesquisaCodigo> {
        if (!botao->isEnabled())
            return std::nullopt;
        return PesquisaCodigo{QStringLiteral("SELECT R.ID_CIDADE_REGIAO \"Código\", C.DESCRICAO \"Cidade\", C.UF \"UF\", R.KM_ROTA "
                                             "\"Km Rota\" FROM TORKA_FIN.CIDADE_REGIAO R JOIN TORKA_FIN.CIDADE C ON C.ID_CIDADE = "
                                             "R.ID_CIDADE ORDER BY 1"),
                              {}, 1, PesquisaCodigo::Dialogo::Global5};
    });
    LigaPesquisa(tela.dbeTipoFaturamento, tela.b_TipoFaturamento, [] {
        return std::optional<PesquisaCodigo>(PesquisaCodigo{
            QStringLiteral("SELECT DESCRICAO \"Descrição\", ID_TIPO_FATURAMENTO \"Código\" FROM TORKA_VEN.TIPO_FATURAMENTO WHERE "
                           "UPPER(DESCRICAO) LIKE :WORDSEARCH ORDER BY DESCRICAO"),
            {}, 2, PesquisaCodigo::Dialogo::Global});
    });
    LigaPesquisa(DBEditFormaAnaliseCredito, b_formaAnaliseCredito, [] {
        return std::optional<PesquisaCodigo>(PesquisaCodigo{
            QStringLiteral("SELECT ID_TIPO_ANALISE_CREDITO \"Código\", DESCRICAO \"Descrição\" FROM TORKA_FIN.TIPO_ANALISE_CREDITO "
                           "ORDER BY 1"),
            {}, 1, PesquisaCodigo::Dialogo::Global5});
    });
    // The sales organisation's codes: region and situation with the older dialog, sector and
    // delivery window (active ones) with the newer, the price-table type, the billing postal code
    // from the local tables.
    LigaPesquisa(dbeRegiaoVenda, tela.sbPesquisaRegiao, [] {
        return std::optional<PesquisaCodigo>(PesquisaCodigo{
            QStringLiteral("SELECT NOME \"Nome\", SEQUENCIAL_REGIAO_VENDA \"Código\" FROM TORKA_FIN.REGIAO_VENDA WHERE UPPER(NOME) "
                           "LIKE :WORDSEARCH ORDER BY NOME"),
            {}, 2, PesquisaCodigo::Dialogo::Global});
    });
    // A region picked on a row that was not yet edited checks again who may give its situation.
    tela.sbPesquisaRegiao->OnClick = [this, pesquisa = tela.sbPesquisaRegiao->OnClick](QObject* s) {
        const bool emEdicao = cliente.EmEdicao();
        pesquisa(s);
        if (!emEdicao && cliente.EmEdicao())
            HabilitaSituacao(entidade.cadastro.IdEntidade());
    };
    LigaPesquisa(DBESITUACAO, tela.sbPesquisaSituacao, [] {
        return std::optional<PesquisaCodigo>(PesquisaCodigo{
            QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_SITUACAO \"Código\" FROM TORKA_FIN.SITUACAO_CLIENTE WHERE "
                           "UPPER(DESCRICAO) LIKE :WORDSEARCH ORDER BY DESCRICAO"),
            {}, 2, PesquisaCodigo::Dialogo::Global});
    });
    LigaPesquisa(tela.DBEdit19, tela.b_Setor, [] {
        return std::optional<PesquisaCodigo>(PesquisaCodigo{
            QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_SETOR_ENTREGA \"Código\" FROM TORKA_VEN.SETOR_ENTREGA"), {}, 2,
            PesquisaCodigo::Dialogo::Global5});
    });
    LigaPesquisa(tela.dbeJanelaEntrega, tela.b_JanelaEntrega, [] {
        return std::optional<PesquisaCodigo>(PesquisaCodigo{
            QStringLiteral("SELECT DESCRICAO \"Descrição\", ID_JANELA_ENTREGA \"Código\" FROM TORKA_VEN.JANELA_ENTREGA WHERE "
                           "NVL(ATIVO, 0) = 1"),
            {}, 2, PesquisaCodigo::Dialogo::Global5});
    });
    LigaPesquisa(tela.DBETIPOTAB, tela.b_tipo_tabela, [] {
        return std::optional<PesquisaCodigo>(PesquisaCodigo{
            QStringLiteral("SELECT DESCRICAO \"Descrição\", ID_TIPO_TABELA \"Código\" FROM TORKA_VEN.TIPO_TABELA WHERE "
                           "UPPER(DESCRICAO) LIKE :WORDSEARCH ORDER BY DESCRICAO"),
            {}, 2, PesquisaCodigo::Dialogo::Global});
    });
    LigaPesquisa(dbeCEP, tela.sbPesquisaCEP, [] {
        return std::optional<PesquisaCodigo>(PesquisaCodigo{
            QStringLiteral("SELECT P.CEP \"CEP\", P.LOGRADOURO \"Logradouro\", C.DESCRICAO \"Cidade\", C.UF \"Estado\" FROM "
                           "TORKA_FIN.CEP P JOIN TORKA_FIN.CIDADE C ON C.ID_CIDADE = P.CODIGO_CIDADE"),
            {}, 1, PesquisaCodigo::Dialogo::Global5});
    });
    // F3 in the billing postal code searches it as its "Pesquisar" does.
    tela.btnPesquisaCEPCobranca->OnClick = [this](QObject* s) { btnPesquisaCEPCobrancaClick(s); };
    dbeCEP->OnKeyDown = [botao = tela.btnPesquisaCEPCobranca](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && botao->isEnabled()) {
            tecla = 0;
            botao->Click();
        }
    };
    // A description by its code, only while the row is edited; a code not found leaves it
    // empty.
    const auto descricao = [this](ui::DBEdit* edicao, const char* campo, const char* tabela, const char* chave, const char* filtro) {
        edicao->OnExit = [this, edicao, campo, tabela, chave, filtro](QObject*) {
            if (!cliente.EmEdicao())
                return;
            const Variant codigo = qryCliente.FieldByName(edicao->DataField()).Value();
            qryCliente.FieldByName(QLatin1String(campo))
                .SetValue(codigo.isNull() ? Variant()
                                          : RetornaCampo(QLatin1String(tabela), QStringLiteral("DESCRICAO"), QLatin1String(chave),
                                                         QLatin1String(filtro), codigo));
        };
    };
    descricao(tela.DBEdit19, "DESCRICAO_SETOR_ENTREGA", "TORKA_VEN.SETOR_ENTREGA", "CODIGO_SETOR_ENTREGA", "");
    descricao(tela.dbeJanelaEntrega, "DESCRICAO_JANELA_ENTREGA", "TORKA_VEN.JANELA_ENTREGA", "ID_JANELA_ENTREGA",
              "NVL(ATIVO, 0) = 1");
    descricao(tela.DBETIPOTAB, "DESCRICAO_TIPO_TABELA", "TORKA_VEN.TIPO_TABELA", "ID_TIPO_TABELA", "");
    tela.dbeTipoCadastro->OnExit = [this](QObject* s) { DBEdit20Exit(s); };
    edtRota->OnExit = [this](QObject* s) { edtRotaExit(s); };
    tela.dbeTipoFaturamento->OnExit = [this](QObject* s) { dbeTipoFaturamentoExit(s); };
    DBEditFormaAnaliseCredito->OnExit = [this](QObject* s) { DBEditFormaAnaliseCreditoExit(s); };
}

void TF_Entidade2_Cliente::DBEdit20Exit(QObject*)
{
    if (!cliente.EmEdicao())
        return;
    qryCliente.FieldByName(QStringLiteral("DESCRICAO_TIPO_CADASTRO"))
        .SetValue(RetornaCampo(QStringLiteral("TORKA_FIN.TIPO_CADASTRO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO"), {},
                               qryCliente.FieldByName(QStringLiteral("CODIGO_TIPO_CADASTRO")).Value()));
}

void TF_Entidade2_Cliente::edtRotaExit(QObject*)
{
    if (!cliente.EmEdicao())
        return;
    db::Field& descricao = qryCliente.FieldByName(QStringLiteral("DESCRICAO_CIDADE_REGIAO"));
    const Variant id = qryCliente.FieldByName(QStringLiteral("ID_CIDADE_REGIAO")).Value();
    if (id.isNull() || id.AsFloat() == 0) {
        descricao.Clear();
        return;
    }
    const Variant rota = Valor(QStringLiteral("SELECT %1 FROM TORKA_FIN.CIDADE_REGIAO CR JOIN TORKA_FIN.CIDADE CI ON CI.ID_CIDADE = "
                                              "CR.ID_CIDADE WHERE CR.ID_CIDADE_REGIAO = :ID")
                                   .arg(QLatin1String(kDescricaoRota)),
                               {{QStringLiteral("ID"), id}});
    descricao.SetValue(rota);
    if (rota.isNull())
        MostraRecusa(registry::Recusa{QStringLiteral("ATENÇÃO! Rota não localizado, por favor verifique!"), TipoMensagem::Aviso, {}});
}

void TF_Entidade2_Cliente::dbeTipoFaturamentoExit(QObject*)
{
    const Variant id = qryCliente.FieldByName(QStringLiteral("ID_TIPO_FATURAMENTO")).Value();
    if (!cliente.EmEdicao() || id.isNull())
        return;
    qryCliente.FieldByName(QStringLiteral("DESCRICAO_TIPO_FATURAMENTO"))
        .SetValue(RetornaCampo(QStringLiteral("TORKA_VEN.TIPO_FATURAMENTO"), QStringLiteral("DESCRICAO"),
                               QStringLiteral("ID_TIPO_FATURAMENTO"), {}, id));
}

void TF_Entidade2_Cliente::DBEditFormaAnaliseCreditoExit(QObject*)
{
    if (!cliente.EmEdicao())
        return;
    db::Field& descricao = qryCliente.FieldByName(QStringLiteral("DESC_FORMA_ANALISE_CREDITO"));
    const Variant id = qryCliente.FieldByName(QStringLiteral("FORMA_ANALISE_CREDITO")).Value();
    if (id.isNull()) {
        descricao.Clear();
        return;
    }
    descricao.SetValue(RetornaCampo(QStringLiteral("TORKA_FIN.TIPO_ANALISE_CREDITO"), QStringLiteral("DESCRICAO"),
                                    QStringLiteral("ID_TIPO_ANALISE_CREDITO"), {}, id));
}

void TF_Entidade2_Cliente::FormShow(QObject*)
{
    if (qryCliente.FieldByName(QStringLiteral("CODIGO_SITUACAO")).AsInteger() != 0)
        DBESITUACAOExit(DBESITUACAO);
    PageControl1->setCurrentIndex(0);
    const bool doCadastro = qryCliente.FieldByName(QStringLiteral("ORIGEM")).AsString() == u"C";
    HabilitaControles(this, doCadastro);
    for (const QPointer<ui::DBEdit>& e : somenteLeitura_)
        if (e)
            e->SetReadOnly(true);
    // Whoever may change the region starts there.
    if (doCadastro && PodeAlterarRegiao() && dbeRegiaoVenda->isEnabled() && dbeRegiaoVenda->isVisibleTo(this) && isVisible())
        dbeRegiaoVenda->setFocus();
    if (qryCliente.State() == db::DataSetState::Insert) {
        DBESITUACAO->setEnabled(true);
        DBESITUACAO->SetColor(palette().color(QPalette::Base));
    } else
        HabilitaSituacao(entidade.cadastro.IdEntidade());
    aplicaDocumento(true);
    const QString forma = entidade.qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString();
    const bool empresa = forma == u"J";
    for (const char* nome : {"lblInscricaoMunicipal", "dbeInscricaoMunicipal"})
        if (auto* w = findChild<QWidget*>(QLatin1String(nome)))
            w->setVisible(empresa);
    // Included in telemarketing once, it stays.
    if (cbIncluirTelemarketing->isChecked())
        cbIncluirTelemarketing->setEnabled(false);
    HabilitaEnderecoCobranca();
    P_HorarioRecebimento();
    abreModalidadesFrete();
    mostraConformeConfiguracao();
    edtRotaExit(edtRota);
    const bool ativa = entidade.qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() != 0;
    if (!ativa)
        HabilitaControles(this, false);
    if (detalhes)
        detalhes->ecf->cbExportarParaModuloPDV->setEnabled(ativa);
    mostraPainelCredito();
    B_Sair->setEnabled(true);
    B_Grava->setEnabled(cliente.EmEdicao() && ativa);
}

void TF_Entidade2_Cliente::aplicaDocumento(bool aoMostrar)
{
    const QString forma = entidade.qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString();
    AplicaFormatosCliente(qryCliente, forma, configuracaoEntidade_);
    const QString rotulo = aoMostrar && forma == u"E" ? QStringLiteral("NºDocumento")
                                                      : DocumentoDoCliente(forma, configuracaoEntidade_).rotulo;
    if (auto* r = findChild<QLabel*>(QStringLiteral("Label5")))
        r->setText(rotulo);
    if (auto* rede = findChild<ui::DBGrid*>(QStringLiteral("dbgRede")); rede && rede->ColumnCount() > 0)
        rede->SetColumnCaption(0, rotulo);
}

void TF_Entidade2_Cliente::FormClose(QObject*, ui::CloseAction&)
{
    rede.qryFilial.Close();
    rede.qryFilial.UnPrepare();
    if (detalhes)
        detalhes->qryGrupoCliente.Close();
    for (const auto& fecha : AoFechar)
        fecha();
    DBE_LimiteCliente->setEnabled(false);
    B_SolicitarCredito->setEnabled(false);
}

void TF_Entidade2_Cliente::PreparaDetalhe(short formaJuridica, const QString&)
{
    dbeCNPJMatriz->setEnabled(formaJuridica == 'J');
}

void TF_Entidade2_Cliente::mostraConformeConfiguracao()
{
    mostraAba("tsInformacoes", RetornaConfiguracao(QStringLiteral("CLIENTE_FORNECEDOR")).AsString() == u"1");
    mostraAba("tsPropriedades", RetornaRamoAtividade(RetornaEmpresa().AsFloat()) == u"AGRI");
    mostraAba("tsEcf", !Valor(QStringLiteral("SELECT 1 FROM TORKA_PDV.PARAMETRO_EMPRESA")).isNull());
    // The head-office CNPJ is changed only by a user whose client set-up allows it.
    const bool alteraMatriz =
        Valor(QStringLiteral("SELECT MAX(I.ALTERA_CNPJ_MATRIZ) FROM TORKA_VEN.ITEM_SETUP_ENTIDADE I JOIN TORKA_VEN.SETUP_ENTIDADE S ON "
                             "S.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE JOIN TORKA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = "
                             "I.ID_TIPO_ENTIDADE WHERE T.CODIGO_TIPO_ENTIDADE = 1 AND UPPER(S.USERNAME) = :USUARIO"),
              {{QStringLiteral("USUARIO"), Variant(RetornaUsuario().trimmed().toUpper())}})
            .AsInteger() == 1;
    dbeCNPJMatriz->setReadOnly(!alteraMatriz);
    dbeCNPJMatriz->SetColor(palette().color(alteraMatriz ? QPalette::Base : QPalette::Button));
    // The credit-analysis form is chosen only where third parties analyse credit; the final
    // consumer is typed only where the CNAE codes do not decide it.
    const bool terceiros = RetornaConfiguracao(QStringLiteral("ANALISE_CREDITO_TERCEIROS")).AsInteger() != 0;
    DBEditFormaAnaliseCredito->setEnabled(terceiros);
    b_formaAnaliseCredito->setEnabled(terceiros);
    cbConsumidorFinal->setEnabled(RetornaConfiguracao(QStringLiteral("ATUALIZA_CONSUMIDOR_FINAL")).AsInteger() == 0);
}

void TF_Entidade2_Cliente::mostraPainelCredito()
{
    const bool controle =
        Valor(QStringLiteral("SELECT NVL(P.ATIVAR_CONTROLE_ANALI_CREDITO, 0) FROM TORKA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = "
                             ":EMPRESA"),
              {{QStringLiteral("EMPRESA"), RetornaEmpresa()}})
            .AsInteger() == 1;
    panLimiteCredito->setVisible(controle);
    // The request button's panel sits below the credit panel, in its place when it is hidden.
    PNL_LimiteCredHidden->move(PNL_LimiteCredHidden->x(), controle ? 262 : 242);
    // An existing client's limit is shown, never typed; its state ("Aprovado" with a limit in
    // force, else "Pendente") comes with the row, so an untouched client is not put into editing.
    if (qryCliente.State() == db::DataSetState::Browse)
        DBE_LimiteCliente->setEnabled(false);
    const bool temCredito = !(Campo(qryCliente, "INFO_SITUACAO").isEmpty() && Campo(qryCliente, "LIMITE_CREDITO").isEmpty() &&
                              Campo(qryCliente, "LIMITE_CREDITO_AJUSTADO").isEmpty());
    // Under the company's credit-analysis control, credit is requested only by a user that
    // control allows to (SOLICITAR_CREDITO 1 in TORKA_VEN.PERMISSAO_ANALISE_CREDITO).
    const bool podeSolicitar =
        !controle || Valor(QStringLiteral("SELECT NVL(MAX(SOLICITAR_CREDITO), 0) FROM TORKA_VEN.PERMISSAO_ANALISE_CREDITO WHERE "
                                          "UPPER(USERNAME) = :USUARIO"),
                           {{QStringLiteral("USUARIO"), Variant(RetornaUsuario().trimmed().toUpper())}})
                             .AsInteger() == 1;
    B_SolicitarCredito->setEnabled(temCredito && podeSolicitar);
    FGuardaValorCredito = DBE_LimiteCliente->text();
    FSolicitouAlteracaoCredito = false;
}

void TF_Entidade2_Cliente::abreModalidadesFrete()
{
    auto* caixa = findChild<ui::DBComboBox*>(QStringLiteral("cbModalidadeFrete"));
    if (!caixa)
        return;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT CODIGO, CODIGO || ' - ' || SUBSTR(DESCRICAO, 1, 100) DESCRICAO_MODALIDADE FROM "
                                   "TORKA_FIS.MODALIDADE_FRETE_NFE ORDER BY TO_NUMBER(CODIGO)"));
    q.Open();
    QStringList itens, valores;
    for (; !q.Eof(); q.Next()) {
        valores << q.Fields(0).AsString();
        itens << q.Fields(1).AsString();
    }
    caixa->SetItems(itens, valores);
}

void TF_Entidade2_Cliente::P_HorarioRecebimento()
{
    // The items change; the client's own hour stays in the box.
    const QString atual = qryCliente.FieldByName(QStringLiteral("HORARIO_RECEBIMENTO")).AsString();
    cxDBCB_HorarioRecebimento->SetItems(HorariosRecebimento());
    cxDBCB_HorarioRecebimento->setCurrentText(atual);
}

void TF_Entidade2_Cliente::HabilitaEnderecoCobranca()
{
    const bool estrangeiro = qryCliente.FieldByName(QStringLiteral("TIPO_PESSOA")).AsString() == u"E";
    const bool digitado = estrangeiro || RetornaConfiguracao(QStringLiteral("UTILIZA_WEBSERVICE_CEP")).AsInteger() == 0;
    for (const char* nome : {"dbeEnderecoCobranca", "dbeBairroCobranca"})
        if (auto* e = findChild<ui::DBEdit*>(QLatin1String(nome)))
            e->setEnabled(digitado);
    for (const char* nome : {"dbeCidadeCobranca", "dbeUFCobranca"})
        if (auto* e = findChild<ui::DBEdit*>(QLatin1String(nome)))
            e->setEnabled(false);
}

void TF_Entidade2_Cliente::dbeCEPExit(QObject*)
{
    if (!cliente.EmEdicao())
        return;
    auto* rua = findChild<ui::DBEdit*>(QStringLiteral("dbeEnderecoCobranca"));
    auto* bairro = findChild<ui::DBEdit*>(QStringLiteral("dbeBairroCobranca"));
    if (!cliente.configuracao.utilizaWebserviceCep || !EditoresComerciais.consultaCep) {
        rua->setEnabled(true);
        bairro->setEnabled(true);
        cliente.CepCobrancaSaida();
        return;
    }
    EnderecoCep endereco;
    const int resposta = EditoresComerciais.consultaCep(qryCliente.FieldByName(QStringLiteral("CEP_COBRANCA")).AsString(), endereco);
    if (resposta == -1) {
        if (qryCliente.FieldByName(QStringLiteral("TIPO_PESSOA")).AsString() == u"E")
            return;
        dbeCEP->setFocus();
        MostraRecusa(registry::Recusa{QStringLiteral("CEP não encontrado!"), TipoMensagem::Aviso, {}});
        Abort();
    }
    if (resposta != 0) {
        dbeCEP->setFocus();
        MostraRecusa(registry::Recusa{QStringLiteral("Falha na Comunicação!"), TipoMensagem::Erro, {}});
        Abort();
    }
    const std::pair<const char*, const QString*> campos[] = {{"ENDERECO_COBRANCA", &endereco.endereco},
                                                             {"BAIRRO_COBRANCA", &endereco.bairro},
                                                             {"CIDADE_COBRANCA", &endereco.cidade},
                                                             {"UF_COBRANCA", &endereco.uf}};
    for (const auto& [campo, valor] : campos)
        qryCliente.FieldByName(QLatin1String(campo)).SetAsString(*valor);
    preencheCobrancaDoServico(endereco);
}

void TF_Entidade2_Cliente::preencheCobrancaDoServico(const EnderecoCep& endereco)
{
    // What the service gave is not typed again; what it left empty is.
    findChild<ui::DBEdit*>(QStringLiteral("dbeEnderecoCobranca"))->setEnabled(endereco.endereco.isEmpty());
    findChild<ui::DBEdit*>(QStringLiteral("dbeBairroCobranca"))->setEnabled(endereco.bairro.isEmpty());
    if (auto* numero = findChild<ui::DBEdit*>(QStringLiteral("DBENUMERO")))
        numero->setFocus();
}

void TF_Entidade2_Cliente::btnPesquisaCEPCobrancaClick(QObject*)
{
    auto* botao = findChild<ui::SpeedButton*>(QStringLiteral("btnPesquisaCEPCobranca"));
    if (!botao || !botao->isEnabled())
        return;
    if (!cliente.configuracao.utilizaWebserviceCep || !EditoresComerciais.pesquisaCep) {
        if (auto* local = findChild<ui::SpeedButton*>(QStringLiteral("sbPesquisaCEP")))
            local->Click();
        return;
    }
    QString cep;
    EnderecoCep endereco;
    const int resposta = EditoresComerciais.pesquisaCep(cep, endereco);
    if (resposta == -2)
        return;
    if (!cliente.EmEdicao())
        qryCliente.Edit();
    if (resposta == -1) {
        dbeCEP->setFocus();
        if (qryCliente.FieldByName(QStringLiteral("TIPO_PESSOA")).AsString() != u"E")
            MostraRecusa(registry::Recusa{QStringLiteral("CEP não encontrado!"), TipoMensagem::Aviso, {}});
        return;
    }
    if (resposta != 0) {
        dbeCEP->setFocus();
        MostraRecusa(registry::Recusa{QStringLiteral("Falha na Comunicação!"), TipoMensagem::Erro, {}});
        return;
    }
    const std::pair<const char*, const QString*> campos[] = {{"CEP_COBRANCA", &cep},
                                                             {"ENDERECO_COBRANCA", &endereco.endereco},
                                                             {"BAIRRO_COBRANCA", &endereco.bairro},
                                                             {"CIDADE_COBRANCA", &endereco.cidade},
                                                             {"UF_COBRANCA", &endereco.uf}};
    for (const auto& [campo, valor] : campos)
        qryCliente.FieldByName(QLatin1String(campo)).SetAsString(*valor);
    preencheCobrancaDoServico(endereco);
}

void TF_Entidade2_Cliente::HabilitaMotivoICMSST(bool habilita) { icmsSt->HabilitaMotivoICMSST(habilita); }

void TF_Entidade2_Cliente::PageControl1Change(QObject*)
{
    const QString aba = PageControl1->currentWidget() ? PageControl1->currentWidget()->objectName() : QString();
    if (aba == u"tsAgentes")
        filhas->regras.agentes.lista.Abre(qryCliente.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat());
    else if (aba == u"tsEnderecos" && qryCliente.State() == db::DataSetState::Insert)
        cliente.CepCobrancaSaida();
    else if (aba == u"tsPreferencias")
        icmsSt->Atualiza();
}

void TF_Entidade2_Cliente::InsereLimiteCredito(db::Dataset& q)
{
    CreditoCliente::InsereLimiteCredito(q.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat(),
                                        q.FieldByName(QStringLiteral("LIMITE_CREDITO_AJUSTADO")).AsFloat());
}

} // namespace torka::registry
