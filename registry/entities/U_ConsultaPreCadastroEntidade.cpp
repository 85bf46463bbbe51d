#include "registry/entities/U_ConsultaPreCadastroEntidade.h"

#include "ui_U_ConsultaPreCadastroEntidade.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/U_PreCadastroEntidadeMotivoCancelamento.h"

#include <QComboBox>

namespace torka::registry {

namespace {

// The grid's columns: caption and field, in their order (the last one hidden).
struct ColunaPreCadastro {
    const char* legenda;
    const char* campo;
};
constexpr ColunaPreCadastro kColunasPre[] = {
    {"Pré Cadastro", "ID_ENTIDADE_PRE_CADASTRO"}, {"Entidade", "ID_ENTIDADE"},
    {"Razão Social", "RAZAO_SOCIAL"},             {"Nome Fantasia", "FANTASIA"},
    {"CPF/CNPJ", "CPF_CNPJ_FORMATADO"},           {"Inscrição Estadual", "RG_INSCRICAO"},
    {"Agente", "DESCRICAO_REPRESENTANTE"},        {"Usuário Pré Cad.", "USUARIO_CRIACAO"},
    {"Usuário Criação", "USUARIO_CRIACAO_EFETIVA"}, {"Data Efetivação", "DATA_EFETIVACAO"},
    {"Data Cancelamento", "DATA_CANCELAMENTO"},   {"", "SITUACAO"},
};

constexpr const char* kOperadoresPre[][2] = {
    {"Contendo", "LIKE '%' || :CONTEUDO || '%'"}, {"Iniciado", "LIKE :CONTEUDO || '%'"}, {"Finalizado", "LIKE '%' || :CONTEUDO"},
    {"=", "= :CONTEUDO"}, {"<", "< :CONTEUDO"}, {"<=", "<= :CONTEUDO"}, {">", "> :CONTEUDO"}, {">=", ">= :CONTEUDO"},
    {"<>", "<> :CONTEUDO"},
};

// The list's rows as a derived table, so a search names its computed columns as the grid does.
const QString kLista = QStringLiteral(
    "SELECT * FROM (SELECT P.*, PA.CODIGO_PAIS, PA.DESCRICAO DESCRICAO_PAIS, R.RAZAO_SOCIAL RAZAO_SOCIAL_AGENTE, "
    "R.NOME_FANTASIA NOME_FANTASIA_AGENTE, TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO, RV.NOME "
    "DESCRICAO_REGIAO_VENDA, SUBSTR(CASE P.TIPO_ENTIDADE WHEN 'J' THEN TORKA.FORMATA_CNPJ(P.CPF_CNPJ) WHEN 'F' THEN "
    "TORKA.FORMATA_CPF(P.CPF_CNPJ) ELSE P.CPF_CNPJ END, 1, 20) CPF_CNPJ_FORMATADO, CASE WHEN P.CODIGO_REPRESENTANTE IS NULL "
    "AND R.NOME_FANTASIA IS NULL THEN NULL ELSE P.CODIGO_REPRESENTANTE || '-' || R.NOME_FANTASIA END DESCRICAO_REPRESENTANTE "
    "FROM TORKA_VEN.ENTIDADE_PRE_CADASTRO P LEFT JOIN TORKA_FIS.PAIS PA ON PA.ID_PAIS = P.ID_PAIS LEFT JOIN "
    "TORKA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE LEFT JOIN TORKA_VEN.TABELA_PRECO TP ON "
    "TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO LEFT JOIN TORKA_FIN.REGIAO_VENDA RV ON "
    "RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA WHERE P.SITUACAO = 'P' AND EXISTS (SELECT 1 FROM "
    "TORKA_RH.FUNCIONARIO F WHERE F.USERNAME = :USUARIO AND (F.PERMITE_EFETIVAR_PRE_CAD_ENTID = 1 OR P.USUARIO_CRIACAO = "
    ":USUARIO))) L\n");

} // namespace

TF_ConsultaPreCadastroEntidade::TF_ConsultaPreCadastroEntidade(QWidget* owner) : TF_Single_Form(owner)
{
    Ui_TF_ConsultaPreCadastroEntidade tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_ConsultaPreCadastroEntidade"));
    SetCaption(QStringLiteral("Consulta Pré Cadastro de Clientes"));
    cmbCampo = tela.cmbCampo;
    cmbOperador = tela.cmbOperador;
    edtConteudo = tela.edtConteudo;
    cc = tela.cc;
    B_Localiza = ToolBar1->AddButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"));
    B_Efetivar = ToolBar1->AddButton(QStringLiteral("B_Efetivar"), QStringLiteral("&Efetivar"));
    B_Cancelar = ToolBar1->AddButton(QStringLiteral("B_Cancelar"), QStringLiteral("&Cancelar"));
    for (const ColunaPreCadastro& c : kColunasPre)
        cmbCampo->addItem(QString::fromUtf8(c.legenda));
    cmbCampo->setCurrentIndex(1);
    for (const auto& o : kOperadoresPre)
        cmbOperador->addItem(QString::fromUtf8(o[0]));
    edtConteudo->SetCharCase(ui::CharCase::Upper);
    MainTable.Name = QStringLiteral("MainTable");
    MainTable.SetDatabaseName(QStringLiteral("Data_Base"));
    MainTable.SetCachedUpdates(true);
    MainTable.SetUpdateObject(&UpdMainTable);
    // A cancellation writes its three columns by the row's key, and only while the row is still
    // pending: one another workstation confirmed or cancelled meanwhile is not written over.
    UpdMainTable.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_VEN.ENTIDADE_PRE_CADASTRO SET MOTIVO_CANCELAMENTO = :MOTIVO_CANCELAMENTO, DATA_CANCELAMENTO = "
        ":DATA_CANCELAMENTO, SITUACAO = :SITUACAO WHERE ID_ENTIDADE_PRE_CADASTRO = :OLD_ID_ENTIDADE_PRE_CADASTRO AND "
        "SITUACAO = 'P'"));
    std::vector<ui::GridColumn> colunas;
    for (const ColunaPreCadastro& c : kColunasPre) {
        ui::GridColumn g;
        g.FieldName = QLatin1String(c.campo);
        g.Caption = QString::fromUtf8(c.legenda);
        g.Visible = *c.legenda != 0;
        colunas.push_back(g);
    }
    cc->SetColumns(std::move(colunas));
    cc->SetDataSource(&DS_PreCadastro);
    cc->SetReadOnly(true);
    ui::UiBinder(*this).Apply();
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    B_Efetivar->OnClick = [this](QObject* s) { B_EfetivarClick(s); };
    B_Cancelar->OnClick = [this](QObject* s) { B_CancelarClick(s); };
}

