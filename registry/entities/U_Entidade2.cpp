#include "registry/entities/U_Entidade2.h"

#include "core/forms/ListagemDaLista.h"

#include "ui_U_Entidade2.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Telas.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/U_ConsultaPreCadastroEntidade.h"
#include "registry/entities/U_Pesquisa_Entidade2.h"

#include <QComboBox>
#include <QSet>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace torka::registry {

namespace {

const QString kBase = QStringLiteral("Data_Base");
const QString kMarcaWhere = QStringLiteral("/*CONTINUACAO DA CLAUSULA WHERE*/");
const QString kMarcaOrdem = QStringLiteral("/* Clausula ORDER BY */");

// The searchable columns, by position (19 is the key the purchase approval searches by).
constexpr const char* kCampos[] = {
    "codigo_entidade", "nome", "fantasia", "endereco", "bairro", "cidade", "cep", "uf", "e_mail", "caixa_postal", "fone",
    "fax", "tipo_entidade", "cpf_cnpj", "rg_inscricao", "numero_rg", "aprovacao", "data_validade", "observacao",
    "id_entidade", "codigo_antigo",
};
static_assert(std::size(kCampos) == 21 && kCampos[19][0] == 'i');

// The operators: caption, the predicate on the column and what the typed value is put between
// (the value always bound as a whole, so a start of a column's text is found through its index).
struct Operador {
    const char* legenda;
    const char* predicado;
    const char* antes;
    const char* depois;
};
constexpr Operador kOperadores[] = {
    {"Contendo", "LIKE :VALOR", "%", "%"}, {"Iniciado", "LIKE :VALOR", "", "%"}, {"Finalizado", "LIKE :VALOR", "%", ""},
    {"=", "= :VALOR", "", ""},  {"<", "< :VALOR", "", ""},  {"<=", "<= :VALOR", "", ""},
    {">", "> :VALOR", "", ""},  {">=", ">= :VALOR", "", ""}, {"<>", "<> :VALOR", "", ""},
};

// The text columns with an index: a search by their start also bounds the column to the range
// of the texts that start so, which the index answers.
constexpr int kCamposIndexados[] = {1, 13};
constexpr int kOperadorIniciado = 1;

// The range [de, ate) of the texts that start with the value's literal start (up to its first
// wildcard); every text when that start is empty.
std::pair<QString, QString> FaixaDoInicio(const QString& valor)
{
    const QString inicio = valor.left(valor.indexOf(QRegularExpression(QStringLiteral("[%_]"))));
    QList<uint> pontos = inicio.toUcs4();
    constexpr char32_t kMaior = 0x10FFFF;
    if (pontos.isEmpty())
        return {QString(QChar(1)), QString::fromUcs4(&kMaior, 1)};
    while (!pontos.isEmpty() && pontos.last() == kMaior)
        pontos.removeLast();
    if (pontos.isEmpty())
        return {inicio, inicio + QString::fromUcs4(&kMaior, 1)};
    uint& ultimo = pontos.last();
    ultimo = ultimo == 0xD7FF ? 0xE000 : ultimo + 1;
    return {inicio, QString::fromUcs4(reinterpret_cast<const char32_t*>(pontos.constData()), pontos.size())};
}

// The role filter boxes, in the order of the parameters tipo1 to tipo9.
constexpr std::pair<Papel, const char*> kFiltros[] = {
    {Papel::Assessor, "CheckBox1"},      {Papel::Cliente, "CheckBox2"},        {Papel::Fornecedor, "CheckBox3"},
    {Papel::Funcionario, "CheckBox4"},   {Papel::Pecuarista, "CheckBox5"},     {Papel::Representante, "CheckBox6"},
    {Papel::Transportadora, "CheckBox7"}, {Papel::Cooperado, "CheckBox8"},     {Papel::Terceiro, "cbxTerceiro"},
};

const QString kSelecao = QStringLiteral(
    "SELECT e.id_entidade, e.codigo_entidade, e.id_setup_tipo_cadastro, e.nome, e.fantasia, e.endereco, e.bairro, "
    "e.cidade, e.cep, e.uf, e.e_mail, e.caixa_postal, e.fone, e.fax, e.tipo_entidade, e.cpf_cnpj, e.rg_inscricao, "
    "e.aprovacao, e.data_validade, e.observacao, e.data_nascimento, e.codigo_antigo, e.celular, e.complemento_endereco, "
    "e.simples_nacional, e.numero_rg, (SELECT MAX(f.codigo_funcionario) FROM torka_rh.funcionario f WHERE "
    "f.id_entidade = e.id_entidade AND f.data_demissao IS NULL) codigo_funcionario, e.ativa\n"
    "FROM torka_ven.entidade e\n"
    "WHERE (EXISTS (SELECT 1 FROM torka_ven.relacionamento_entidade r WHERE r.id_entidade = e.id_entidade AND "
    "r.id_tipo_entidade IN (:tipo1, :tipo2, :tipo3, :tipo4, :tipo5, :tipo6, :tipo7, :tipo8, :tipo9)) OR NOT EXISTS "
    "(SELECT 1 FROM torka_ven.relacionamento_entidade r WHERE r.id_entidade = e.id_entidade))\n"
    "AND e.ativa = :ativa\n");

} // namespace

