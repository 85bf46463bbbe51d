#include "registry/entities/workers/TelaFuncionario.h"

#include "registry/entities/workers/CadastroFuncionario.h"
#include "registry/entities/workers/DependentesFuncionario.h"
#include "registry/entities/workers/PesquisasFuncionario.h"
#include "registry/entities/workers/U_Entidade2_Funcionario_Dependente.h"

#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QFile>
#include <QKeySequence>
#include <QWidget>

#include <tuple>

namespace torka::registry {

namespace {

// The search buttons of the look-up fields, by the names the two editors give them; a field
// not listed has "sb_" and its column.
constexpr std::pair<const char*, const char*> kBotoes[] = {
    {"CODIGO_EMPRESA", "sbPesquisaEmpresa"},
    {"CODIGO_OBJETO_CUSTO", "sbPesquisaObjCusto"},
    {"USERNAME", "sbPesquisaUserName"},
    {"NUMERO_CONTA", "b_conta_contabil"},
    {"CODIGO_FUNCAO", "sbPesquisaCodigoFuncao"},
    {"UF_EMISSAO_RG", "btnEstadoRG"},
    {"ID_SEGURADORA", "btnSeguradora"},
    {"UF_NASCIMENTO", "btnEstado"},
    {"CODIGO_NACIONALIDADE", "btnNacionalidade"},
    {"CODIGO_ESTADO_CIVIL", "btnEstadoCivil"},
    {"CODIGO_NACIONALIDADE_MAE", "btnNacionalidadeMae"},
    {"CODIGO_NACIONALIDADE_PAI", "btnNacionalidadePai"},
    {"CODIGO_COR_RACA", "btnRaca"},
    {"UF_EMISSAO_CARTEIRA", "btnEstadoCarteira"},
    {"CODIGO_BANCO_FGTS", "b_bancofgts"},
};

ui::MsgDlgType Tipo(TipoMensagem t)
{
    switch (t) {
    case TipoMensagem::Aviso: return ui::MsgDlgType::Warning;
    case TipoMensagem::Informacao: return ui::MsgDlgType::Information;
    default: return ui::MsgDlgType::Error;
    }
}

ui::SpeedButton* BotaoDe(QWidget& tela, const ConsultaFuncionario& c)
{
    for (const auto& [coluna, nome] : kBotoes)
        if (QLatin1String(coluna) == QLatin1String(c.campo))
            if (auto* botao = tela.findChild<ui::SpeedButton*>(QLatin1String(nome)))
                return botao;
    return tela.findChild<ui::SpeedButton*>(QStringLiteral("sb_") + QLatin1String(c.campo));
}

void SaiDoCampo(CadastroFuncionario& funcionario, const ConsultaFuncionario& c, ui::Edit* campo)
{
    const QLatin1String coluna(c.campo);
    if (coluna == QLatin1String("CODIGO_EMPRESA")) {
        funcionario.SaiEmpresa();
        return;
    }
    std::optional<Recusa> recusa;
    if (coluna == QLatin1String("CODIGO_OBJETO_CUSTO"))
        recusa = funcionario.SaiObjetoCusto();
    else if (coluna == QLatin1String("USERNAME"))
        recusa = funcionario.SaiUsuario();
    else
        PreencheDescricao(funcionario.qryFuncionario, c);
    if (recusa)
        MostraRecusa(*recusa, campo);
}

void LigaConsulta(QWidget& tela, CadastroFuncionario& funcionario, const ConsultaFuncionario& c, ui::Edit* campo)
{
    campo->OnExit = [&funcionario, &c, campo](QObject*) { SaiDoCampo(funcionario, c, campo); };
    ui::SpeedButton* botao = BotaoDe(tela, c);
    if (!botao)
        return;
    botao->OnClick = [&tela, &funcionario, &c, campo](QObject*) {
        db::Query& q = funcionario.qryFuncionario;
        const Variant escolhido = forms::TF_PesquisaGlobal5(&tela).Open(
            PesquisaDoCampo(c, funcionario.Codigo(), q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger()));
        if (escolhido.isNull())
            return;
        // The company is stored only while its field takes input (a new row).
        if (QLatin1String(c.campo) == QLatin1String("CODIGO_EMPRESA") && (!campo->isEnabled() || campo->isReadOnly()))
            return;
        if (q.State() == db::DataSetState::Browse && !q.IsEmpty())
            q.Edit();
        q.FieldByName(QLatin1String(c.campo)).SetValue(escolhido);
        SaiDoCampo(funcionario, c, campo);
    };
    campo->OnKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            botao->Click();
    };
}

void AbreDependente(QWidget& tela, DependentesFuncionario& dependentes, int dependente)
{
    TF_Entidade2_Funcionario_Dependente editor(&tela, dependentes);
    if (!editor.PreparaDetalhe(dependente))
        return;
    editor.ShowModal();
    dependentes.AbreLista();
    if (dependente != 0)
        dependentes.qryLista.Locate(QStringLiteral("ID_DEPENDENTE"), Variant(dependente));
}

} // namespace

void LigaConsultasFuncionario(QWidget& tela, CadastroFuncionario& funcionario)
{
    const QList<ui::Edit*> edicoes = tela.findChildren<ui::Edit*>();
    for (const ConsultaFuncionario& c : ConsultasFuncionario())
        for (ui::Edit* e : edicoes)
            if (e->property("dataField").toString() == QLatin1String(c.campo))
                LigaConsulta(tela, funcionario, c, e);
}

