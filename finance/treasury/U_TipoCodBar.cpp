/*
 * Edits one bar code type together with its map of fields. The type's query belongs to the caller,
 * while the map query lives here with cached updates and is opened by AbreMapa for the current
 * type. The map buttons save a type still being typed, hand the row to F_Config_Boleto and show
 * the result. When the type is saved, BeforePost checks for another default before the write, and
 * OnCommit checks again after it and applies the cached map rows; on a delete, OnCommit removes
 * the map of the deleted type.
 */
#include "finance/treasury/U_TipoCodBar.h"

#include "ui_U_TipoCodBar.h"

#include "finance/treasury/TipoCodBar.h"
#include "finance/treasury/U_Config_Boleto.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"

namespace torka::treasury {

namespace {

bool editando(const db::Dataset& d)
{
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

} // namespace

TF_TipoCodBar::TF_TipoCodBar(db::Query& tipos, db::DataSource& fonteTipos, QWidget* owner)
    : forms::TF_DetailGrid2(owner), tipos_(tipos)
{
    setObjectName(QStringLiteral("F_TipoCodBar"));
    SetCaption(QStringLiteral("Tipo de CodBar"));
    auto* conteudo = new QWidget(this);
    Ui_TF_TipoCodBar tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_TipoCodBar"), &fonteTipos).Apply();
    dbDescricaoTipo = tela.dbDescricaoTipo;
    Chk_Padrao = tela.Chk_Padrao;
    Chk_Padrao->ValueChecked = QStringLiteral("1");
    Chk_Padrao->ValueUnchecked = QStringLiteral("0");
    bt_Adiciona = tela.bt_Adiciona; bt_Modifica = tela.bt_Modifica; bt_Excluir = tela.bt_Excluir;
    FirstTabField = dbDescricaoTipo;

    // The rows are read from a view but written to the table CONFIG_BOLETO, so each statement is
    // given in full. The update does not touch a row's type or bank, and it finds the row by the
    // key as it was read.
    Q_Config_Boleto.SQL().SetText(QStringLiteral(
        "SELECT V.* FROM TORKA_FIN.V_CONFIG_BOLETO V WHERE V.ID_TIPO_CODBAR = :ID_TIPO_CODBAR ORDER BY V.TIPO, V.ORDEM"));
    Q_Config_Boleto.SetCachedUpdates(true);
    Up_Config_Boleto.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, TIPO, ORDEM, "
        "NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (:SEQUENCIAL_CONFIG_BOLETO, :ID_TIPO_CODBAR, :CODIGO_BANCO, :TIPO, "
        ":ORDEM, :NOME_CAMPO, :DESCRICAO, :POSICAO, :TAMANHO)"));
    Up_Config_Boleto.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIN.CONFIG_BOLETO SET TIPO = :TIPO, ORDEM = :ORDEM, NOME_CAMPO = :NOME_CAMPO, "
        "DESCRICAO = :DESCRICAO, POSICAO = :POSICAO, TAMANHO = :TAMANHO WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO"));
    Up_Config_Boleto.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM TORKA_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO"));
    Q_Config_Boleto.SetUpdateObject(&Up_Config_Boleto);

    cxGridDBTableView1 = tela.cxGrid1->CreateTableView(QStringLiteral("cxGridDBTableView1"));
    cxGridDBTableView1->SetDataSource(&DS_Config_Boleto);
    // Map rows are changed through F_Config_Boleto, not typed in the grid.
    cxGridDBTableView1->Model()->ReadOnly = true;
    const struct {
        const char* nome;
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"cxColunaTipo", "DESCRICAO_TIPO", "Tipo", 100}, {"cxColunaOrdem", "ORDEM", "Ordem", 50},
                   {"cxColunaCampo", "NOME_CAMPO", "Campo", 150}, {"cxColunaDescricao", "DESCRICAO", "Descrição Campo", 150},
                   {"cxColunaPosicao", "POSICAO", "Posição", 60}, {"cxColunaTamanho", "TAMANHO", "Tamanho", 60}};
    // The titles hold accented letters and are read as UTF-8; names and fields are plain ASCII.
    for (const auto& c : colunas) {
        ui::CxGridColumn* coluna =
            cxGridDBTableView1->CreateColumn(QLatin1String(c.nome), QLatin1String(c.campo), QString::fromUtf8(c.titulo));
        coluna->SetWidth(c.largura);
        if (QLatin1String(c.campo) == QLatin1String("DESCRICAO_TIPO"))
            coluna->SetGroupIndex(0);  // grouped by the code the rows cut
    }

    // The type as saved: a default is refused while another type of the bank is one, and the
    // save's transaction checks again after writing, so two workstations cannot both pass.
    tipos.BeforePost = [](db::Dataset& d) {
        // The other types are looked up only when this one is marked as default. If type 5 is the
        // bank's default, marking type 8 is refused, while saving type 5 again passes.
        if (d.FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO")).AsString() == QLatin1String("1")
            && OutroPadraoNoBanco(d.FieldValues(QStringLiteral("CODIGO_BANCO")), d.FieldValues(QStringLiteral("ID_TIPO_CODBAR")))) {
            ui::MessageBox(QStringLiteral("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."),
                           QStringLiteral(".:: Informação ::."), ui::MB_OK | ui::MB_ICONINFORMATION);
            Abort();
        }
    };
    OnCommit = [this](std::uint8_t operacao) {
        // Operation 0 is the save. For another operation the map is deleted only while ExcluiTipo
        // holds a key in tipoExcluido_.
        if (operacao == 0) {
            ConfereUmPadraoPorBanco(tipos_.FieldValues(QStringLiteral("CODIGO_BANCO")));
            // The map rows typed for this type go with it.
            if (Q_Config_Boleto.Active()) {
                // ApplyUpdates sends the cached rows and CommitUpdates then empties the cache; in
                // the opposite order there would be nothing left to send.
                Q_Config_Boleto.ApplyUpdates();
                Q_Config_Boleto.CommitUpdates();
            }
        } else if (!tipoExcluido_.isNull()) {
            ExcluiCamposTipoCodBar(tipoExcluido_);
        }
    };
    F_Config_Boleto = new TF_Config_Boleto(Q_Config_Boleto, DS_Config_Boleto, this);
    OnShow = [this](QObject* s) { FormShow(s); };
    for (ui::SpeedButton* b : {bt_Adiciona, bt_Modifica, bt_Excluir})
        b->OnClick = [this](QObject* s) { BotaoMapaClick(s); };
}

