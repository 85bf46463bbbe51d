/*
 * Adapts the base voiding screen to CT-e numbers by showing the company and issuer fields of the
 * shared layout and listing the history by issuer instead of by company. Choosing a company
 * proposes its issuer, and typing or searching a code replaces it; each path updates Emitente and
 * then reopens the history. The base class still checks and sends the range, reaching this screen
 * through the virtual faixa, tipo and abreHistorico.
 */
#include "edoc/frame/auxiliares/U_Inutilizacao_CTe.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "ui_U_Inutilizacao_eDoc.h"

#include <QComboBox>
#include <QToolButton>

namespace torka::edoc {

TF_Inutilizacao_CTe::TF_Inutilizacao_CTe(QWidget* owner) : TF_Inutilizacao_eDoc(owner)
{
    setObjectName(QStringLiteral("F_Inutilizacao_CTe"));
    SetCaption(QStringLiteral("Inutilização CTe"));
    DBLookupComboBox1 = tela->DBLookupComboBox1;
    edtEmitente = tela->edtEmitente;
    lblEmitente = tela->lblNomeEmitente;
    sbEmitente = tela->sbEmitente;
    // The base constructor has just hidden these widgets, so they are shown again here; the
    // operation field does not apply and goes the other way.
    for (QWidget* w : {static_cast<QWidget*>(tela->lblEmpresa), static_cast<QWidget*>(DBLookupComboBox1),
                       static_cast<QWidget*>(tela->lblEmitente), static_cast<QWidget*>(edtEmitente),
                       static_cast<QWidget*>(sbEmitente), static_cast<QWidget*>(lblEmitente)})
        w->setVisible(true);
    for (QWidget* w : {static_cast<QWidget*>(tela->lblOperacao), static_cast<QWidget*>(cmbOperacao)})
        w->setVisible(false);
    // MOTIVO_250 is the alias made in abreHistorico, whose I.* already brings a full MOTIVO
    // column.
    DBGrid1->SetColumns({{QStringLiteral("SERIE"), QStringLiteral("Série")},
                         {QStringLiteral("NUMERO_INICIAL"), QStringLiteral("Faixa Inicial")},
                         {QStringLiteral("NUMERO_FINAL"), QStringLiteral("Faixa Final")},
                         {QStringLiteral("MOTIVO_250"), QStringLiteral("Motivo")},
                         {QStringLiteral("DATA_CRIACAO"), QStringLiteral("Data")},
                         {QStringLiteral("NUMERO_PROTOCOLO"), QStringLiteral("Protocolo")},
                         {QStringLiteral("USUARIO_CRIACAO"), QStringLiteral("Usuário")}});
    db::Query q;
    // The item's text is built in the query and its data is the company code: company 3 reads
    // "(03) " and its name, and empresa() returns 3.
    q.SQL().SetText(QStringLiteral("SELECT E.CODIGO_EMPRESA, '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL "
                                   "FROM TORKA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM "
                                   "TORKA.EMPRESAS_PERMITIDAS P) ORDER BY E.RAZAO_SOCIAL"));
    q.Open();
    for (; !q.Eof(); q.Next())
        DBLookupComboBox1->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    // activated fires only for a choice made by the user, so the setCurrentIndex done on show does
    // not run EmpresaEscolhida.
    ui::ConnectHandler(DBLookupComboBox1, &QComboBox::activated, this, [this] { EmpresaEscolhida(); });
    ui::ConnectHandler(edtEmitente, &QLineEdit::editingFinished, this, [this] { edtEmitenteExit(); });
    ui::ConnectHandler(sbEmitente, &QToolButton::clicked, this, [this] { sbEmitenteClick(); });
    auto mostra = OnShow;
    // Company and issuer are settled before the base handler runs, because that handler opens the
    // history with Emitente.id. An issuer already set through fncSetEmitente makes EmitentePadrao
    // non-zero and is kept.
    OnShow = [this, mostra](QObject* s) {
        const int i = DBLookupComboBox1->findData(static_cast<int>(RetornaEmpresa().AsInteger()));
        DBLookupComboBox1->setCurrentIndex(i);
        if (EmitentePadrao == 0)
            emitentePadrao();
        if (mostra)
            mostra(s);
    };
}

int TF_Inutilizacao_CTe::empresa() const { return DBLookupComboBox1->currentData().toInt(); }

void TF_Inutilizacao_CTe::fncSetEmitente(double pEmitente)
{
    EmitentePadrao = pEmitente;
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT CODIGO_ENTIDADE, NOME FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(pEmitente);
    q.Open();
    // An id without a row leaves Emitente and both fields as they were.
    if (q.Eof())
        return;
    Emitente = {pEmitente, q.Fields(0).AsString(), q.Fields(1).AsString()};
    edtEmitente->setText(Emitente.codigo);
    lblEmitente->setText(Emitente.nome);
}

void TF_Inutilizacao_CTe::emitentePadrao()
{
    const EmitenteCTe e = EmitentePadraoCTe(empresa());
    Emitente = e;
    EmitentePadrao = e.id;
    // A company without an issuer (id 0) does not wipe a code already shown; the fields are
    // overwritten only when there is an issuer to show or the code is blank.
    if (edtEmitente->text().trimmed().isEmpty() || e.id != 0) {
        edtEmitente->setText(e.codigo);
        lblEmitente->setText(e.nome);
    }
}

void TF_Inutilizacao_CTe::EmpresaEscolhida()
{
    emitentePadrao();
    abreHistorico();
}

void TF_Inutilizacao_CTe::edtEmitenteExit()
{
    Emitente = EmitentePorCodigo(edtEmitente->text());
    lblEmitente->setText(Emitente.nome);
    abreHistorico();
}

void TF_Inutilizacao_CTe::sbEmitenteClick()
{
    const Variant codigo = forms::TF_PesquisaGlobal5(this).Open(
        QStringLiteral("SELECT EN.CODIGO_ENTIDADE \"Emitente\", EN.NOME \"Razão Social\", EN.ID_ENTIDADE FROM TORKA_VEN.ENTIDADE "
                       "EN, TORKA_VEN.TRANSPORTADORA T WHERE T.ID_ENTIDADE = EN.ID_ENTIDADE AND "
                       "T.GERAR_CONHECIMENTO_TRANSPORTE = 1 ORDER BY EN.NOME"),
        1, 2, 3, forms::pgSingle);
    // A null answer means nothing was picked, and the current issuer stays.
    if (codigo.isNull())
        return;
    edtEmitente->setText(codigo.AsString());
    // setText does not emit editingFinished, so the lookup and the history reload are started by
    // hand.
    edtEmitenteExit();
}

FaixaInutilizacao TF_Inutilizacao_CTe::faixa() const
{
    // The base fills in the numbers and the motive; its session company is then replaced by the
    // one chosen in the list.
    FaixaInutilizacao f = TF_Inutilizacao_eDoc::faixa();
    f.empresa = empresa();
    f.emitente = Emitente.id;
    f.codigoEmitente = edtEmitente->text();
    return f;
}

void TF_Inutilizacao_CTe::abreHistorico()
{
    Q_Inutilizacoes.Close();
    Q_Inutilizacoes.SQL().SetText(QStringLiteral(
        "SELECT I.*, SUBSTR(I.MOTIVO, 1, 250) MOTIVO_250 FROM TORKA_FIS.CTE_INUTILIZACAO I WHERE I.ID_ENTIDADE_EMIT = :EMITENTE "
        "AND I.NUMERO_PROTOCOLO IS NOT NULL ORDER BY I.DATA_CRIACAO DESC, I.ID_CTE_INUTILIZACAO DESC"));
    Q_Inutilizacoes.ParamByName(QStringLiteral("EMITENTE")).SetAsFloat(Emitente.id);
    Q_Inutilizacoes.Open();
}

} // namespace torka::edoc

#include "moc_U_Inutilizacao_CTe.cpp"
