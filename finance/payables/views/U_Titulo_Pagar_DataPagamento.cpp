#include "finance/payables/views/U_Titulo_Pagar_DataPagamento.h"

#include "core/U_TORKA.h"
#include "finance/payables/titles/U_Titulo_Pagar.h"
#include "finance/payables/views/ReciboPagamento.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DatasetModel.h"
#include "ui_U_Titulo_Pagar_DataPagamento.h"
#include "ui_U_Titulo_Pagar.h"

namespace torka::payables::views {

TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(QWidget* owner)
    : TFilter(owner), tela(std::make_unique<Ui::TF_Titulo_Pagar_DataPagamento>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_Titulo_Pagar_DataPagamento"));
    SetCaption(QStringLiteral("Informe a data"));
    data_pagamento = tela->data_pagamento;
    B_OK->OnClick = [this](QObject* s) { B_OKClickData(s); };
    B_Cancela->OnClick = [this](QObject* s) {
        confirmado = false;
        B_CancelaClick(s);
    };
}

TF_Titulo_Pagar_DataPagamento::~TF_Titulo_Pagar_DataPagamento() = default;

void TF_Titulo_Pagar_DataPagamento::B_OKClickData(QObject* sender)
{
    if (data_pagamento->Date().isNull()) {
        ui::MessageDlg(QStringLiteral("Informe uma data válida !"), ui::MsgDlgType::Error, ui::mbOK);
        data_pagamento->setFocus();
        return;
    }
    confirmado = true;
    B_OKClick(sender);
}

std::optional<QDate> TF_Titulo_Pagar_DataPagamento::Pergunta(const QDate& sugerida)
{
    confirmado = false;
    data_pagamento->SetDate(Variant(DateTime::fromQDate(sugerida)));
    ShowModal();
    if (!confirmado || data_pagamento->Date().isNull())
        return std::nullopt;
    return data_pagamento->Date().AsDateTime().toQDate();
}

void B_ReciboClick(TF_Titulo_Pagar& lista)
{
    db::Query& q = lista.Q_TituloPagar();
    if (!q.Active() || q.IsEmpty())
        return;
    ui::DBGrid* grade = lista.tela->DBGrid1;
    const QList<int> selecionadas = grade->SelectedRows();
    const int atual = q.RecNo();
    if (selecionadas.isEmpty() || !selecionadas.contains(atual)) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"), ui::MsgDlgType::Information, ui::mbOK);
        grade->setFocus();
        return;
    }
    const int campo = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Index();
    std::vector<double> titulos;
    for (int recNo : selecionadas)
        titulos.push_back(q.RowValue(recNo - 1, campo).AsFloat());
    const LayoutRecibo layout = LayoutDaConfiguracao(RetornaConfiguracao(QStringLiteral("IMPRIME_RECIBO_PAGAR")).AsString());
    TF_Titulo_Pagar_DataPagamento* dialogo = lista.findChild<TF_Titulo_Pagar_DataPagamento*>(QStringLiteral("F_Titulo_Pagar_DataPagamento"));
    if (!dialogo)
        dialogo = new TF_Titulo_Pagar_DataPagamento(&lista);  // kept while the list lives
    const ResultadoRecibo r = ImprimeRecibo(
        layout, titulos, q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat(),
        q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString(), q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger(),
        [dialogo](const QDate& ultima) { return dialogo->Pergunta(ultima); }, nullptr);
    if (!r.Mensagem.isEmpty())
        ui::MessageDlg(r.Mensagem, r.Aviso ? ui::MsgDlgType::Warning : ui::MsgDlgType::Information, ui::mbOK);
}

void InstalaReciboTitulosPagar()
{
    ReciboTitulosPagar = [](TF_Titulo_Pagar& lista) { B_ReciboClick(lista); };
}

} // namespace torka::payables::views

#include "moc_U_Titulo_Pagar_DataPagamento.cpp"