void TF_TipoCodBar::ExcluiTipo()
{
    // The key is taken before the delete, since OnCommit needs it once the row is gone. The guard
    // clears it on every way out, so a delete given up halfway leaves no key for a later
    // operation.
    tipoExcluido_ = tipos_.FieldValues(QStringLiteral("ID_TIPO_CODBAR"));
    struct Limpa {
        Variant& v;
        ~Limpa() { v = Variant(); }
    } limpa{tipoExcluido_};
    ExcluiRegistro(tipos_);
}

void TF_TipoCodBar::AbreMapa()
{
    // Closed and reopened so that the new type's id takes effect. The rows are grouped, so the
    // groups are expanded to show them at once.
    Q_Config_Boleto.Close();
    Q_Config_Boleto.ParamByName(QStringLiteral("ID_TIPO_CODBAR")).SetValue(tipos_.FieldValues(QStringLiteral("ID_TIPO_CODBAR")));
    Q_Config_Boleto.Open();
    if (!Q_Config_Boleto.IsEmpty())
        cxGridDBTableView1->FullExpand();
}

void TF_TipoCodBar::FormShow(QObject* sender)
{
    FirstTabField = dbDescricaoTipo;
    // The constructor replaced OnShow with this method, so the base's step is called by name,
    // before the map is opened.
    EditorDeRegistro::FormShow(sender);
    AbreMapa();
}

void TF_TipoCodBar::BotaoMapaClick(QObject* sender)
{
    db::Query& tipo = tipos_;
    // Deleting needs a current map row and returns early, without saving the type or reopening the
    // map.
    if (sender == bt_Excluir) {
        if (!Q_Config_Boleto.Active() || Q_Config_Boleto.IsEmpty())
            return;
        F_Config_Boleto->ExcluiRegistro(Q_Config_Boleto);
        if (tipo.State() == db::DataSetState::Browse)
            tipo.Edit();
        return;
    }
    // A type being typed is saved first, so its map rows have a type to hang on.
    if (editando(tipo))
        Grava();
    // After Grava the type is back in browse state, so it is put into edit again before the map
    // editor opens.
    if (tipo.State() == db::DataSetState::Browse)
        tipo.Edit();
    // AbreMapa closes the query and loses the position, so the current row's key is kept for
    // Locate. After an addition the cursor therefore returns to the row that was current before
    // it; with an empty map there is no key to look for.
    const Variant lembrado = Q_Config_Boleto.Active() && !Q_Config_Boleto.IsEmpty()
                                 ? Q_Config_Boleto.FieldValues(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"))
                                 : Variant();
    if (sender == bt_Adiciona)
        F_Config_Boleto->NovoRegistro(Q_Config_Boleto);
    else if (Q_Config_Boleto.Active() && !Q_Config_Boleto.IsEmpty())
        F_Config_Boleto->AlteraRegistro(Q_Config_Boleto);
    AbreMapa();
    if (!lembrado.isNull())
        Q_Config_Boleto.Locate(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"), lembrado);
}

} // namespace torka::treasury

#include "moc_U_TipoCodBar.cpp"
