/*
 * Fills two windows about a purchase invoice: its due dates and its attachments. They get their
 * data differently. The due-date window opens its own query each time it is shown, taking the
 * invoice from pb_Sequencial_Nota_Entrada, while the attachment window waits for
 * MostraAnexosNotaEntrada to bind the invoice and open the query before it is shown. Both keep
 * query and data source as members, so their grids are detached in the destructors.
 */
#include "finance/payables/children/U_Titulo_Pagar_Notas_Entrada.h"

#include "finance/payables/children/NotasEntradaTitulo.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "ui_U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "ui_U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

namespace torka::payables {

namespace {

// Builds a centred column; callers that want the default alignment reset it afterwards.
ui::GridColumn Coluna(const char* campo, const char* titulo, int largura)
{
    ui::GridColumn c = ui::GridColumn::Of(campo, titulo, largura);
    c.Alignment = Qt::AlignCenter;
    return c;
}

} // namespace

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* owner)
    : TF_Single_Form5(owner), tela(std::make_unique<Ui::TF_Titulo_Pagar_Vencimentos_Notas_Entrada>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada"));
    SetCaption(QStringLiteral("Vencimentos da Nota de Entrada"));
    Q_VencimentosNotaEntrada.Name = QStringLiteral("Q_VencimentosNotaEntrada");
    Q_VencimentosNotaEntrada.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_VencimentosNotaEntrada.SQL().SetText(SqlVencimentosNotaEntrada());
    // The invoice is bound at each opening, not here in the constructor, so the opener may set
    // pb_Sequencial_Nota_Entrada at any time before the window is shown.
    Q_VencimentosNotaEntrada.BeforeOpen = [this](db::Dataset&) {
        Q_VencimentosNotaEntrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetAsInteger(pb_Sequencial_Nota_Entrada);
    };
    // The formats are set after each opening, when the query's fields are there to take them; the
    // amounts get grouped thousands and two decimals.
    Q_VencimentosNotaEntrada.AfterOpen = [](db::Dataset& d) {
        for (const char* campo : {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"})
            d.FieldByName(QLatin1String(campo)).SetDisplayFormat(QStringLiteral(",0.00"));
    };
    DS_VencimentosNotaEntrada.SetDataSet(&Q_VencimentosNotaEntrada);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_VencimentosNotaEntrada"), &DS_VencimentosNotaEntrada).Apply();
    tela->DBGrid1->SetColumns({Coluna("ORIGEM", "Origem", 106), Coluna("SEQUENCIAL_TITULO_PAGAR", "Chave", 78),
                               Coluna("CODIGO_ESPECIE", "Espécie", 41), Coluna("NUMERO_TITULO", "Número Título", 104),
                               Coluna("DATA_EMISSAO", "Emissão", 78), Coluna("DATA_VENCIMENTO", "Vencimento", 78),
                               Coluna("VALOR", "Valor", 95), Coluna("VALOR_ABERTO", "Aberto", 95),
                               Coluna("VALOR_LIQUIDADO", "Liquidado", 95)});
    // The base's handler is kept and runs first; replacing it outright would drop the base form's
    // own work on showing.
    auto baseShow = OnShow;
    OnShow = [this, baseShow](QObject* s) {
        if (baseShow) baseShow(s);
        FormShowVencimentos(s);
    };
}

// The grid is a child widget, destroyed by the QWidget base after this class's members. Without
// this line it would still point to a data source that is already gone.
TF_Titulo_Pagar_Vencimentos_Notas_Entrada::~TF_Titulo_Pagar_Vencimentos_Notas_Entrada() { tela->DBGrid1->SetDataSource(nullptr); }

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShowVencimentos(QObject*)
{
    // Closing first forces a fresh read, with the invoice set at that moment, when the same window
    // is shown again.
    Q_VencimentosNotaEntrada.Close();
    Q_VencimentosNotaEntrada.Open();
}

// Only prepares the query; it has no BeforeOpen, so whoever creates the window must bind
// SEQUENCIAL_NOTA_ENTRADA and open it.
TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget* owner)
    : TF_Single_Form(owner), tela(std::make_unique<Ui::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"));
    SetCaption(QStringLiteral("Titulo Pagar Detalhe Anexos Nota Entrada"));
    Q_NotaEntradaAnexos.Name = QStringLiteral("Q_NotaEntradaAnexos");
    Q_NotaEntradaAnexos.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_NotaEntradaAnexos.SQL().SetText(SqlAnexosNotaEntrada());
    DS_NotaEntradaAnexos.SetDataSet(&Q_NotaEntradaAnexos);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_NotaEntradaAnexos"), &DS_NotaEntradaAnexos).Apply();
    ui::GridColumn arquivo = Coluna("NOME_ARQUIVO", "Arquivo", 394);
    arquivo.Hyperlink = true;
    arquivo.Alignment = {};
    ui::GridColumn descricao = Coluna("DESCRICAO", "Descrição", 521);
    descricao.Alignment = {};
    tela->cxGridAnexos->SetColumns({Coluna("ORIGEM", "Origem", 95), descricao, arquivo});
    ui::ConnectHandler(tela->cxGridAnexos, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        // Column 2 is the file name, counted from zero in the SetColumns list above; moving that
        // column means changing this number.
        if (i.column() == 2) AbreArquivoAtual();
    });
}

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() { tela->cxGridAnexos->SetDataSource(nullptr); }

// Works on the query's current row and returns an empty path when the query is closed or has no
// rows. The attachment is looked up by TIPO and ID_ANEXO together.
QString TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreArquivoAtual()
{
    if (!Q_NotaEntradaAnexos.Active() || Q_NotaEntradaAnexos.IsEmpty())
        return {};
    return GravaEAbreAnexo(LeAnexoDaNota(Q_NotaEntradaAnexos.FieldByName(QStringLiteral("TIPO")).AsString(),
                                         Q_NotaEntradaAnexos.FieldByName(QStringLiteral("ID_ANEXO")).AsFloat()));
}

void MostraAnexosNotaEntrada(QWidget* owner, double notaEntrada)
{
    // The unique_ptr destroys the window on both ways out, after the warning and after the modal
    // showing, so nothing is left behind under the owner.
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada> lista(ui::NewForm<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(owner));
    lista->Q_NotaEntradaAnexos.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetAsFloat(notaEntrada);
    lista->Q_NotaEntradaAnexos.Open();
    // Checked before ShowModal, so an invoice without attachments gives only the message and no
    // empty list.
    if (lista->Q_NotaEntradaAnexos.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."), ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    lista->ShowModal();
}

} // namespace torka::payables

#include "moc_U_Titulo_Pagar_Notas_Entrada.cpp"