TF_Entidade2::TF_Entidade2(QWidget* owner) : TF_Single_Form(owner)
{
    Ui_TF_Entidade2 tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2"));
    SetCaption(QStringLiteral("Entidade"));
    ckTodas = tela.ckTodas;
    cxRGAtivas = tela.cxRGAtivas;
    rgCaixa = tela.rgCaixa;
    ComboBox1 = tela.ComboBox1;
    ComboBox2 = tela.ComboBox2;
    Word_Search = tela.Word_Search;
    B_Pesquisa = tela.B_Pesquisa;
    B_Novo = tela.B_Novo;
    B_Altera = tela.B_Altera;
    B_Exclui = tela.B_Exclui;
    B_PreCadastro = tela.B_PreCadastro;
    B_Imprime = tela.B_Imprime;
    B_PesquisaPapeis = tela.B_PesquisaPapeis;
    B_PesquisaPapeis->setVisible(false);
    F_Pesquisa_Entidade2 = new TF_Pesquisa_Entidade2(
        this, [this](const std::vector<Papel>& papeis, const IdsTipoPapel& ids) { FiltraPapeis(papeis, ids); });
    ListaEntidades = tela.ListaEntidades;
    for (const char* c : kCampos)
        ComboBox1->addItem(QLatin1String(c));
    for (const Operador& o : kOperadores)
        ComboBox2->addItem(QString::fromUtf8(o.legenda));
    ComboBox1->setCurrentIndex(1);
    cxRGAtivas->SetItemIndex(0);
    rgCaixa->SetItemIndex(0);
    qryEntidades.Name = QStringLiteral("qryEntidades");
    qryEntidades.SetDatabaseName(kBase);
    ListaEntidades->SetDataSource(&DS_Entidades);
    ListaEntidades->SetReadOnly(true);
    ui::UiBinder(*this).Apply();
    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    B_PreCadastro->OnClick = [this](QObject* s) { B_PreCadastroClick(s); };
    B_Imprime->OnClick = [this](QObject*) {
        forms::ImprimeListagem(ListaEntidades, nullptr, nullptr, QStringLiteral("Listagem ") + Caption(),
                               forms::ListagemDoGrid::Antiga);
    };
    B_PesquisaPapeis->OnClick = [this](QObject*) { F_Pesquisa_Entidade2->Show(); };
    ListaEntidades->OnDblClick = [this](QObject* s) { B_AlteraClick(s); };
    ListaEntidades->OnTitleClick = [this](QObject*, int coluna) { Ordena(coluna); };
    for (const auto& [papel, nome] : kFiltros)
        CaixaPapel(papel)->OnClick = [this](QObject*) { Atualiza(); };
    ckTodas->OnClick = [this](QObject*) {
        if (ckTodas->Checked())
            for (const auto& [papel, nome] : kFiltros)
                CaixaPapel(papel)->SetChecked(false);
        Atualiza();
    };
    cxRGAtivas->OnClick = [this](QObject*) { Atualiza(); };
    OnShow = [this](QObject* s) { FormShow(s); };
}

