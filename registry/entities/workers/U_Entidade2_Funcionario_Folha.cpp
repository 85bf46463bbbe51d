// The worker editor's payroll tab ("Folha Pagamento"), shown only where payroll is in use: the
// look-ups (wired with the record's), the experience contract computed as the admission fields
// are left, what each sub-tab enables or shows, readmission of a dismissed worker and the copy
// of another worker's data.
#include "registry/entities/workers/U_Entidade2_Funcionario.h"

#include "registry/entities/workers/FolhaFuncionario.h"
#include "registry/entities/workers/TelaFuncionario.h"
#include "registry/entities/workers/U_Entidade2_Funcionario_Empresa.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

namespace torka::registry {

void TF_Entidade2_Funcionario::montaFolha()
{
    auto* folha = findChild<ui::TabSheet*>(QStringLiteral("tsFolha"));
    folha->SetTabVisible(RetornaConfiguracao(QStringLiteral("UTILIZA_FOLHA_PAGAMENTO")).AsInteger() == 1);
    // The payroll's flags hold 1 and 0.
    for (ui::DBCheckBox* caixa : folha->findChildren<ui::DBCheckBox*>()) {
        caixa->ValueChecked = QStringLiteral("1");
        caixa->ValueUnchecked = QStringLiteral("0");
    }
    findChild<ui::DBRadioGroup*>(QStringLiteral("rgTipoConta"))->Values = {QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("S")};
    findChild<ui::DBRadioGroup*>(QStringLiteral("rgPeriodicidadeExame"))->Values = {QStringLiteral("6"), QStringLiteral("12")};
    findChild<ui::DBComboBox*>(QStringLiteral("cbDiasPrimeiroPeriodo"))
        ->SetItems({QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("60"), QStringLiteral("90")});
    findChild<ui::DBGrid*>(QStringLiteral("grdHistorico"))
        ->SetColumns({ui::GridColumn::Of("CODIGO_RE", "Número Registro", 110), ui::GridColumn::Of("DATA_ADMISSAO", "Data Admissão", 110),
                      ui::GridColumn::Of("DATA_DEMISSAO", "Data Demissão", 110)});

    LigaDependentesFuncionario(*this, dependentes);
    montaArquivos();

    db::Query& q = funcionario.qryFuncionario;
    const auto contrato = [this, &q](QObject*) {
        if (q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert)
            AplicaContrato(q);
    };
    auto* admissao = findChild<ui::DBDateEdit*>(QStringLiteral("dbdDataAdmissao"));
    admissao->OnEnter = [this, &q](QObject*) { admissaoAnterior_ = q.FieldByName(QStringLiteral("DATA_ADMISSAO")).Value(); };
    admissao->OnExit = [this, &q, contrato](QObject* sender) {
        contrato(sender);
        db::Field& exame = q.FieldByName(QStringLiteral("DATA_ULTIMO_EXAME"));
        const db::Field& data = q.FieldByName(QStringLiteral("DATA_ADMISSAO"));
        if (!data.IsNull() && exame.IsNull() && data.Value() != admissaoAnterior_)
            exame.SetValue(data.Value());
    };
    findChild<ui::DBComboBox*>(QStringLiteral("cbDiasPrimeiroPeriodo"))->OnExit = contrato;
    findChild<ui::DBEdit*>(QStringLiteral("dbeDiasProrrogacao"))->OnExit = contrato;
    auto* insalubridade = findChild<ui::DBCheckBox*>(QStringLiteral("cb_POSSUI_ADICIONAL_INSALUBRIDADE"));
    insalubridade->OnClick = [this](QObject*) { aoMudarSubabaFolha(); };
    findChild<ui::PageControl*>(QStringLiteral("pcFolha"))->OnChange = [this](QObject*) { aoMudarSubabaFolha(); };

    findChild<ui::SpeedButton*>(QStringLiteral("btnExibirDetalhes"))->OnClick = [this](QObject*) { ExibeDetalhes(); };
    findChild<ui::SpeedButton*>(QStringLiteral("btnReadmitir"))->OnClick = [this](QObject*) {
        const bool readmitido = funcionario.Readmite();
        if (!readmitido)
            ui::MessageDlg(QStringLiteral("Não foi possível readimitir o funcionário!"), ui::MsgDlgType::Error, ui::mbOK);
        vinculos.Abre();
        dependentes.AbreLista();
        AtualizaParametros();
        // A readmitted worker may move to another company before the save.
        findChild<ui::DBEdit*>(QStringLiteral("dbeEmpresa"))->setEnabled(readmitido);
        findChild<ui::SpeedButton*>(QStringLiteral("sbPesquisaEmpresa"))->setEnabled(readmitido);
        aoMudarSubabaFolha();
    };
    auto* origem = findChild<ui::Edit*>(QStringLiteral("edtCopiarDe"));
    LigaCodigoPesquisado(this, origem, findChild<ui::SpeedButton*>(QStringLiteral("sbCopiarDe")),
                         findChild<ui::Label*>(QStringLiteral("lbNomeCopiarDe")),
                         QStringLiteral("SELECT CODIGO_FUNCIONARIO \"Código\", NOME \"Nome\" FROM TORKA_RH.FUNCIONARIO"),
                         QStringLiteral("SELECT NOME FROM TORKA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO"));
    findChild<ui::SpeedButton*>(QStringLiteral("btnCopiar"))->OnClick = [this, origem](QObject*) {
        if (origem->text().trimmed().isEmpty())
            return;
        const QString erro = funcionario.CopiaDadosDe(origem->text().trimmed().toInt());
        if (!erro.isEmpty())
            ui::MessageDlg(erro, ui::MsgDlgType::Warning, ui::mbOK);
    };
}

void TF_Entidade2_Funcionario::montaArquivos()
{
    auto* grade = findChild<ui::DBGrid*>(QStringLiteral("grdArquivos"));
    ui::GridColumn descricao = ui::GridColumn::Of("DESCRICAO", "Descrição", 500);
    descricao.Hyperlink = true;
    grade->SetColumns({descricao, ui::GridColumn::Of("BYTES", "Tamanho", 140)});
    grade->OnDblClick = [this](QObject*) {
        const QString arquivo = arquivos.GravaParaAbrir();
        if (!arquivo.isEmpty())
            AbreArquivo(arquivo);
    };
    findChild<ui::SpeedButton*>(QStringLiteral("btnAdicionaArquivo"))->OnClick = [this](QObject*) {
        if (funcionario.qryFuncionario.FieldByName(QStringLiteral("CODIGO_EMPRESA")).IsNull()) {
            ui::MessageDlg(QStringLiteral("A Empresa deve ser selecionada"), ui::MsgDlgType::Warning, ui::mbOK);
            return;
        }
        ui::OpenDialog escolha(this);
        if (!escolha.Execute())
            return;
        if (const auto recusa = arquivos.Adiciona(escolha.FileName))
            mostra(*recusa);
    };
    findChild<ui::SpeedButton*>(QStringLiteral("btnExcluiArquivo"))->OnClick = [this](QObject*) {
        db::Query& q = arquivos.qryArquivos;
        if (!q.Active() || q.IsEmpty())
            return;
        if (ui::MessageDlg(QStringLiteral("Deseja excluir o arquivo?"), ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) == ui::mrYes)
            arquivos.Exclui(q.FieldByName(QStringLiteral("ID_FUNCIONARIO_ARQUIVO")).AsInteger());
    };
}

void TF_Entidade2_Funcionario::aoMudarSubabaFolha()
{
    db::Query& q = funcionario.qryFuncionario;
    if (!q.Active())
        return;
    auto* subabas = findChild<ui::PageControl*>(QStringLiteral("pcFolha"));
    const QString aba = subabas->currentWidget()->objectName();
    const bool editando = q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
    if (aba == u"tsIdentificacao") {
        if (editando && q.FieldByName(QStringLiteral("CODIGO_FPAS")).IsNull())
            funcionario.PreencheFpasDaEmpresa();
        const bool personaliza = funcionario.PermitePersonalizarFpas();
        findChild<ui::DBEdit*>(QStringLiteral("dbe_CODIGO_FPAS"))->setEnabled(personaliza);
        findChild<ui::SpeedButton*>(QStringLiteral("sb_CODIGO_FPAS"))->setEnabled(personaliza);
    } else if (aba == u"tsArquivosDigitais") {
        arquivos.Abre();
    } else if (aba == u"tsAdmissao") {
        if (editando && !q.FieldByName(QStringLiteral("DATA_ADMISSAO")).IsNull())
            AplicaContrato(q);
        // The contractual salary is typed once.
        findChild<ui::DBCurrencyEdit*>(QStringLiteral("dbeSalarioContratual"))
            ->setEnabled(q.FieldByName(QStringLiteral("SALARIO_CONTRATUAL")).AsFloat() == 0);
    }
    // The box, not the field: a click runs before the box writes its field.
    const bool insalubre = findChild<ui::DBCheckBox*>(QStringLiteral("cb_POSSUI_ADICIONAL_INSALUBRIDADE"))->Checked();
    findChild<QWidget*>(QStringLiteral("dbePercentualInsalubridade"))->setVisible(insalubre);
    findChild<QWidget*>(QStringLiteral("lbPercentualInsalubridade"))->setVisible(insalubre);
}

} // namespace torka::registry
