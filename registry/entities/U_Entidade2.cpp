#include "registry/entities/U_Entidade2.h"

#include "ui_U_Entidade2.h"

#include "platform/db/Params.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"

#include <QComboBox>

namespace torka::registry {

namespace {

const QString kBase = QStringLiteral("Data_Base");

// The searchable fields: caption and column, in the list's order.
struct CampoPesquisa {
    const char* legenda;
    const char* coluna;
};
constexpr CampoPesquisa kCampos[] = {
    {"nome", "NOME"},
    {"fantasia", "FANTASIA"},
    {"tipo_entidade", "TIPO_ENTIDADE"},
    {"cpf_cnpj", "CPF_CNPJ"},
    {"rg_inscricao", "RG_INSCRICAO"},
    {"endereco", "ENDERECO"},
    {"numero", "NUMERO"},
    {"complemento_endereco", "COMPLEMENTO_ENDERECO"},
    {"bairro", "BAIRRO"},
    {"cidade", "CIDADE"},
    {"uf", "UF"},
    {"cep", "CEP"},
    {"codigo_entidade", "CODIGO_ENTIDADE"},
    {"fone", "FONE"},
    {"celular", "CELULAR"},
    {"e_mail", "E_MAIL"},
    {"contato", "CONTATO"},
    {"data_cadastro", "DATA_CADASTRO"},
    {"ativa", "ATIVA"},
    {"id_entidade", "ID_ENTIDADE"},
};
static_assert(std::size(kCampos) > 19 && kCampos[19].coluna[0] == 'I');

// The operators: caption and the condition on the column (the value always bound).
struct Operador {
    const char* legenda;
    const char* condicao;
};
constexpr Operador kOperadores[] = {
    {"contém", "UPPER(%1) LIKE '%' || UPPER(:VALOR) || '%'"},
    {"começa com", "UPPER(%1) LIKE UPPER(:VALOR) || '%'"},
    {"termina com", "UPPER(%1) LIKE '%' || UPPER(:VALOR)"},
    {"=", "%1 = :VALOR"},
    {">=", "%1 >= :VALOR"},
    {"<=", "%1 <= :VALOR"},
};

const QString kSelecao = QStringLiteral(
    "SELECT ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, CPF_CNPJ, CIDADE, UF, FONE, E_MAIL FROM TORKA_VEN.ENTIDADE");

} // namespace

TF_Entidade2::TF_Entidade2(QWidget* owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_Entidade2"));
    Ui_TF_Entidade2 tela;
    tela.setupUi(this);
    SetCaption(QStringLiteral("Entidades"));
    ComboBox1 = tela.ComboBox1;
    ComboBox2 = tela.ComboBox2;
    Word_Search = tela.Word_Search;
    B_Pesquisa = tela.B_Pesquisa;
    DBGrid1 = tela.DBGrid1;
    for (const CampoPesquisa& c : kCampos)
        ComboBox1->addItem(QLatin1String(c.legenda));
    for (const Operador& o : kOperadores)
        ComboBox2->addItem(QString::fromUtf8(o.legenda));
    qryEntidades.Name = QStringLiteral("qryEntidades");
    qryEntidades.SetDatabaseName(kBase);
    qryEntidades.SQL().SetText(kSelecao + QStringLiteral(" WHERE 1 = 0"));
    DBGrid1->SetDataSource(&DS_Entidades);
    DBGrid1->SetReadOnly(true);
    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
}

void TF_Entidade2::FormShow(QObject* sender)
{
    TF_Single_Form::FormShow(sender);
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    qryEntidades.Close();
}

void TF_Entidade2::B_PesquisaClick(QObject*)
{
    const int campo = std::clamp(ComboBox1->currentIndex(), 0, static_cast<int>(std::size(kCampos)) - 1);
    const int operador = std::clamp(ComboBox2->currentIndex(), 0, static_cast<int>(std::size(kOperadores)) - 1);
    qryEntidades.Close();
    qryEntidades.SQL().SetText(kSelecao + QStringLiteral(" WHERE ") +
                               QString::fromUtf8(kOperadores[operador].condicao).arg(QLatin1String(kCampos[campo].coluna)) +
                               QStringLiteral(" ORDER BY NOME"));
    qryEntidades.ParamByName(QStringLiteral("VALOR")).SetAsString(Word_Search->Text().trimmed());
    qryEntidades.Open();
}

} // namespace torka::registry

#include "moc_U_Entidade2.cpp"
