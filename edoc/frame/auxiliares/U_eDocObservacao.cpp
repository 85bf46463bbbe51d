#include "edoc/frame/auxiliares/U_eDocObservacao.h"

#include "edoc/frame/U_ControleTipoDocumento.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDocObservacao.h"

#include <QTextCursor>

namespace torka::edoc {

namespace {

struct Destino {
    const char* sql;
    bool cte;
    bool manifesto = false;
};

// Where each kind's text goes, values bound. A manifest's text is its own complementary
// information (the ID_MDFE of the edited row), never the observation of the selected notes.
Destino DestinoDoTipo(const QString& tipo)
{
    if (tipo == QLatin1String("mdf"))
        return {"UPDATE TORKA_FIS.MDFE SET INFORMACAO_COMPLEMENTAR = :TEXTO WHERE ID_MDFE = :ID", false, true};
    if (tipo == QLatin1String("ne"))
        return {"UPDATE TORKA_MAT.NOTA_ENTRADA SET OBSERVACOES_ADICIONAIS = :TEXTO WHERE ID_NOTA_FISCAL = :ID", false};
    if (tipo == QLatin1String("ct"))
        return {"UPDATE TORKA_FIS.CTE SET OBSERVACOES_GERAIS = :TEXTO WHERE ID_CTE = :ID", true};
    return {"UPDATE TORKA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :TEXTO WHERE ID_NOTA_FISCAL = :ID", false};
}

} // namespace

TF_eDocObservacao::TF_eDocObservacao(QWidget* owner) : TF_DetailGrid5(owner), tela(std::make_unique<Ui::TF_eDocObservacao>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_eDocObservacao"));
    SetCaption(QStringLiteral("Observações"));
    DBMemo1 = tela->DBMemo1;
    B_Novo->setVisible(false);
    B_Grava->OnClick = [this](QObject*) { B_GravaObservacaoClick(); };
    OnShow = [this](QObject*) { FormShowObservacao(); };
}

TF_eDocObservacao::~TF_eDocObservacao() = default;

void TF_eDocObservacao::prc_set_dsObservacoes(db::DataSource* p_dataSource)
{
    _dataSource = p_dataSource;
    DBMemo1->Bind(p_dataSource, QStringLiteral("OBSERVACOES"));
}

void TF_eDocObservacao::FormShowObservacao()
{
    DBMemo1->SetReadOnly(_situacao == QLatin1String("C"));
    DBMemo1->moveCursor(QTextCursor::End);
}

void TF_eDocObservacao::B_GravaObservacaoClick()
{
    gravaObservacoes();
    SetModalResult(ui::mrOk);
    if (!IsModal())
        Close();
}

void TF_eDocObservacao::gravaObservacoes()
{
    if (!_telaEdoc || !_database)
        return;
    const Destino destino = DestinoDoTipo(_tipoObservacao);
    try {
        db::Dataset* selecao = destino.manifesto ? (_dataSource ? _dataSource->DataSet() : nullptr)
                               : destino.cte    ? static_cast<db::Dataset*>(_telaEdoc->selecionarCTe())
                                                : static_cast<db::Dataset*>(_telaEdoc->selecionarNFe());
        if (!selecao || !selecao->Active() || selecao->IsEmpty())
            return;
        if (!destino.manifesto && selecao->RecordCount() > 1) {
            const QString texto = destino.cte
                ? QStringLiteral("Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada em todas CTe´s "
                                 "selecionadas.\rCofirma a operação?")
                : QStringLiteral("Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas NFe´s "
                                 "selecionadas.\rCofirma a operação?");
            if (ui::MessageBox(texto, QStringLiteral("Atenção"), ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2) !=
                ui::mrYes)
                return;
        }
        const QString campoId = destino.manifesto ? QStringLiteral("ID_MDFE")
                                : destino.cte     ? QStringLiteral("id_cte")
                                                  : QStringLiteral("id_nota_fiscal");
        const QString texto = DBMemo1->Text();
        if (!_database->InTransaction())
            _database->StartTransaction();
        db::Query grava(_database->DatabaseName());
        grava.SQL().SetText(QString::fromLatin1(destino.sql));
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            grava.ParamByName(QStringLiteral("TEXTO")).SetAsString(texto);
            grava.ParamByName(QStringLiteral("ID")).SetAsFloat(selecao->FieldByName(campoId).AsFloat());
            grava.ExecSQL();
        }
        _database->Commit();
    } catch (const Exception& e) {
        if (_database->InTransaction())
            _database->Rollback();
        ui::MessageDlg(QStringLiteral("Problemas ao gravar Observações!\r") + e.Message(), ui::MsgDlgType::Error, ui::mbOK);
    }
}

} // namespace torka::edoc

namespace torka::edoc {

void EditaObservacoes(QWidget* dono, IImplementsEdoc* gerenciador, db::Query& observacoes, const QString& situacao)
{
    db::DataSource fonte(&observacoes);
    TF_eDocObservacao editor(dono);
    editor.prc_set_situacaoDocumento(situacao);
    editor.prc_set_tipoObservacao(observacoes.IsEmpty() ? QString() : observacoes.FieldByName(QStringLiteral("TIPO")).AsString());
    editor.prc_set_database(db::Database::Find(QStringLiteral("Data_Base")));
    editor.prc_set_dsObservacoes(&fonte);
    editor.prc_set_telaEdoc(gerenciador);
    editor.ShowModal();
}

} // namespace torka::edoc

#include "moc_U_eDocObservacao.cpp"