ui::CheckBox* TF_Entidade2::CaixaPapel(Papel papel) const
{
    for (const auto& [p, nome] : kFiltros)
        if (p == papel)
            return findChild<ui::CheckBox*>(QLatin1String(nome));
    return nullptr;
}

void TF_Entidade2::FormShow(QObject* sender)
{
    TF_Single_Form::FormShow(sender);
    const bool efetiva = RetornaCampo(QStringLiteral("TORKA_RH.FUNCIONARIO"), QStringLiteral("PERMITE_EFETIVAR_PRE_CAD_ENTID"),
                                      QStringLiteral("USERNAME"), QString(), Variant(RetornaUsuario()))
                             .AsInteger() == 1;
    B_PreCadastro->setVisible(efetiva);
    B_PreCadastro->setEnabled(efetiva);
    idTipo_ = LeIdsTipoPapel(kBase);
    // The boxes of the roles in use, side by side in their order; the others hidden.
    QSet<int> desativados;
    {
        db::Query q(kBase);
        q.SQL().SetText(QStringLiteral("SELECT DISTINCT CODIGO_TIPO_ENTIDADE FROM TORKA_VEN.TIPO_ENTIDADE WHERE "
                                       "NVL(ATIVADO, 1) = 0"));
        for (q.Open(); !q.Eof(); q.Next())
            desativados.insert(q.Fields(0).AsInteger());
    }
    ui::CheckBox* primeira = CaixaPapel(kFiltros[0].first);
    int x = primeira->x();
    for (const auto& [papel, nome] : kFiltros) {
        ui::CheckBox* caixa = CaixaPapel(papel);
        const bool usado = !desativados.contains(static_cast<int>(papel));
        caixa->setVisible(usado);
        if (usado) {
            caixa->move(x, caixa->y());
            x += caixa->width() + 4;
        }
    }
    for (const auto& [papel, nome] : kFiltros)
        CaixaPapel(papel)->SetChecked(false);
    ckTodas->SetChecked(true);
    condicao_.clear();
    // The boxes the user left ticked last time; a failure to read them leaves them clear.
    try {
        CarregaPreferenciasUsuario(objectName(), primeira->parentWidget());
    } catch (const std::exception&) {
    }
    for (const auto& [papel, nome] : kFiltros)
        if (CaixaPapel(papel)->isHidden())
            CaixaPapel(papel)->SetChecked(false);
    Atualiza();
}

TF_Entidade2::~TF_Entidade2()
{
    try {
        if (ui::CheckBox* primeira = CaixaPapel(kFiltros[0].first))
            GravaPreferenciasUsuario(objectName(), primeira->parentWidget());
    } catch (...) {
        // A list closed without a connection keeps the last stored choice.
    }
}

void TF_Entidade2::Atualiza()
{
    condicao_.clear();
    abre(QString(), QString());
}

void TF_Entidade2::abre(const QString& condicao, const QString& ordem)
{
    ui::WaitCursor espera;
    qryEntidades.Close();
    bool algum = false;
    for (const auto& [papel, nome] : kFiltros)
        algum = algum || CaixaPapel(papel)->Checked();
    ckTodas->SetChecked(!algum);
    qryEntidades.SQL().SetText(kSelecao + kMarcaWhere + QLatin1Char('\n') + condicao + kMarcaOrdem + QLatin1Char('\n') + ordem);
    int i = 1;
    for (const auto& [papel, nome] : kFiltros) {
        const bool filtra = !algum || CaixaPapel(papel)->Checked();
        qryEntidades.ParamByName(QStringLiteral("tipo%1").arg(i++)).SetAsInteger(filtra ? idTipo_[static_cast<int>(papel)] : 0);
    }
    qryEntidades.ParamByName(QStringLiteral("ativa")).SetAsInteger(cxRGAtivas->ItemIndex() == 1 ? 0 : 1);
    if (qryEntidades.Params().FindParam(QStringLiteral("VALOR"))) {
        QString valor = Word_Search->Text().trimmed();
        if (rgCaixa->ItemIndex() == 0)
            valor = valor.toUpper();
        else if (rgCaixa->ItemIndex() == 1)
            valor = valor.toLower();
        qryEntidades.ParamByName(QStringLiteral("VALOR"))
            .SetAsString(QLatin1String(kOperadores[operador_].antes) + valor + QLatin1String(kOperadores[operador_].depois));
        if (qryEntidades.Params().FindParam(QStringLiteral("VALOR_DE"))) {
            const auto [de, ate] = FaixaDoInicio(valor);
            qryEntidades.ParamByName(QStringLiteral("VALOR_DE")).SetAsString(de);
            qryEntidades.ParamByName(QStringLiteral("VALOR_ATE")).SetAsString(ate);
        }
    }
    qryEntidades.Open();
}