void TF_ConsultaPreCadastroEntidade::B_LocalizaClick(QObject*)
{
    const QString conteudo = edtConteudo->Text().trimmed().toUpper();
    const int campo = std::clamp(cmbCampo->currentIndex(), 0, static_cast<int>(std::size(kColunasPre)) - 1);
    const int operador = std::clamp(cmbOperador->currentIndex(), 0, static_cast<int>(std::size(kOperadoresPre)) - 1);
    MainTable.Close();
    QString sql = kLista;
    if (!conteudo.isEmpty())
        sql += QStringLiteral("WHERE UPPER(L.%1) %2\n").arg(QLatin1String(kColunasPre[campo].campo), QLatin1String(kOperadoresPre[operador][1]));
    MainTable.SQL().SetText(sql + QStringLiteral("ORDER BY L.ID_ENTIDADE_PRE_CADASTRO"));
    MainTable.ParamByName(QStringLiteral("USUARIO")).SetAsString(RetornaUsuario());
    if (!conteudo.isEmpty())
        MainTable.ParamByName(QStringLiteral("CONTEUDO")).SetAsString(conteudo);
    MainTable.Open();
}

void TF_ConsultaPreCadastroEntidade::B_EfetivarClick(QObject* sender)
{
    if (!MainTable.Active() || MainTable.IsEmpty())
        return;
    const int pre = MainTable.FieldByName(QStringLiteral("ID_ENTIDADE_PRE_CADASTRO")).AsInteger();
    try {
        db::EmUmaTransacao(db::Database::ByName(QStringLiteral("Data_Base")), [pre] {
            db::Query bloco(QStringLiteral("Data_Base"));
            bloco.SQL().SetText(QStringLiteral(
                "BEGIN TORKA_VEN.PKG_ENTIDADE.EFETIVAR_PRE_CADASTRO_CLIENTE(:ID_ENTIDADE_PRE_CADASTRO); END;"));
            bloco.ParamByName(QStringLiteral("ID_ENTIDADE_PRE_CADASTRO")).SetAsInteger(pre);
            bloco.ExecSQL();
        });
        const int entidade = RetornaCampo(QStringLiteral("TORKA_VEN.ENTIDADE_PRE_CADASTRO"), QStringLiteral("ID_ENTIDADE"),
                                          QStringLiteral("ID_ENTIDADE_PRE_CADASTRO"), QString(), Variant(pre))
                                 .AsInteger();
        ui::CreateForm(F_Entidade2_Detalhe, this);
        try {
            F_Entidade2_Detalhe->PreparaDetalhe(entidade, false);
            F_Entidade2_Detalhe->ShowModal();
        } catch (...) {
            ui::FreeAndNil(F_Entidade2_Detalhe);
            throw;
        }
        ui::FreeAndNil(F_Entidade2_Detalhe);
    } catch (const torka::Exception& e) {
        ui::MessageDlg(QStringLiteral("Falha ao efetivar Pré Cadastro de Cliente.\n") + e.Message(), ui::MsgDlgType::Error,
                       ui::mbOK);
    }
    B_LocalizaClick(sender);
}

