#include "registry/entities/U_Historico_Entidade.h"

#include "ui_U_Historico_Entidade.h"

#include "core/U_TORKA.h"
#include "platform/ui/Application.h"
#include "platform/db/Params.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"

#include <QComboBox>

namespace torka::registry {

namespace {

const char* const kTodas = "<<TODAS>>";

// The tables offered, in their order, and how each one's logged key finds its entity (:ID).
struct TabelaHistorico {
    const char* nome;
    const char* chave;
};
constexpr const char* kPorCodigoEntidade = "L.CHAVE_TABELA = TO_CHAR(E.CODIGO_ENTIDADE)";
constexpr const char* kPorCliente =
    "EXISTS (SELECT 1 FROM TORKA_FIN.CLIENTE C WHERE TO_CHAR(C.CODIGO_CLIENTE) = L.CHAVE_TABELA AND C.ID_ENTIDADE = E.ID_ENTIDADE)";
constexpr TabelaHistorico kTabelas[] = {
    {"TORKA_PEC.PECUARISTA", kPorCodigoEntidade},
    {"TORKA_PEC.ASSESSOR_PECUARIO", kPorCodigoEntidade},
    {"TORKA_FIN.REPRESENTANTE",
     "EXISTS (SELECT 1 FROM TORKA_FIN.REPRESENTANTE R WHERE TO_CHAR(R.CODIGO_REPRESENTANTE) = L.CHAVE_TABELA AND "
     "R.ID_ENTIDADE = E.ID_ENTIDADE)"},
    {"TORKA_COOP.COOPERADO", kPorCodigoEntidade},
    {"TORKA_VEN.TRANSPORTADORA",
     "EXISTS (SELECT 1 FROM TORKA_VEN.TRANSPORTADORA T WHERE TO_CHAR(T.SEQUENCIAL_TRANSPORTADORA) = L.CHAVE_TABELA AND "
     "T.ID_ENTIDADE = E.ID_ENTIDADE)"},
    {"TORKA_VEN.ENTIDADE", "L.CHAVE_TABELA = TO_CHAR(E.ID_ENTIDADE)"},
    {"TORKA_RH.FUNCIONARIO",
     "EXISTS (SELECT 1 FROM TORKA_RH.FUNCIONARIO F WHERE TO_CHAR(F.CODIGO_FUNCIONARIO) = L.CHAVE_TABELA AND F.ID_ENTIDADE = "
     "E.ID_ENTIDADE)"},
    {"TORKA_FIN.CLIENTE", kPorCliente},
    {"TORKA_MAT.FORNECEDOR",
     "EXISTS (SELECT 1 FROM TORKA_MAT.FORNECEDOR F WHERE TO_CHAR(F.CODIGO_FORNECEDOR) = L.CHAVE_TABELA AND F.ID_ENTIDADE = "
     "E.ID_ENTIDADE)"},
    {"TORKA_VEN.TRANSPORTADORA_SEGURO",
     "EXISTS (SELECT 1 FROM TORKA_VEN.TRANSPORTADORA T WHERE TO_CHAR(T.SEQUENCIAL_TRANSPORTADORA) = L.CHAVE_TABELA AND "
     "T.ID_ENTIDADE = E.ID_ENTIDADE)"},
    {"TORKA_FIN.INSTRUCAO_CLIENTE", kPorCliente},
    {"TORKA_FIN.ESPECIE_COBRANCA_CLIENTE", kPorCliente},
    {"TORKA_VEN.LINHA_CLIENTE", kPorCliente},
    {"TORKA_FIN.CLIENTE_ETIQUETA", kPorCliente},
    {"TORKA_VEN.CATEGORIA_PEDIDO_CLIENTE", kPorCliente},
    {"TORKA_FIN.CLIENTE_TABELA_PRECO", kPorCliente},
    {"TORKA_VEN.CNAE_CLIENTE", kPorCliente},
};

QString Consulta()
{
    QStringList ramos;
    for (const TabelaHistorico& t : kTabelas)
        ramos << QStringLiteral("(L.NOME_TABELA = '%1' AND %2)").arg(QLatin1String(t.nome), QLatin1String(t.chave));
    return QStringLiteral(
               "SELECT /*PRG# 8419*/ L.DATA_ALTERACAO, L.USUARIO, L.NOME_TABELA, L.CHAVE_TABELA, L.NOME_CAMPO, "
               "L.VALOR_ANTERIOR, L.VALOR_ATUAL, 'Campo: ' || L.NOME_CAMPO || ' Valor Anterior: ' || L.VALOR_ANTERIOR || "
               "' Valor Atual: ' || L.VALOR_ATUAL VALORES, E.CODIGO_ENTIDADE, CAST(NULL AS VARCHAR2(1)) OPERACAO "
               "FROM TORKA.PARAMETRO_LOG L JOIN TORKA_VEN.ENTIDADE E ON E.ID_ENTIDADE = :ID_ENTIDADE "
               "WHERE (%1) AND TRUNC(L.DATA_ALTERACAO) BETWEEN :DATA_ALTERACAO_INICIAL AND :DATA_ALTERACAO_FINAL "
               "AND (:NOME_TABELA = '<<TODAS>>' OR L.NOME_TABELA = :NOME_TABELA) ORDER BY L.DATA_ALTERACAO DESC")
        .arg(ramos.join(QStringLiteral(" OR ")));
}

} // namespace

TF_Historico_Entidade::TF_Historico_Entidade(QWidget* owner) : ui::Form(owner)
{
    Ui_TF_Historico_Entidade tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Historico_Entidade"));
    SetCaption(QStringLiteral("Histórico de alterações Efetuadas..."));
    dtAlteracaoInicial = tela.dtAlteracaoInicial;
    dtAlteracaoFinal = tela.dtAlteracaoFinal;
    cboTabela = tela.cboTabela;
    b_executa = tela.b_executa;
    cc = tela.cc;
    cboTabela->addItem(QLatin1String(kTodas));
    for (const TabelaHistorico& t : kTabelas)
        cboTabela->addItem(QLatin1String(t.nome));
    MainTable.Name = QStringLiteral("MainTable");
    MainTable.SetDatabaseName(QStringLiteral("Data_Base"));
    MainTable.SQL().SetText(Consulta());
    cc->SetDataSource(&DS_Historico);
    cc->SetReadOnly(true);
    ui::UiBinder(*this).Apply();
    b_executa->OnClick = [this](QObject* s) { b_executaClick(s); };
    ui::ConnectHandler(dtAlteracaoFinal, &QLineEdit::editingFinished, this, [this] { b_executaClick(this); });
}

void TF_Historico_Entidade::Prepara(int idEntidade)
{
    idEntidade_ = idEntidade;
    const Variant hoje(DateTime::fromQDate(DataServidor().toQDate()));
    dtAlteracaoInicial->SetDate(hoje);
    dtAlteracaoFinal->SetDate(hoje);
    cboTabela->setCurrentIndex(0);
    MainTable.Close();
}

void TF_Historico_Entidade::b_executaClick(QObject*)
{
    if (dtAlteracaoInicial->IsEmpty() || dtAlteracaoFinal->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Informe uma data inicial e final."), ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    const Variant inicial = dtAlteracaoInicial->Date();
    const Variant final_ = dtAlteracaoFinal->Date();
    if (final_.AsDateTime().toQDate() < inicial.AsDateTime().toQDate()) {
        ui::MessageDlg(QStringLiteral("A data inicial não pode ser maior que a data final."), ui::MsgDlgType::Information,
                       ui::mbOK);
        return;
    }
    MainTable.Close();
    MainTable.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(idEntidade_);
    MainTable.ParamByName(QStringLiteral("DATA_ALTERACAO_INICIAL")).SetValue(inicial);
    MainTable.ParamByName(QStringLiteral("DATA_ALTERACAO_FINAL")).SetValue(final_);
    MainTable.ParamByName(QStringLiteral("NOME_TABELA")).SetAsString(cboTabela->currentText());
    MainTable.Open();
}

} // namespace torka::registry

#include "moc_U_Historico_Entidade.cpp"