void TF_Entidade2::B_PesquisaClick(QObject*)
{
    condicao_.clear();
    if (!Word_Search->Text().trimmed().isEmpty()) {
        const int campo = std::clamp(ComboBox1->currentIndex(), 0, static_cast<int>(std::size(kCampos)) - 1);
        operador_ = std::clamp(ComboBox2->currentIndex(), 0, static_cast<int>(std::size(kOperadores)) - 1);
        condicao_ = QStringLiteral("AND e.%1 %2\n").arg(QLatin1String(kCampos[campo]), QLatin1String(kOperadores[operador_].predicado));
        if (operador_ == kOperadorIniciado && std::find(std::begin(kCamposIndexados), std::end(kCamposIndexados), campo) !=
                                                  std::end(kCamposIndexados))
            condicao_ += QStringLiteral("AND e.%1 >= :VALOR_DE AND e.%1 < :VALOR_ATE\n").arg(QLatin1String(kCampos[campo]));
    }
    abre(condicao_, QString());
}

void TF_Entidade2::FiltraPapeis(const std::vector<Papel>& papeis, const IdsTipoPapel& ids)
{
    ui::WaitCursor espera;
    qryEntidades.Close();
    if (qryEntidades.SQL().Text().isEmpty()) {
        qryEntidades.SQL().SetText(kSelecao + kMarcaWhere + QLatin1Char('\n') + kMarcaOrdem + QLatin1Char('\n'));
        qryEntidades.ParamByName(QStringLiteral("ativa")).SetAsInteger(cxRGAtivas->ItemIndex() == 1 ? 0 : 1);
    }
    int i = 1;
    for (const auto& [papel, nome] : kFiltros) {
        const bool marcado = std::find(papeis.begin(), papeis.end(), papel) != papeis.end();
        qryEntidades.ParamByName(QStringLiteral("tipo%1").arg(i++)).SetAsInteger(marcado ? ids[static_cast<int>(papel)] : 0);
    }
    qryEntidades.Open();
}

void TF_Entidade2::Ordena(int coluna)
{
    if (coluna < 0 || coluna >= ListaEntidades->ColumnCount())
        return;
    const QString campo = ListaEntidades->Column(coluna).FieldName;
    if (!qryEntidades.FindField(campo))
        return;
    abre(condicao_, QStringLiteral("ORDER BY \"%1\"").arg(campo.toUpper()));
}