namespace {

QString SoPendente()
{
    return QStringLiteral("ATENÇÃO! Somente poderá ser cancelado um Pré Cadastro que esteja com a situação Pendente. "
                          "Por favor verifique.");
}

} // namespace

void TF_ConsultaPreCadastroEntidade::B_CancelarClick(QObject* sender)
{
    if (!B_Cancelar->isEnabled() || !MainTable.Active() || MainTable.IsEmpty())
        return;
    TF_PreCadastroEntidadeMotivoCancelamento* motivo = nullptr;
    ui::CreateForm(motivo, this);
    if (MainTable.FieldByName(QStringLiteral("SITUACAO")).AsString() != u"P") {
        ui::MessageDlg(SoPendente(), ui::MsgDlgType::Error, ui::mbOK);
        ui::FreeAndNil(motivo);
        return;
    }
    MainTable.Edit();
    if (motivo->ShowModal() == ui::mrOk) {
        MainTable.FieldByName(QStringLiteral("MOTIVO_CANCELAMENTO")).SetValue(Variant(motivo->Motivo()));
        MainTable.FieldByName(QStringLiteral("DATA_CANCELAMENTO")).SetValue(Variant(DataServidor()));
        MainTable.FieldByName(QStringLiteral("SITUACAO")).SetValue(Variant(QStringLiteral("C")));
        MainTable.Post();
        const int id = MainTable.FieldByName(QStringLiteral("ID_ENTIDADE_PRE_CADASTRO")).AsInteger();
        try {
            MainTable.ApplyUpdates();
            MainTable.CommitUpdates();
        } catch (const db::DatabaseError&) {
            MainTable.CancelUpdates();
            db::Query situacao(QStringLiteral("Data_Base"));
            situacao.SQL().SetText(QStringLiteral("SELECT SITUACAO FROM TORKA_VEN.ENTIDADE_PRE_CADASTRO WHERE "
                                                  "ID_ENTIDADE_PRE_CADASTRO = :ID"));
            situacao.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            situacao.Open();
            if (!situacao.IsEmpty() && situacao.Fields(0).AsString() == u"P") {
                ui::FreeAndNil(motivo);
                throw;
            }
            // Another workstation confirmed or cancelled it since the list was read.
            ui::MessageDlg(SoPendente(), ui::MsgDlgType::Error, ui::mbOK);
        }
    } else {
        MainTable.Cancel();
    }
    ui::FreeAndNil(motivo);
    B_LocalizaClick(sender);
}

} // namespace torka::registry

#include "moc_U_ConsultaPreCadastroEntidade.cpp"
