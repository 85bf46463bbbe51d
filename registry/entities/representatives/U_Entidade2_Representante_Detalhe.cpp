#include "registry/entities/representatives/U_Entidade2_Representante_Detalhe.h"

#include "ui_U_Entidade2_Representante_Detalhe.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/clients/CadastroCliente.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>

namespace torka::registry {

namespace {

// A text of these editors, in the active language (the module's catalog, i18n/).
QString T(const char* texto) { return QCoreApplication::translate("TF_Entidade2_Representante_Detalhe", texto); }

enum class Tipo { Codigo, Valor, Marca, Data, Nome };

struct CampoEditor {
    const char* campo;
    const char* rotulo;
    Tipo tipo;
};

struct DescricaoEditor {
    EditorAgente editor;
    const char* nome;
    const char* titulo;
    bool perguntaPropria; // its own close question (else the base's)
    std::vector<CampoEditor> campos;
};

const std::vector<DescricaoEditor>& Editores()
{
    static const std::vector<DescricaoEditor> editores = {
        {EditorAgente::Regiao, "F_Entidade2_Representante_Detalhe_Regiao", "Detalhes Entidade Região Venda", true,
         {{"SEQUENCIAL_SETOR_VENDA", "Setor", Tipo::Codigo}, {"NOME_SETOR", "", Tipo::Nome},
          {"SEQUENCIAL_REGIAO_VENDA", "Região", Tipo::Codigo}, {"NOME_REGIAO", "", Tipo::Nome}}},
        {EditorAgente::Linha, "F_Entidade2_Representante_Detalhe_Linha", "Detalhes Linha Entidade Representante", true,
         {{"CODIGO_LINHA", "Código", Tipo::Codigo}, {"DESCRICAO_LINHA", "", Tipo::Nome}, {"DESCONTO", "Desconto", Tipo::Valor},
          {"ACRESCIMO", "Acréscimo", Tipo::Valor}, {"PRINCIPAL", "Principal", Tipo::Marca}}},
        {EditorAgente::Especie, "F_Entidade2_Representante_Detalhe_Especie_Cobranca",
         "Detalhe Cobrança Entidade Representante", true,
         {{"ID_ESPECIE_COBRANCA", "Código", Tipo::Codigo}, {"DESCRICAO", "", Tipo::Nome},
          {"PEDIDO_MINIMO", "Pedido Mínimo", Tipo::Valor}}},
        {EditorAgente::Suplente, "F_Entidade2_Representante_Detalhe_Suplente", "Detalhes Suplente", false,
         {{"CODIGO_SUPLENTE", "Suplente", Tipo::Codigo}, {"RAZAO_SOCIAL", "", Tipo::Nome},
          {"DATA_INICIAL", "Período", Tipo::Data}, {"DATA_FINAL", "", Tipo::Data}, {"FONE", "Telefone", Tipo::Nome},
          {"FONE_CELULAR", "Celular", Tipo::Nome}, {"E_MAIL", "E-Mail", Tipo::Nome}}},
        {EditorAgente::Categoria, "F_Entidade2_RepresentanteCateg", "Categorias do Representante", false,
         {{"SEQUENCIAL_CATEGORIA_PEDIDO", "Código", Tipo::Codigo}, {"DESCRICAO", "", Tipo::Nome},
          {"DEFAULT", "Categoria Padrão", Tipo::Marca}}},
        {EditorAgente::Criterio, "F_CriterioPagamentoComissao", "Critério Pagamento Comissão", false,
         {{"CODIGO_ESPECIE", "Espécie Título", Tipo::Codigo}, {"DESCRICAO", "", Tipo::Nome},
          {"PERCENTUAL_PAGAMENTO", "% Pagamento", Tipo::Valor}, {"CODIGO_ENTIDADE", "Entidade", Tipo::Codigo},
          {"NOME", "", Tipo::Nome}, {"CODIGO_EMPRESA", "Empresa", Tipo::Codigo}, {"EMPRESA", "", Tipo::Nome}}},
    };
    return editores;
}

const DescricaoEditor& DescricaoDoEditor(EditorAgente e)
{
    for (const DescricaoEditor& d : Editores())
        if (d.editor == e)
            return d;
    return Editores().front();
}

} // namespace

TF_Entidade2_Representante_Detalhe::TF_Entidade2_Representante_Detalhe(QWidget* owner, EditorAgente e, Ligacao ligacao)
    : TF_DetailGrid2(owner), editor(e), ligacao_(std::move(ligacao))
{
    Ui_TF_Entidade2_Representante_Detalhe tela;
    tela.setupUi(this);
    const DescricaoEditor& d = DescricaoDoEditor(e);
    setObjectName(QLatin1String(d.nome));
    SetCaption(QString::fromUtf8(d.titulo));
    fechaComPergunta_ = d.perguntaPropria;
    auto* form = new QFormLayout(tela.Campos);
    for (const CampoEditor& c : d.campos) {
        const QString campo = QLatin1String(c.campo);
        QWidget* controle = nullptr;
        switch (c.tipo) {
        case Tipo::Marca: {
            auto* m = new ui::DBCheckBox(tela.Campos);
            m->ValueChecked = QStringLiteral("1");
            m->ValueUnchecked = QStringLiteral("0");
            m->SetCaption(T(c.rotulo));
            m->Bind(ligacao_.ds, campo);
            controle = m;
            break;
        }
        case Tipo::Data: {
            auto* data = new ui::DBDateEdit(tela.Campos);
            data->Bind(ligacao_.ds, campo);
            controle = data;
            break;
        }
        default: {
            auto* edit = new ui::DBEdit(tela.Campos);
            edit->Bind(ligacao_.ds, campo);
            edit->SetReadOnly(c.tipo == Tipo::Nome);
            edit->setEnabled(c.tipo != Tipo::Nome);
            if (c.tipo == Tipo::Codigo) {
                edit->OnExit = [this, campo](QObject*) { saiCodigo(campo); };
                if (!FirstTabField)
                    FirstTabField = edit;
            }
            controle = edit;
        }
        }
        controle->setObjectName(QStringLiteral("ed") + campo);
        if (c.tipo == Tipo::Codigo) {
            auto* linha = new QHBoxLayout;
            linha->addWidget(controle);
            auto* busca = new ui::SpeedButton(tela.Campos);
            busca->setObjectName(QStringLiteral("sb") + campo);
            busca->SetCaption(QStringLiteral("..."));
            busca->OnClick = [this, campo, controle](QObject*) {
                controle->setFocus();
                const Variant escolhido = ligacao_.pesquisa ? ligacao_.pesquisa(campo) : Variant();
                if (escolhido.isNull())
                    return;
                ligacao_.ds->DataSet()->FieldByName(campo).SetValue(escolhido);
                saiCodigo(campo);
            };
            // F3 in the code edit presses its search.
            static_cast<ui::DBEdit*>(controle)->OnKeyDown = [busca](QObject*, int& tecla, Qt::KeyboardModifiers) {
                if (tecla == Qt::Key_F3 && busca->isEnabled()) {
                    tecla = 0;
                    busca->Click();
                }
            };
            linha->addWidget(busca);
            form->addRow(T(c.rotulo), linha);
        } else {
            form->addRow(c.tipo == Tipo::Marca ? QString() : T(c.rotulo), controle);
        }
    }
    if (fechaComPergunta_)
        OnCloseQuery = [this](QObject*, bool& podeFechar) { aoFechar(podeFechar); };
}

void TF_Entidade2_Representante_Detalhe::saiCodigo(const QString& campo)
{
    if (!ligacao_.saida)
        return;
    if (auto r = ligacao_.saida(campo)) {
        MostraRecusa(*r);
        if (auto* w = findChild<QWidget*>(QStringLiteral("ed") + campo))
            w->setFocus();
        // A substitute that is no agent of its kind may not be left.
        if (editor == EditorAgente::Suplente)
            throw EAbort();
    }
}

void TF_Entidade2_Representante_Detalhe::Grava()
{
    ExecutaOnExit();
    if (!ligacao_.grava())
        throw EAbort();
    SetModalResult(ui::mrOk);
}

void TF_Entidade2_Representante_Detalhe::aoFechar(bool& podeFechar)
{
    db::Dataset* linha = ligacao_.ds->DataSet();
    const bool editando = linha && (linha->State() == db::DataSetState::Edit || linha->State() == db::DataSetState::Insert);
    if (!editando || ModalResult() == ui::mrOk)
        return;
    switch (ui::MessageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                           ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION)) {
    case ui::mrYes:
        podeFechar = ligacao_.grava();
        break;
    case ui::mrNo:
        linha->Cancel();
        break;
    default:
        podeFechar = false;
    }
}

} // namespace torka::registry

#include "moc_U_Entidade2_Representante_Detalhe.cpp"