void MostraRecusa(const Recusa& recusa, QWidget* foco)
{
    if (!recusa.mensagem.isEmpty())
        ui::MessageDlg(recusa.mensagem, Tipo(recusa.tipo), ui::mbOK);
    if (foco)
        foco->setFocus();
}

void LigaDependentesFuncionario(QWidget& tela, DependentesFuncionario& dependentes)
{
    auto* grade = tela.findChild<ui::DBGrid*>(QStringLiteral("DBGrid1"));
    grade->SetColumns({ui::GridColumn::Of("ID_DEPENDENTE", "Código", 70), ui::GridColumn::Of("NOME", "Nome", 400),
                       ui::GridColumn::Of("CPF", "CPF", 140)});
    tela.findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton21"))->OnClick = [&tela, &dependentes](QObject*) {
        AbreDependente(tela, dependentes, 0);
    };
    const auto modifica = [&tela, &dependentes](QObject*) {
        if (dependentes.qryLista.Active() && !dependentes.qryLista.IsEmpty())
            AbreDependente(tela, dependentes, dependentes.qryLista.FieldByName(QStringLiteral("ID_DEPENDENTE")).AsInteger());
    };
    tela.findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton23"))->OnClick = modifica;
    grade->OnDblClick = modifica;
    MenuDaGradeFuncionario(tela, "DBGrid1", "SpeedButton21", "SpeedButton23", "SpeedButton22");
    tela.findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton22"))->OnClick = [&dependentes](QObject*) {
        db::Query& lista = dependentes.qryLista;
        if (!lista.Active() || lista.IsEmpty())
            return;
        if (ui::MessageDlg(QStringLiteral("Deseja excluir esta linha (%1)?").arg(lista.FieldByName(QStringLiteral("NOME")).AsString().trimmed()),
                           ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
            return;
        dependentes.Exclui(lista.FieldByName(QStringLiteral("ID_DEPENDENTE")).AsInteger());
    };
}

QString LegendaFuncionario(const QString& titulo, const CadastroFuncionario& funcionario)
{
    const db::Query& q = funcionario.qryFuncionario;
    if (!q.Active() || q.State() == db::DataSetState::Insert || q.IsEmpty()) {
        const db::Query& e = funcionario.Entidade().qryEntidade;
        return titulo + QStringLiteral(": ") + e.FieldByName(QStringLiteral("CODIGO_ENTIDADE")).AsString() + QStringLiteral(" - ") +
               e.FieldByName(QStringLiteral("NOME")).AsString();
    }
    return titulo + QStringLiteral(": ") + q.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).AsString() + QStringLiteral(" - ") +
           q.FieldByName(QStringLiteral("NOME")).AsString();
}

void EscolheImagemFuncionario(QWidget& tela, CadastroFuncionario& funcionario, ui::DBImage* imagem, bool foto)
{
    ui::OpenDialog escolha(&tela);
    escolha.Filter = foto ? QStringLiteral("Bitmaps (*.bmp)|*.bmp|Jpg (*.jpg)|*.jpg|(*.*)|*.*") : QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    if (!escolha.Execute())
        return;
    const auto recusa = foto ? funcionario.GravaFoto(escolha.FileName) : funcionario.GravaAssinatura(escolha.FileName);
    if (recusa) {
        MostraRecusa(*recusa);
        return;
    }
    if (foto) {
        MostraFotoFuncionario(funcionario, imagem);
        return;
    }
    QFile arquivo(escolha.FileName);
    if (arquivo.open(QIODevice::ReadOnly))
        imagem->LoadFromBytes(arquivo.readAll());
}

void MostraFotoFuncionario(const CadastroFuncionario& funcionario, ui::DBImage* imagem)
{
    const auto [bytes, nome] = funcionario.Foto();
    if (!bytes.isEmpty())
        imagem->LoadFromBytes(bytes);
}

void PerguntaAoFecharFuncionario(ui::Form& tela, CadastroFuncionario& funcionario, bool historico,
                                 const std::function<bool()>& grava, bool& podeFechar)
{
    db::Query& q = funcionario.qryFuncionario;
    const bool pendente = q.Active() && (q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert);
    if (!pendente || historico || !q.FieldByName(QStringLiteral("DATA_DEMISSAO")).IsNull() || tela.ModalResult() == ui::mrOk)
        return;
    switch (ui::MessageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                           ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION)) {
    case ui::mrYes:
        podeFechar = grava();
        break;
    case ui::mrNo:
        q.Cancel();
        q.CancelUpdates();
        break;
    default:
        podeFechar = false;
    }
}

void MenuDaGradeFuncionario(QWidget& tela, const char* grade, const char* adiciona, const char* modifica, const char* exclui)
{
    auto* lista = tela.findChild<QWidget*>(QLatin1String(grade));
    auto* menu = new ui::PopupMenu(lista);
    const std::tuple<const char*, const char*, QKeySequence, const char*> itens[] = {
        {"Adiciona1", "&Adiciona", QKeySequence(Qt::Key_Insert), adiciona},
        {"Modifica1", "&Modifica", QKeySequence(Qt::ALT | Qt::Key_Return), modifica},
        {"Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), exclui}};
    for (const auto& [nome, texto, atalho, botao] : itens) {
        ui::MenuItem* item = menu->Add(QLatin1String(nome), QLatin1String(texto), atalho);
        auto* clicado = botao ? tela.findChild<ui::SpeedButton*>(QLatin1String(botao)) : nullptr;
        item->SetEnabled(clicado != nullptr);
        if (clicado)
            item->OnClick = [clicado](QObject*) {
                if (clicado->isEnabled())
                    clicado->Click();
            };
    }
    menu->AttachTo(lista);
}

} // namespace torka::registry
