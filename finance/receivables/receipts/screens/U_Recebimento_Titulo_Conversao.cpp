#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Conversao.h"

#include "ui_U_Recebimento_Titulo_Conversao.h"

#include "core/U_TORKA.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Format.h"

namespace torka::receivables::receipts {

namespace {

const char* const kSqlOrigem = R"SQL(SELECT W.*, S.CODIGO_ESPECIE, T.NUMERO_TITULO, T.CODIGO_EMPRESA, T.DATA_VENCIMENTO
  FROM WORK_RECEBIMENTO W, TORKA_FIN.TITULO_RECEBER T, TORKA_FIN.ESPECIE_TITULO S
 WHERE T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER
   AND T.SEQUENCIAL_ESPECIE_TITULO = S.SEQUENCIAL_ESPECIE_TITULO(+)
 ORDER BY W.SEQUENCIAL_TITULO_RECEBER)SQL";

} // namespace

TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(QWidget* owner)
    : forms::TFilter(owner), tela_(new Ui_TF_Recebimento_Titulo_Conversao),
      conversao_(std::make_unique<ConversaoTitulos>())
{
    tela_->setupUi(this);
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao"));
    DS_Recebimento_Titulo.SetDataSet(&Q_Recebimento_Titulo);
    DS_Titulo_Destino.SetDataSet(&Q_Titulo_Destino);
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_Recebimento_Titulo"), &DS_Recebimento_Titulo)
        .DataSource(QStringLiteral("DS_Titulo_Destino"), &DS_Titulo_Destino)
        .Apply();
    lbCliente = tela_->lbCliente;
    DBText1 = tela_->DBText1;
    lbTotalTitulo = tela_->lbTotalTitulo;
    DBGrid1 = tela_->DBGrid1;
    DBGrid2 = tela_->DBGrid2;
    Q_Recebimento_Titulo.SQL().SetText(QString::fromUtf8(kSqlOrigem));
    Q_Titulo_Destino.AddField(QStringLiteral("CODIGO_EMPRESA"), db::FieldType::Integer);
    Q_Titulo_Destino.AddField(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), db::FieldType::Integer);
    Q_Titulo_Destino.AddField(QStringLiteral("CODIGO_ESPECIE"), db::FieldType::String, 5);
    Q_Titulo_Destino.AddField(QStringLiteral("NUMERO_TITULO"), db::FieldType::String, 30);
    Q_Titulo_Destino.AddField(QStringLiteral("DATA_VENCIMENTO"), db::FieldType::Date);
    Q_Titulo_Destino.AddField(QStringLiteral("VALOR"), db::FieldType::Float);
    Q_Titulo_Destino.Open();
    Q_Titulo_Destino.FieldByName(QStringLiteral("VALOR")).SetDisplayFormat(QStringLiteral(",0.00"));
    if (!conversao_->Origens().empty()) {
        const Variant cliente = conversao_->Origens().front().cliente;
        const Variant nome = cliente.isNull() ? Variant()
                                              : RetornaCampo(QStringLiteral("TORKA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                                             QStringLiteral("CODIGO_CLIENTE"), QString(), cliente);
        lbCliente->setText((cliente.isNull() ? QString() : cliente.AsString()) + QStringLiteral(" - ") +
                           (nome.isNull() ? QString() : nome.AsString()));
    }
    tela_->B_Imprime->setVisible(false);
    mostra();

    tela_->b_adiciona->OnClick = [this](QObject*) { b_adicionaClick(); };
    tela_->b_modifica->OnClick = [this](QObject*) { b_modificaClick(); };
    tela_->b_exclui->OnClick = [this](QObject*) { b_excluiClick(); };
    tela_->b_exclui_origem->OnClick = [this](QObject*) { b_exclui_origemClick(); };
    DBGrid2->OnDblClick = [this](QObject*) { b_modificaClick(); };
    B_OK->OnClick = [this](QObject*) { B_OKClick(); };
}

TF_Recebimento_Titulo_Conversao::~TF_Recebimento_Titulo_Conversao() { delete tela_; }

void TF_Recebimento_Titulo_Conversao::mostra()
{
    Q_Recebimento_Titulo.Close();
    Q_Recebimento_Titulo.Open();
    Q_Titulo_Destino.EmptyDataSet();
    for (const NovoTitulo& n : conversao_->Novos()) {
        Q_Titulo_Destino.Append();
        Q_Titulo_Destino.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Variant(n.empresa));
        if (n.chave != 0)
            Q_Titulo_Destino.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetValue(Variant(static_cast<qint64>(n.chave)));
        Q_Titulo_Destino.FieldByName(QStringLiteral("CODIGO_ESPECIE")).SetValue(Variant(n.especie));
        Q_Titulo_Destino.FieldByName(QStringLiteral("NUMERO_TITULO")).SetValue(Variant(n.numero));
        if (n.vencimento)
            Q_Titulo_Destino.FieldByName(QStringLiteral("DATA_VENCIMENTO"))
                .SetValue(Variant(DateTime::fromQDate(*n.vencimento)));
        Q_Titulo_Destino.FieldByName(QStringLiteral("VALOR")).SetValue(Variant(n.valor.toDouble()));
        Q_Titulo_Destino.Post();
    }
    Q_Titulo_Destino.First();
    DBText1->setText(FormatCurr(QStringLiteral(",0.00"), conversao_->TotalOrigem()));
    lbTotalTitulo->setText(FormatCurr(QStringLiteral(",0.00"), conversao_->TotalNovos()));
}

void TF_Recebimento_Titulo_Conversao::edita(std::optional<size_t> indice)
{
    const NovoTitulo base = indice ? conversao_->Novos().at(*indice) : conversao_->Novo();
    TF_Recebimento_Titulo_Conversao_Detalhe detalhe(base, this, !indice);
    if (detalhe.ShowModal() != ui::mrOk)
        return;
    if (indice)
        conversao_->Altera(*indice, detalhe.Titulo());
    else
        conversao_->Adiciona(detalhe.Titulo());
    mostra();
}

void TF_Recebimento_Titulo_Conversao::b_adicionaClick() { edita(std::nullopt); }

void TF_Recebimento_Titulo_Conversao::b_modificaClick()
{
    if (!Q_Titulo_Destino.IsEmpty())
        edita(static_cast<size_t>(Q_Titulo_Destino.RecNo() - 1));
}

void TF_Recebimento_Titulo_Conversao::b_excluiClick()
{
    if (Q_Titulo_Destino.IsEmpty())
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    conversao_->Exclui(static_cast<size_t>(Q_Titulo_Destino.RecNo() - 1));
    mostra();
}

void TF_Recebimento_Titulo_Conversao::b_exclui_origemClick()
{
    if (Q_Recebimento_Titulo.IsEmpty())
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    const int linha = Q_Recebimento_Titulo.RecNo() - 1;
    Q_Recebimento_Titulo.Close();
    conversao_->ExcluiOrigem(static_cast<size_t>(linha));
    mostra();
}

void TF_Recebimento_Titulo_Conversao::B_OKClick()
{
    try {
        Q_Recebimento_Titulo.Close();
        ChaveConversao = conversao_->Confirma();
    } catch (const ERecebimentoRecusado& e) {
        Q_Recebimento_Titulo.Open();
        ui::MessageDlg(e.Message(), e.Tipo, ui::mbOK);
        return;
    }
    SetModalResult(ui::mrOk);
    if (!IsModal())
        Close();
}

} // namespace torka::receivables::receipts

#include "moc_U_Recebimento_Titulo_Conversao.cpp"