void TF_Entidade2::abreEditor(int id, bool novo)
{
    ui::CreateForm(F_Entidade2_Detalhe, this);
    try {
        F_Entidade2_Detalhe->PreparaDetalhe(id, novo);
        F_Entidade2_Detalhe->ShowModal();
    } catch (...) {
        ui::FreeAndNil(F_Entidade2_Detalhe);
        throw;
    }
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

void TF_Entidade2::B_NovoClick(QObject*) { abreEditor(0, true); }

void TF_Entidade2::entidadeTerceiroPeloCadastroVeiculo(const QString& operacao, db::Dataset& table)
{
    ui::CreateForm(F_Entidade2_Detalhe, this);
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_Entidade2_Detalhe); }
    } libera;
    const bool novo = operacao == u"INSERT";
    const int linha = qryEntidades.Active() ? qryEntidades.RecNo() : 0;
    const auto volta = [this, linha] {
        if (qryEntidades.Active() && linha > 0 && linha <= qryEntidades.RecordCount())
            qryEntidades.SetRecNo(linha);
    };
    double codigo = 0;
    if (!novo) {
        CaixaPapel(Papel::Terceiro)->setChecked(true);
        Atualiza();
        const Variant procurado = table.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).Value();
        if (procurado.isNull() ||
            !qryEntidades.Locate(QStringLiteral("CODIGO_FUNCIONARIO"), procurado, {})) {
            ui::MessageDlg(QStringLiteral("Motorista não Encontrado no Cadastro de Entidades!"), ui::MsgDlgType::Warning,
                           ui::mbOK);
            volta();
            return;
        }
        codigo = qryEntidades.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).AsFloat();
    }
    F_Entidade2_Detalhe->PreparaDetalhe(novo ? 0 : qryEntidades.FieldByName(QStringLiteral("ID_ENTIDADE")).AsInteger(), novo);
    F_Entidade2_Detalhe->PreparaVeiculo();
    F_Entidade2_Detalhe->codigoFuncionarioVeiculo = codigo;
    F_Entidade2_Detalhe->ShowModal();
    if (!novo)
        volta();
    codigo = F_Entidade2_Detalhe->codigoFuncionarioVeiculo;
    if (table.State() == db::DataSetState::Browse)
        table.Edit();
    if (codigo != 0)
        table.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetValue(Variant(codigo));
    else
        table.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).Clear();
}

void TF_Entidade2::B_AlteraClick(QObject*)
{
    if (!qryEntidades.Active() || qryEntidades.IsEmpty())
        return;
    const int linha = qryEntidades.RecNo();
    abreEditor(qryEntidades.FieldByName(QStringLiteral("ID_ENTIDADE")).AsInteger(), false);
    if (qryEntidades.Active() && linha > 0 && linha <= qryEntidades.RecordCount())
        qryEntidades.SetRecNo(linha);
}

void TF_Entidade2::B_PreCadastroClick(QObject*)
{
    TF_ConsultaPreCadastroEntidade* consulta = nullptr;
    ui::CreateForm(consulta, this);
    consulta->ShowModal();
    ui::FreeAndNil(consulta);
}

void TF_Entidade2::B_ExcluiClick(QObject*)
{
    if (!qryEntidades.Active() || qryEntidades.IsEmpty())
        return;
    const QString nome = qryEntidades.FieldByName(QStringLiteral("NOME")).AsString();
    const int id = qryEntidades.FieldByName(QStringLiteral("ID_ENTIDADE")).AsInteger();
    if (ui::MessageDlg(QStringLiteral("Deseja excluir a entidade \"%1\" (código %2)?").arg(nome).arg(id),
                       ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
        return;
    const QString relacionada =
        QStringLiteral("A entidade \"%1\" não pode ser excluída porque está relacionada a outras informações no sistema.")
            .arg(nome);
    try {
        // An entity that still holds a role (its link rows) is refused as its dependent rows
        // would refuse it.
        db::Query exclui(kBase);
        exclui.SQL().SetText(QStringLiteral("DELETE FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID AND NOT EXISTS (SELECT 1 "
                                            "FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE R WHERE R.ID_ENTIDADE = :ID)"));
        exclui.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        exclui.ExecSQL();
        if (exclui.RowsAffected() == 0) {
            ui::MessageDlg(relacionada, ui::MsgDlgType::Error, ui::mbOK);
            return;
        }
    } catch (const db::DatabaseError& e) {
        const bool detalhe = e.Message().contains(QStringLiteral("Master has detail records")) ||
                             e.Message().contains(QStringLiteral("ORA-02292"));
        ui::MessageDlg(detalhe ? relacionada : e.Message(), ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    abre(condicao_, QString());
}

} // namespace torka::registry

#include "moc_U_Entidade2.cpp"
